// A small stand-in for the dialog framework the console is written against, built on Qt
// Widgets. Texts are bytes (std::string in the locale's 8-bit encoding); QString appears only
// inside the layer.
#pragma once

#include "winui/Bytes.h"
#include "winui/DialogTemplate.h"
#include "winui/DialogUnits.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QWidget;
class QDialog;
class QMenu;
class QPoint;
class CDialog;

inline constexpr unsigned BST_UNCHECKED = 0;
inline constexpr unsigned BST_CHECKED = 1;
inline constexpr int LVNI_SELECTED = 0x0002;
inline constexpr unsigned SC_CLOSE = 0xF060;

// Notifications a message map routes.
enum class Notify {
    BnClicked,         // BN_CLICKED
    EnChange,          // EN_CHANGE, also on programmatic changes
    EnKillFocus,       // EN_KILLFOCUS
    NmClick,           // NM_CLICK on a list view (any mouse click in it, empty area included)
    NmReleasedCapture, // NM_RELEASEDCAPTURE on a track bar (mouse released)
    NmCustomDraw,      // NM_CUSTOMDRAW on a track bar (every redraw: position changes)
};

// Controls, as data exchange binds them (DDX_Control). A control object is unattached
// until the dialog's window exists; calls on an unattached control do nothing and read empty.

class CWndControl {
public:
    virtual ~CWndControl() = default;
    bool IsAttached() const { return m_widget != nullptr; }
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    bool IsWindowVisible() const;
    // Off: changes are kept but not drawn; back on, the whole control is drawn once.
    void SetRedraw(bool redraw);
    bool IsRedrawOn() const;
    void SetWindowText(const std::string& text);

    // Used by the layer when it attaches the object to the dialog's widget.
    void Attach(QWidget* widget);
    void Detach();

protected:
    QWidget* m_widget = nullptr;
};

class CListCtrl : public CWndControl {
public:
    enum { LVCFMT_LEFT = 0 };
    enum : uint32_t { LVS_EX_GRIDLINES = 0x01, LVS_EX_FULLROWSELECT = 0x20 };
    void SetExtendedStyle(uint32_t style);
    uint32_t GetExtendedStyle() const;
    int InsertColumn(int column, const std::string& title, int format, int widthPixels);
    int GetColumnCount() const;
    std::string GetColumnTitle(int column) const;
    int GetColumnWidth(int column) const;
    int InsertItem(int row, const std::string& text);               // returns the row, or -1
    bool SetItemText(int row, int column, const std::string& text); // no row: does nothing
    std::string GetItemText(int row, int column) const;             // no row: ""
    // Changes a cell's text where it is, without copying it, and redraws the cell: for a cell
    // that only grows. No such cell: does nothing and returns false.
    bool EditItemText(int row, int column, const std::function<void(std::string&)>& edit);
    // The same, with the cell's stamp handed to the edit: what an editor keeps beside what it
    // read of the cell, to know the cell again. A cell has a new stamp each time it is set or
    // made (its row or column inserted), never one that any cell had; the stamp moves with its
    // row, and an edit keeps it.
    bool EditItemText(int row, int column,
                      const std::function<void(std::string&, uint64_t stamp)>& edit);
    int GetItemCount() const;
    bool DeleteAllItems();
    int GetNextItem(int start, int flags) const; // (-1, LVNI_SELECTED): first selected row
    void SetSelectedRow(int row);                // -1 clears; no click notification
};

class CComboBox : public CWndControl {
public:
    void ResetContent();
    int AddString(const std::string& text);
    // Fills the list in one insertion rather than one per item; returns the last index.
    int AddStrings(std::span<const char* const> texts);
    int SetCurSel(int index); // an index past the list clears the selection and returns -1
    int GetCurSel() const;    // -1: none
    int GetCount() const;
    std::string GetLBText(int index) const;
};

class CSliderCtrl : public CWndControl {
public:
    void SetRange(int min, int max, bool redraw = false);
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetPos(int pos); // clamped to the range; redraws (raises NM_CUSTOMDRAW)
    int GetPos() const;
};

