// A dialog with one control of every kind, recording what reaches its message map.
#pragma once

#include "winui/Dialog.h"

#include <QDialog>

#include <string>
#include <utility>
#include <vector>

// Entries without a value continue from the one before, so ID_RADIO2 is 102 and ID_DISABLED is
// 191. The gaps leave room to add a control of one kind without renumbering the next.
enum TestIds {
    ID_RADIO1 = 101,
    ID_RADIO2,
    ID_RADIO3,
    ID_CHECK = 110,
    ID_EDIT = 120,
    ID_EDIT2,
    ID_READONLY,
    ID_SUNKEN = 130,
    ID_STATIC,
    ID_NOPREFIX,
    ID_GROUP,
    ID_LIST = 140,
    ID_COMBO = 150,
    ID_SLIDER = 160,
    ID_RICH = 170,
    ID_ICON = 180,
    ID_BUTTON = 190,
    ID_DISABLED,
};

// Returns a new template on each call, so a test can change its copy, such as the style, without
// affecting others. StyleGroup on the first radio button opens the group, and on the check box it
// closes it again. The group box encloses the controls from the list to the icon, and its bottom
// right corner must stay free because the system menu tests right-click there.
inline DialogTemplate TestTemplate() {
    return {
        500,
        "Test Window",
        300,
        200,
        "Verdana",
        10,
        DialogSysMenu | DialogModalFrame,
        {
            {ControlKind::RadioButton, ID_RADIO1, "One", 10, 10, 40, 10, StyleGroup | StyleTabStop},
            {ControlKind::RadioButton, ID_RADIO2, "Two", 50, 10, 40, 10, StyleNone},
            {ControlKind::RadioButton, ID_RADIO3, "Three", 90, 10, 40, 10, StyleNone},
            {ControlKind::CheckBox, ID_CHECK, "Check", 10, 25, 50, 10, StyleGroup | StyleTabStop},
            {ControlKind::Edit, ID_EDIT, "", 10, 40, 80, 13, StyleTabStop | StyleBorder},
            {ControlKind::Edit, ID_EDIT2, "", 100, 40, 80, 13, StyleTabStop | StyleBorder},
            {ControlKind::Edit, ID_READONLY, "fixed", 190, 40, 80, 13,
             StyleTabStop | StyleBorder | StyleReadOnly},
            {ControlKind::SunkenLabel, ID_SUNKEN, "Ver", 10, 60, 40, 11, StyleNone},
            {ControlKind::StaticText, ID_STATIC, "A && B &Mnemonic", 60, 60, 90, 8, StyleNone},
            {ControlKind::StaticText, ID_NOPREFIX, "A && B", 160, 60, 60, 8, StyleNoPrefix},
            {ControlKind::GroupBox, ID_GROUP, "FXS && FXO", 5, 75, 290, 100, StyleNone},
            {ControlKind::ListView, ID_LIST, "", 10, 85, 150, 60, StyleBorder | StyleTabStop},
            {ControlKind::DropDownList, ID_COMBO, "", 170, 85, 70, 80, StyleVScroll | StyleTabStop},
            {ControlKind::TrackBar, ID_SLIDER, "", 170, 105, 100, 10, StyleTabStop},
            {ControlKind::RichEdit, ID_RICH, "", 170, 120, 60, 30,
             StyleHidden | StyleMultiline | StyleReadOnly},
            {ControlKind::StaticIcon, ID_ICON, "", 250, 120, 20, 20, StyleNone},
            {ControlKind::PushButton, ID_BUTTON, "Press", 10, 180, 40, 14, StyleTabStop},
            {ControlKind::PushButton, ID_DISABLED, "Off", 55, 180, 40, 14,
             StyleTabStop | StyleDisabled},
            {ControlKind::DefPushButton, IDOK, "OK", 200, 180, 40, 14, StyleTabStop},
            {ControlKind::PushButton, IDCANCEL, "Cancel", 250, 180, 40, 14, StyleTabStop},
        }};
}

