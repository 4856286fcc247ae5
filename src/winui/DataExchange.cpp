/*
 * Moves values between a dialog's controls and its members, in the direction m_bSaveAndValidate
 * gives, and checks numbers on the way in. UpdateData makes one CDataExchange for a pass and hands
 * it to DoDataExchange, which calls these functions in turn. The exchange functions look at
 * m_failed first, so the first failure ends the pass and the later members keep their old values.
 */
#include "winui/Dialog.h"

#include "winui/UIntText.h"
#include "winui/Widgets.h"

#include <QLineEdit>

using namespace winui;

void CDataExchange::Fail(int id, const std::string& prompt) {
    AfxMessageBox(prompt);
    // The focus moves only after the modal box has closed, since the box takes the focus while it
    // is up.
    if (QWidget* widget = m_pDlgWnd->ControlWidget(id)) {
        if (auto* window = qobject_cast<CDialogWindow*>(widget->window())) {
            window->MoveFocus(widget);
        }
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            edit->selectAll();
        }
    }
    m_failed = true;
    m_failedId = id;
}

void DDX_Control(CDataExchange* pDX, int id, CWndControl& control) {
    if (pDX->m_failed) {
        return;
    }
    if (!control.IsAttached()) {
        pDX->m_pDlgWnd->AttachControl(control, id);
    }
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
    if (pDX->m_failed) {
        return;
    }
    pDX->m_idLastControl = id;
    QWidget* widget = pDX->m_pDlgWnd->ControlWidget(id);
    if (widget == nullptr) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        value = ControlText(widget);
    } else if (ControlText(widget) != value) {
        // Only a real change is written, so showing the members raises no needless change.
        SetControlText(widget, value);
    }
}

void DDX_Text(CDataExchange* pDX, int id, uint32_t& value) {
    if (pDX->m_failed) {
        return;
    }
    pDX->m_idLastControl = id;
    QWidget* widget = pDX->m_pDlgWnd->ControlWidget(id);
    if (widget == nullptr) {
        return;
    }
    if (!pDX->m_bSaveAndValidate) {
        const std::string shown = std::to_string(value);
        if (ControlText(widget) != shown) {
            SetControlText(widget, shown);
        }
        return;
    }
    uint32_t parsed = 0;
    if (!ParseUInt32(ControlText(widget), parsed)) {
        pDX->Fail(id, WholeNumberPrompt(0, UINT32_MAX));
        return;
    }
    value = parsed;
}

void DDV_MinMaxUInt(CDataExchange* pDX, uint32_t value, uint32_t min, uint32_t max) {
    if (pDX->m_failed || !pDX->m_bSaveAndValidate) {
        return;
    }
    // By now DDX_Text has already stored the number, so a range failure, unlike a parse failure,
    // leaves the new value in the member while UpdateData returns false.
    if (value < min || value > max) {
        pDX->Fail(pDX->m_idLastControl, WholeNumberPrompt(min, max));
    }
}