// Never shown: the text lives here, the widget is a hidden placeholder.
class CRichEditCtrl : public CWndControl {
public:
    void ReplaceSel(const std::string& text); // replaces the current selection, no undo
    long GetTextLength() const;
    void SetSel(long start, long end);
    const std::string& GetText() const { return m_text; }
    // At most this many bytes are kept; when exceeded, whole oldest lines are dropped and the
    // selection moves with the text. 0: no limit. A trim drops at least an eighth of the
    // capacity (whole lines still), so that appending stays cheap on a full text; a last line
    // longer than the capacity is kept. The text lives here, so it works unattached too. The
    // room is reserved at once (memory is only used as the text fills it), so that the text's
    // growth never copies it whole while the window is busy with a burst of lines.
    void SetCapacity(size_t bytes) {
        m_capacity = bytes;
        m_text.reserve(bytes == 0 ? 0 : bytes + kLineRoom);
    }

private:
    static constexpr size_t kLineRoom = 4096; // what a last line may add before a trim

    std::string m_text;
    long m_selStart = 0;
    long m_selEnd = 0;
    size_t m_capacity = 0;
};

// Icons: an image set (16, 32, 48 px) the application draws itself.
struct CIcon {
    std::vector<std::vector<uint32_t>> images; // ARGB rows of square images, smallest first
    std::vector<int> sizes;
};

// The system menu of our own: Alt+Space or a right click on the window background.
class CMenu {
public:
    enum : unsigned { MF_STRING = 0, MF_SEPARATOR = 0x800 };
    void AppendMenu(unsigned flags, unsigned id = 0, const std::string& text = {});
    struct Item {
        unsigned flags;
        unsigned id;
        std::string text;
    };
    const std::vector<Item>& Items() const { return m_items; }

private:
    std::vector<Item> m_items;
};

// Data exchange.
class CDataExchange {
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate;
    bool m_failed = false; // once set, the remaining exchanges of this pass are skipped
    int m_failedId = IDC_STATIC;
    int m_idLastControl = IDC_STATIC; // the field a following DDV_ validates
    // Shows the prompt (a modal message box), puts the focus on the failing control and
    // fails the exchange.
    void Fail(int id, const std::string& prompt);
};

void DDX_Control(CDataExchange* pDX, int id, CWndControl& control);
void DDX_Text(CDataExchange* pDX, int id, std::string& value);
// Unsigned decimal; a field that is not one fails with a prompt and leaves value untouched.
void DDX_Text(CDataExchange* pDX, int id, uint32_t& value);
// After the DDX_Text of the same field: fails with a prompt naming the range.
void DDV_MinMaxUInt(CDataExchange* pDX, uint32_t value, uint32_t min, uint32_t max);

// Message map: a table of (notification, control id, handler).
template <class T> struct MessageMapEntry {
    Notify code;
    int id;
    void (T::*handler)();
};

// The dialog.
class CDialog {
public:
    explicit CDialog(const DialogTemplate& dialogTemplate, CDialog* parent = nullptr);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Builds the window, runs OnInitDialog, runs a modal loop until EndDialog, destroys the
    // window and calls PostNcDestroy. Returns the EndDialog result (IDOK, IDCANCEL, ...).
    int DoModal();
    void EndDialog(int result);
    // Modeless, for tests: builds and shows the window and runs OnInitDialog, then returns.
    // DestroyWindow destroys it and calls PostNcDestroy, as the end of a modal run does.
    bool Create();
    void DestroyWindow();
    // Runs work once, when the window's next end has finished: after its teardown and
    // PostNcDestroy (the script runner goes on from there with what the end left).
    void AfterDestroy(std::function<void()> work);

    const DialogTemplate& Template() const { return m_template; }
    bool IsWindowCreated() const { return m_dialog != nullptr; }
    QDialog* Window() const { return m_dialog; }
    QWidget* ControlWidget(int id) const; // nullptr when there is no such control
    std::vector<int> ControlIds() const;  // addressable controls, template order
    // The scale the template was laid out with ({0, 0} before the window exists).
    DialogBaseUnits BaseUnits() const;

    // Control access by id.
    CWndControl* GetDlgItem(int id); // a generic handle; nullptr when no such control
    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;
    void CheckDlgButton(int id, unsigned check);
    unsigned IsDlgButtonChecked(int id) const;
    void EnableDlgItem(int id, bool enable);
    // An edit accepts at most this many bytes (in the 8-bit encoding), typed or pasted.
    void LimitDlgItemText(int id, size_t bytes);
    bool UpdateData(bool saveAndValidate = true);

    // Window timer: delivered to OnTimer on the window's thread, from a QTimer in real time
    // or from the virtual clock (see Clock.h) in virtual time.
    unsigned SetTimer(unsigned id, unsigned milliseconds);
    void KillTimer(unsigned id);