// Overrides the dialog's virtual handlers to log each call and, where the base class has work to
// do, pass it on. Tests set the public switches first, then act on the dialog and compare events
// or calls.
class CTestDialog : public CDialog {
public:
    explicit CTestDialog(const DialogTemplate& t = TestTemplate(), CDialog* parent = nullptr)
        : CDialog(t, parent) {}
    // The window is destroyed here, while the overrides and the control members still exist. In
    // the base destructor, virtual calls would no longer reach this class.
    ~CTestDialog() override {
        if (IsWindowCreated()) {
            DestroyWindow();
        }
    }

    // The defaulted comparison lets whole vectors of events be compared with EXPECT_EQ.
    struct Event {
        Notify code;
        int id;
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> events;
    std::vector<std::string> calls; // "OnOK", "OnCancel", "PostNcDestroy", "timer N", "sys N"
    bool routeOk = false;           // the map takes BN_CLICKED of IDOK itself
    // When set, OnOK is still logged but does not reach the base class.
    bool okDoesNothing = false;
    // Runs inside a notification, to see what the window shows at that moment.
    std::function<void(Notify, int)> onNotify;

    CRichEditCtrl m_rich;
    CListCtrl m_list;
    CSliderCtrl m_slider;
    CComboBox m_combo;
    std::string m_text;
    uint32_t m_number = 7;
    // Includes ID_EDIT2 in the data exchange; while false, m_number keeps its value of 7.
    bool m_withNumber = false;
    uint32_t m_min = 0, m_max = UINT32_MAX;
    // Takes effect only together with m_withNumber, because the range check sits inside that
    // branch. The default bounds admit every 32-bit value.
    bool m_withRange = false;

    // Picks the events with one code, in order of arrival; the result is empty if there were none.
    std::vector<Event> Of(Notify code) const {
        std::vector<Event> picked;
        for (const auto& e : events) {
            if (e.code == code) {
                picked.push_back(e);
            }
        }
        return picked;
    }

protected:
    // The range check directly follows the exchange of the same field, as it tests the value just
    // transferred. The text of ID_EDIT comes last, after the number has been exchanged and
    // checked.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, ID_RICH, m_rich);
        DDX_Control(pDX, ID_LIST, m_list);
        DDX_Control(pDX, ID_SLIDER, m_slider);
        DDX_Control(pDX, ID_COMBO, m_combo);
        if (m_withNumber) {
            DDX_Text(pDX, ID_EDIT2, m_number);
            if (m_withRange) {
                DDV_MinMaxUInt(pDX, m_number, m_min, m_max);
            }
        }
        DDX_Text(pDX, ID_EDIT, m_text);
    }
    // The event is stored before the hook runs, so the hook already finds it in events. The result
    // is true only for a click on IDOK with routeOk set; every other notification is reported as
    // not taken.
    bool RouteNotify(Notify code, int id) override {
        events.push_back({code, id});
        if (onNotify) {
            onNotify(code, id);
        }
        return routeOk && code == Notify::BnClicked && id == IDOK;
    }
    void OnOK() override {
        calls.push_back("OnOK");
        if (!okDoesNothing) {
            CDialog::OnOK();
        }
    }
    // Logged before the base call, because that call can end the window and log "PostNcDestroy";
    // the entries then stand in the order in which things happened.
    void OnCancel() override {
        calls.push_back("OnCancel");
        CDialog::OnCancel();
    }
    void PostNcDestroy() override { calls.push_back("PostNcDestroy"); }
    void OnTimer(unsigned id) override { calls.push_back("timer " + std::to_string(id)); }
    // The id is logged in decimal and before the base call, so the "sys" entry precedes whatever
    // the command sets off.
    void OnSysCommand(unsigned id, intptr_t param) override {
        calls.push_back("sys " + std::to_string(id));
        CDialog::OnSysCommand(id, param);
    }
};