    CMenu* GetSystemMenu(); // nullptr when the dialog has no system menu
    void SetIcon(const CIcon& icon, bool big);
    // The icon static icon controls show (the application's).
    static void SetApplicationIcon(const CIcon& icon);

    // Raised by the layer; public so that tests and the script runner drive the window the
    // way the widgets do.
    void Dispatch(Notify code, int id);
    void DispatchSysCommand(unsigned id, intptr_t param);
    void DispatchTimer(unsigned id);

    // Opens the system menu at a screen position (Alt+Space, a right click on the background).
    void ShowSystemMenu(const QPoint& globalPos);
    QMenu* SystemMenuPopup() const; // the open system menu, nullptr when none is open
    // DDX_Control's binding: the control follows the window and is detached when it goes.
    void AttachControl(CWndControl& control, int id);
    // The EndDialog result of the last run; -1 before any.
    int ModalResult() const;

    // The dialog on top (the active window), or nullptr when none runs. Created (modeless)
    // dialogs take part too, so that a dialog opened from a test's window stacks over it.
    static CDialog* ActiveDialog();
    static std::vector<CDialog*> ModalStack();

protected:
    virtual bool OnInitDialog();    // base: UpdateData(false); true puts focus on the first
    virtual void OnOK();            // base: UpdateData(true), then EndDialog(IDOK) on success
    virtual void OnCancel();        // base: EndDialog(IDCANCEL)
    virtual void PostNcDestroy() {} // after the window and its controls are destroyed
    virtual void DoDataExchange(CDataExchange*) {}
    virtual void OnTimer(unsigned) {}
    virtual void OnSysCommand(unsigned id, intptr_t param); // base: default handling (close)
    // Looks a notification up in the derived class's message map; false if unrouted.
    virtual bool RouteNotify(Notify code, int id) {
        (void)code;
        (void)id;
        return false;
    }

    template <class T, size_t N>
    static bool RouteIn(T* self, const MessageMapEntry<T> (&map)[N], Notify code, int id) {
        for (const auto& e : map) {
            if (e.code == code && e.id == id) {
                (self->*e.handler)();
                return true;
            }
        }
        return false;
    }

private:
    void BuildWindow();
    void ShowWindow(bool focusFirst);
    void FocusFirstControl();
    void PushOnStack(bool modal);
    void RemoveFromStack();
    void TearDown();

    struct Impl;
    friend struct Impl;
    DialogTemplate m_template;
    CDialog* m_parent;
    QDialog* m_dialog = nullptr;
    std::unique_ptr<Impl> m_impl;
};

// A modal message box of our own (IDD_MESSAGE_BOX): its text is IDC_MESSAGE_TEXT, its button
// IDOK. The active window while it is up.
int AfxMessageBox(const std::string& text);

// File dialog flags, as the console passes them.
inline constexpr uint32_t OFN_OVERWRITEPROMPT = 0x00000002; // a save asks before overwriting
inline constexpr uint32_t OFN_HIDEREADONLY = 0x00000004;    // no read-only box (Qt has none)
inline constexpr uint32_t OFN_FILEMUSTEXIST = 0x00001000;   // an open takes existing files only
inline constexpr uint32_t OFN_ENABLESIZING = 0x00800000;    // the dialog can be resized

// File dialogs, modal over their parent window. No default extension is ever added and no
// initial file name is given. The script runner can answer the next one in advance.
class CFileDialog {
public:
    // filter: "PCM Raw File (*.pcm)|*.pcm|Wave File (*.wav)|*.wav||"
    CFileDialog(bool openFileDialog, const std::string& filter, uint32_t flags,
                CDialog* parent = nullptr);
    // A bool would be taken as flag bits without a word of warning.
    CFileDialog(bool openFileDialog, const std::string& filter, bool flags,
                CDialog* parent = nullptr) = delete;
    int DoModal(); // IDOK when a file was chosen
    std::string GetPathName() const { return m_path; }
    uint32_t Flags() const { return m_flags; }

    // The answer of the next file dialog instead of showing one: a path, or cancel.
    static void AnswerNext(const std::string& path);
    static void CancelNext();
    // True while an answer given in advance waits for the next file dialog.
    static bool HasAnswer();

private:
    bool m_open;
    std::string m_filter;
    uint32_t m_flags;
    CDialog* m_parent;
    std::string m_path;
};
