/*
 * Runs dialogs described by templates on top of Qt, keeping to the Windows dialog model. DoModal
 * and Create both build the window, put the dialog on a shared stack, call OnInitDialog and show
 * it; DoModal then waits in its own event loop, while Create returns. Notifications, timers and
 * system commands come back through the Dispatch methods, which count how deep they are nested so
 * that TearDown can put off deleting a window in use. EndDialog leads to TearDown and then
 * PostNcDestroy in both cases. Timers run on the virtual clock or on Qt, by the clock's mode.
 */
#include "winui/Dialog.h"

#include "clock/Clock.h"
#include "winui/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <map>

using namespace winui;

namespace {

// The open dialogs from bottom to top, modeless ones included. The pointers are not owned, so a
// dialog must leave the stack before it dies.
std::vector<CDialog*>& Stack() {
    static std::vector<CDialog*> stack;
    return stack;
}

// Read when a StaticIcon control is made, so setting it later does not change windows already
// built.
CIcon& ApplicationIcon() {
    static CIcon icon;
    return icon;
}

QIcon ToQIcon(const CIcon& icon) {
    QIcon result;
    for (size_t i = 0; i < icon.images.size() && i < icon.sizes.size(); ++i) {
        const int size = icon.sizes[i];
        const auto& pixels = icon.images[i];
        // A 16 pixel icon needs 16 * 16 = 256 values; an image of another length would be read
        // past its end or drawn askew, so it is left out.
        if (size <= 0 || pixels.size() != static_cast<size_t>(size) * static_cast<size_t>(size)) {
            continue;
        }
        QImage image(size, size, QImage::Format_ARGB32);
        for (int y = 0; y < size; ++y) {
            std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(y) * size, size,
                        reinterpret_cast<uint32_t*>(image.scanLine(y)));
        }
        result.addPixmap(QPixmap::fromImage(image));
    }
    return result;
}

// BuildWindow and FocusFirstControl share this test, so a kind missing here is left out of the tab
// order and cannot get the first focus.
bool TakesFocus(ControlKind kind) {
    switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
    case ControlKind::Edit:
    case ControlKind::ListView:
    case ControlKind::DropDownList:
    case ControlKind::TrackBar:
        return true;
    default:
        return false;
    }
}

// The dialog font's pixel size at the 96 dots per inch the templates were drawn for.
int PixelSizeOf(int pointSize) {
    // Adding 36, half of 72, rounds to the nearest: 8 points give 804 / 72 = 11 pixels, where the
    // exact value is 10.67.
    return (pointSize * 96 + 36) / 72;
}

} // namespace

// Holds both what a dialog keeps across runs and what lasts for one window. TearDown empties
// controls and timers, but handles, icons and the system menu stay for the next run.
struct CDialog::Impl {
    struct Control {
        int id;
        ControlKind kind;
        QWidget* widget;
    };
    // One of the two is set, by the clock's mode when SetTimer ran; the other keeps its empty
    // value, which KillTimer relies on.
    struct Timer {
        QTimer* realTimer = nullptr;
        CClock::TimerId virtualTimer = 0;
    };

    std::vector<Control> controls; // template order
    // Owned here and reused by the next window, so a pointer from GetDlgItem outlives the window
    // but is detached from it.
    std::map<int, std::unique_ptr<CWndControl>> handles;
    std::vector<CWndControl*> attached;
    std::map<unsigned, Timer> timers;
    DialogBaseUnits units{0, 0};
    CMenu systemMenu;
    // The menu deletes itself on closing, which turns this pointer null.
    QPointer<QMenu> popup;
    QIcon bigIcon;
    QIcon smallIcon;
    // Points at a local of DoModal, so it is set for the length of that loop and null otherwise.
    QEventLoop* loop = nullptr;
    bool modal = false;
    // Lets DoModal notice an EndDialog that came before its loop was running.
    bool ended = false;
    int result = -1;
    int dispatchDepth = 0;
    bool disabledBelow = false;
    QPointer<QWidget> focusBelow; // the focus of the dialog below, given back at the end
    std::vector<std::function<void()>> afterDestroy;

    // PostNcDestroy, then the work waiting for the end; taken first, since PostNcDestroy may
    // end the dialog object itself.
    static void Finish(CDialog& dialog) {
        std::vector<std::function<void()>> after = std::move(dialog.m_impl->afterDestroy);
        // A moved-from vector has unspecified contents; clearing it makes sure that no work is
        // left to run twice.
        dialog.m_impl->afterDestroy.clear();
        dialog.PostNcDestroy();
        for (auto& work : after) {
            work();
        }
    }

    QWidget* Find(int id) const {
        // Many labels can share IDC_STATIC, so it names no control. For another repeated id the
        // first in template order wins.
        if (id == IDC_STATIC) {
            return nullptr;
        }
        for (const auto& c : controls) {
            if (c.id == id) {
                return c.widget;
            }
        }
        return nullptr;
    }

    void ApplyIcons(QDialog* window) const {
        QIcon all = smallIcon;
        for (const QSize& size : bigIcon.availableSizes()) {
            all.addPixmap(bigIcon.pixmap(size));
        }
        if (!all.isNull()) {
            window->setWindowIcon(all);
        }
    }
};

namespace {

// Notifications may end or destroy the dialog; the window is then deleted only once no
// handler of it is running.
struct DispatchScope {
    explicit DispatchScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~DispatchScope() { --m_depth; }
    int& m_depth;
};

} // namespace

// No widget exists yet: DoModal or Create makes the window.
CDialog::CDialog(const DialogTemplate& dialogTemplate, CDialog* parent)
    : m_template(dialogTemplate), m_parent(parent), m_impl(std::make_unique<Impl>()) {}

CDialog::~CDialog() {
    if (m_dialog != nullptr) {
        // Too late for the derived class's PostNcDestroy: only the window goes.
        auto& stack = Stack();
        stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
        auto* window = static_cast<CDialogWindow*>(m_dialog);
        // Must come before the delete: the dying widgets could otherwise raise notifications into
        // an object whose derived part is gone.
        window->Disown();
        for (auto& [id, timer] : m_impl->timers) {
            if (timer.virtualTimer != 0) {
                // The clock's callback holds this dialog's pointer and would call it later. Qt
                // timers need no such step, being children of the window.
                CClock::RemoveTimer(timer.virtualTimer);
            }
        }
        for (CWndControl* control : m_impl->attached) {
            control->Detach();
        }
        delete window;
    }
}

// Building and tearing down the window.

namespace {

// Creates the widget as a child of parent, which owns it, and wires button clicks to Raise.
// Placement, id and focus are left to BuildWindow. group is the number that the radio buttons of
// one group share.
QWidget* MakeWidget(const ControlTemplate& c, QWidget* parent, int group) {
    const QString caption = FromBytes(c.caption != nullptr ? c.caption : "");
    switch (c.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(caption, parent);
        // Enter belongs to the dialog, never to a button.
        button->setAutoDefault(false);
        button->setDefault(c.kind == ControlKind::DefPushButton);
        QObject::connect(button, &QPushButton::clicked, button,
                         [button] { Raise(button, Notify::BnClicked); });
        return button;
    }
    case ControlKind::RadioButton: {
        auto* radio = new CRadioWidget(caption, parent, group);
        // Qt emits clicked for the user's action and not for setChecked, so CheckDlgButton does
        // not raise BnClicked through this; the check box below works the same way.
        QObject::connect(radio, &QAbstractButton::clicked, radio,
                         [radio] { Raise(radio, Notify::BnClicked); });
        return radio;
    }
    case ControlKind::CheckBox: {
        auto* check = new QCheckBox(caption, parent);
        QObject::connect(check, &QAbstractButton::clicked, check,
                         [check] { Raise(check, Notify::BnClicked); });
        return check;
    }
    case ControlKind::Edit: {
        auto* edit = new CEditWidget(parent);
        edit->setReadOnly((c.style & StyleReadOnly) != 0);
        edit->setFrame(true);
        edit->setText(caption);
        return edit;
    }
    case ControlKind::SunkenLabel:
    case ControlKind::StaticText: {
        auto* label = new QLabel(parent);
        label->setProperty("probixNoPrefix", (c.style & StyleNoPrefix) != 0);
        label->setTextFormat(Qt::PlainText);
        if (c.kind == ControlKind::SunkenLabel) {
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setLineWidth(1);
            label->setAlignment(Qt::AlignCenter);
        } else {
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
        }
        return label;
    }
    case ControlKind::GroupBox: {
        auto* group = new QGroupBox(caption, parent);
        // The frame's top line runs through the middle of the caption, as a group box's does.
        group->setStyleSheet(QStringLiteral(
            "QGroupBox { border: 1px solid palette(mid); border-radius: 0px; margin-top: 0.5em; }"
            "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
        return group;
    }
    case ControlKind::ListView:
        return new CListViewWidget(parent);
    case ControlKind::DropDownList: {
        return new CComboWidget(parent, (c.style & StyleVScroll) != 0 ? Qt::ScrollBarAsNeeded
                                                                      : Qt::ScrollBarAlwaysOff);
    }
    case ControlKind::TrackBar: {
        auto* slider = new CTrackBarWidget(parent);
        slider->setRange(0, 100); // a track bar's own defaults
        slider->setValue(0);
        return slider;
    }
    case ControlKind::RichEdit:
        return new QWidget(parent); // the text lives in CRichEditCtrl
    case ControlKind::StaticIcon: {
        auto* label = new QLabel(parent);
        const QIcon icon = ToQIcon(ApplicationIcon());
        if (!icon.isNull()) {
            label->setPixmap(icon.pixmap(32, 32));
        }
        return label;
    }
    }
    // A kind without a case still gets a plain widget, so it keeps its place and its id.
    return new QWidget(parent);
}

} // namespace

void CDialog::BuildWindow() {
    auto* window = new CDialogWindow(this);
    m_dialog = window;
    Impl& impl = *m_impl;

    Qt::WindowFlags flags =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if ((m_template.style & DialogSysMenu) != 0) {
        flags |= Qt::WindowSystemMenuHint;
    }
    if ((m_template.style & DialogMinimizeBox) != 0) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    window->setWindowFlags(flags);
    window->setWindowTitle(FromBytes(m_template.title != nullptr ? m_template.title : ""));

    QFont font(QString::fromLatin1(m_template.fontFamily != nullptr ? m_template.fontFamily : ""));
    font.setPixelSize(PixelSizeOf(m_template.fontPointSize > 0 ? m_template.fontPointSize : 8));
    window->setFont(font);
    // The template's coordinates are in units of this font, so it is measured before anything is
    // sized.
    const QFontMetrics metrics(font);
    impl.units = {AverageCharWidth(metrics.horizontalAdvance(
                      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))),
                  metrics.height()};
    window->setFixedSize(MapDialogX(m_template.cx, impl.units),
                         MapDialogY(m_template.cy, impl.units));

    // A template that marks no tab stop would leave the Tab key nowhere to go; the focusable
    // controls then all count as tab stops.
    const bool anyTabStop =
        std::any_of(m_template.controls.begin(), m_template.controls.end(),
                    [](const ControlTemplate& c) { return (c.style & StyleTabStop) != 0; });
    int group = 0;
    QWidget* previousInTabOrder = nullptr;
    for (size_t i = 0; i < m_template.controls.size(); ++i) {
        const ControlTemplate& c = m_template.controls[i];
        // A group runs from a control with StyleGroup to the one before the next: marks at 2 and 5
        // give controls 2 to 4 the number 2, and those from 5 on the number 5.
        if ((c.style & StyleGroup) != 0) {
            group = static_cast<int>(i);
        }
        QWidget* widget = MakeWidget(c, window, group);
        widget->setProperty(kControlProperty, ControlProperty(c.id, c.kind));
        if (c.kind == ControlKind::StaticText || c.kind == ControlKind::SunkenLabel) {
            SetControlText(widget, c.caption != nullptr ? c.caption : "");
        }
        const PixelRect r = MapDialogRect(c.x, c.y, c.cx, c.cy, impl.units);
        if (c.kind == ControlKind::DropDownList) {
            // cy is the opened list; the closed box is as high as its text needs.
            auto* combo = static_cast<QComboBox*>(widget);
            const int closed = combo->sizeHint().height();
            widget->setGeometry(r.x, r.y, r.width, closed);
            // An opened height of 120 with a closed box of 20 and lines of 16 shows 100 / 16 = 6
            // rows. A template height below the closed one still gives 1.
            combo->setMaxVisibleItems(std::max(1, (r.height - closed) / metrics.height()));
        } else {
            widget->setGeometry(r.x, r.y, r.width, r.height);
        }
        if (TakesFocus(c.kind)) {
            const bool tabStop = anyTabStop ? (c.style & StyleTabStop) != 0 : true;
            // Without the tab stop style a control can still be clicked into, but Tab passes it
            // by.
            widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            if (previousInTabOrder != nullptr) {
                QWidget::setTabOrder(previousInTabOrder, widget);
            }
            previousInTabOrder = widget;
        } else {
            widget->setFocusPolicy(Qt::NoFocus);
        }
        if ((c.style & StyleDisabled) != 0) {
            widget->setEnabled(false);
        }
        if ((c.style & StyleHidden) != 0 || c.kind == ControlKind::RichEdit) {
            widget->hide();
        }
        window->TrackFocusOf(widget);
        impl.controls.push_back({c.id, c.kind, widget});
        // The handle goes to the first control with the id, the one Find returns; a handle left
        // from an earlier window is attached again.
        if (c.id != IDC_STATIC && impl.handles.find(c.id) == impl.handles.end()) {
            impl.handles[c.id] = std::make_unique<CWndControl>();
        }
        if (c.id != IDC_STATIC && impl.Find(c.id) == widget) {
            impl.handles[c.id]->Attach(widget);
        }
    }
    // Group boxes only frame: they lie under every control, whatever their template order.
    for (const auto& c : impl.controls) {
        if (c.kind == ControlKind::GroupBox) {
            c.widget->lower();
        }
    }
    impl.ApplyIcons(window);
}

// A modal dialog disables the one directly below it; a modeless one disables nothing.
void CDialog::PushOnStack(bool modal) {
    auto& stack = Stack();
    m_impl->disabledBelow = false;
    if (modal && !stack.empty() && stack.back()->m_dialog != nullptr) {
        QDialog* below = stack.back()->m_dialog;
        // Read before disabling, because Qt takes the focus away from a disabled widget.
        m_impl->focusBelow = below->focusWidget();
        below->setEnabled(false);
        m_impl->disabledBelow = true;
    }
    stack.push_back(this);
}

// Dialogs may end out of order. With A, modal B and C on the stack, ending B leaves A disabled and
// hands C the duty to enable it, along with A's remembered focus; ending C then wakes A.
void CDialog::RemoveFromStack() {
    auto& stack = Stack();
    const auto at = std::find(stack.begin(), stack.end(), this);
    if (at == stack.end()) {
        return;
    }
    CDialog* below = at != stack.begin() ? *(at - 1) : nullptr;
    const auto next = stack.erase(at);
    if (m_impl->disabledBelow && below != nullptr && below->m_dialog != nullptr) {
        if (next == stack.end()) {
            // Enabling comes first: the controls of a disabled window cannot take the focus.
            below->m_dialog->setEnabled(true);
            below->m_dialog->activateWindow();
            QApplication::setActiveWindow(below->m_dialog);
            if (m_impl->focusBelow != nullptr) {
                m_impl->focusBelow->setFocus(Qt::ActiveWindowFocusReason);
            }
        } else {
            // The dialog that was above this one now holds the one below down.
            (*next)->m_impl->disabledBelow = true;
            (*next)->m_impl->focusBelow = m_impl->focusBelow;
        }
    }
    m_impl->disabledBelow = false;
}

void CDialog::FocusFirstControl() {
    auto* window = static_cast<CDialogWindow*>(m_dialog);
    for (const auto& c : m_impl->controls) {
        // Visibility is tested against the window, so it is the control's own hiding that counts.
        // With no match the focus stays where it is.
        if (TakesFocus(c.kind) && (c.widget->focusPolicy() & Qt::TabFocus) != 0 &&
            c.widget->isEnabled() && c.widget->isVisibleTo(window)) {
            window->MoveFocus(c.widget);
            return;
        }
    }
}

// focusFirst is OnInitDialog's answer; false leaves the focus as the handler set it.
void CDialog::ShowWindow(bool focusFirst) {
    m_dialog->show();
    m_dialog->activateWindow();
    QApplication::setActiveWindow(m_dialog);
    if (focusFirst) {
        FocusFirstControl();
    }
    // Showing paints every track bar, which a custom-draw handler sees.
    for (const auto& c : m_impl->controls) {
        if (c.kind == ControlKind::TrackBar && m_dialog != nullptr) {
            Raise(c.widget, Notify::NmCustomDraw);
        }
    }
}

// Takes the window down but leaves the dialog object ready for another run. Expects an open
// window; the callers check m_dialog.
void CDialog::TearDown() {
    Impl& impl = *m_impl;
    auto* window = static_cast<CDialogWindow*>(m_dialog);
    window->Disown(); // nothing the teardown makes the widgets do reaches the handlers
    for (auto& [id, timer] : impl.timers) {
        if (timer.virtualTimer != 0) {
            CClock::RemoveTimer(timer.virtualTimer);
        }
    }
    impl.timers.clear();
    if (impl.popup != nullptr) {
        impl.popup->close();
    }
    window->hide();
    // Done after hiding, so that activation passes to the dialog below with this one already off
    // the screen.
    RemoveFromStack();
    for (CWndControl* control : impl.attached) {
        control->Detach();
    }
    impl.attached.clear();
    for (auto& [id, handle] : impl.handles) {
        handle->Detach();
    }
    impl.controls.clear();
    m_dialog = nullptr;
    if (impl.dispatchDepth > 0) {
        window->deleteLater(); // one of its widgets is still raising a notification
    } else {
        delete window;
    }
}

// Runs.

int CDialog::DoModal() {
    // A second call while the window is open is refused with -1, which is also the result when
    // nothing called EndDialog.
    if (m_dialog != nullptr) {
        return -1;
    }
    Impl& impl = *m_impl;
    impl.modal = true;
    impl.ended = false;
    impl.result = -1;
    BuildWindow();
    m_dialog->setWindowModality(Qt::ApplicationModal);
    PushOnStack(true);
    bool focusFirst = false;
    {
        // Counts as a running handler, so that a window destroyed from within OnInitDialog is
        // deleted later rather than under its own code.
        DispatchScope scope(impl.dispatchDepth);
        focusFirst = OnInitDialog();
    }
    // EndDialog inside OnInitDialog skips both the showing and the loop.
    if (!impl.ended && m_dialog != nullptr) {
        ShowWindow(focusFirst);
    }
    if (!impl.ended && m_dialog != nullptr) {
        QEventLoop loop;
        impl.loop = &loop;
        loop.exec(QEventLoop::DialogExec);
        impl.loop = nullptr;
    }
    // Copied out because Finish may end the dialog object; nothing after that call touches a
    // member.
    const int result = impl.result;
    impl.modal = false;
    if (m_dialog != nullptr) {
        TearDown();
    }
    Impl::Finish(*this);
    return result;
}

// In a modal run this just records the result and stops the loop; DoModal tears the window down
// once the handler has returned. During OnInitDialog loop is still null, and the ended flag does
// the work.
void CDialog::EndDialog(int result) {
    Impl& impl = *m_impl;
    impl.result = result;
    impl.ended = true;
    if (impl.modal) {
        if (impl.loop != nullptr) {
            impl.loop->exit(result);
        }
        return;
    }
    // A created dialog ends the way a modal run does: its window goes at once.
    DestroyWindow();
}

// Returns true even if OnInitDialog already ended the dialog; false means that a window was open
// before.
bool CDialog::Create() {
    if (m_dialog != nullptr) {
        return false;
    }
    Impl& impl = *m_impl;
    impl.modal = false;
    impl.ended = false;
    impl.result = -1;
    BuildWindow();
    PushOnStack(false);
    bool focusFirst = false;
    {
        DispatchScope scope(impl.dispatchDepth);
        focusFirst = OnInitDialog();
    }
    if (m_dialog != nullptr) {
        ShowWindow(focusFirst);
    }
    return true;
}

// Without a window nothing happens, so a repeated call does not run PostNcDestroy again.
void CDialog::DestroyWindow() {
    if (m_dialog == nullptr) {
        return;
    }
    TearDown();
    Impl::Finish(*this);
}

// The work runs once, in the order added, when the window next ends; the destructor does not run
// it.
void CDialog::AfterDestroy(std::function<void()> work) {
    m_impl->afterDestroy.push_back(std::move(work));
}

int CDialog::ModalResult() const {
    return m_impl->result;
}

// Controls by id.

QWidget* CDialog::ControlWidget(int id) const {
    return m_impl->Find(id);
}

// Template order, without IDC_STATIC and with a repeated id listed once; empty while no window is
// open.
std::vector<int> CDialog::ControlIds() const {
    std::vector<int> ids;
    for (const auto& c : m_impl->controls) {
        if (c.id != IDC_STATIC && std::find(ids.begin(), ids.end(), c.id) == ids.end()) {
            ids.push_back(c.id);
        }
    }
    return ids;
}

DialogBaseUnits CDialog::BaseUnits() const {
    return m_impl->units;
}

CWndControl* CDialog::GetDlgItem(int id) {
    if (m_dialog == nullptr || m_impl->Find(id) == nullptr) {
        return nullptr;
    }
    return m_impl->handles[id].get();
}

void CDialog::SetDlgItemText(int id, const std::string& text) {
    if (QWidget* widget = m_impl->Find(id)) {
        SetControlText(widget, text);
    }
}

std::string CDialog::GetDlgItemText(int id) const {
    QWidget* widget = m_impl->Find(id);
    return widget != nullptr ? ControlText(widget) : std::string();
}

void CDialog::CheckDlgButton(int id, unsigned check) {
    if (auto* button = dynamic_cast<QAbstractButton*>(m_impl->Find(id))) {
        // Push buttons are not checkable and are left alone; for the others a value except
        // BST_CHECKED means unchecked.
        if (button->isCheckable()) {
            button->setChecked(check == BST_CHECKED);
        }
    }
}

unsigned CDialog::IsDlgButtonChecked(int id) const {
    auto* button = dynamic_cast<QAbstractButton*>(m_impl->Find(id));
    return button != nullptr && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CDialog::EnableDlgItem(int id, bool enable) {
    if (QWidget* widget = m_impl->Find(id)) {
        widget->setEnabled(enable);
    }
}

void CDialog::LimitDlgItemText(int id, size_t bytes) {
    if (auto* edit = dynamic_cast<CEditWidget*>(m_impl->Find(id))) {
        // 0 is the control's own maximum, which is no limit to speak of.
        edit->SetByteLimit(bytes != 0 ? bytes : static_cast<size_t>(0x7FFFFFFE));
    }
}

// With true the exchange reads the controls and may fail a check; with false it fills them. The
// result is false if the exchange was marked as failed.
bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return !dx.m_failed;
}

// The caller owns the control and must keep it alive while the window is open, since TearDown
// detaches it. Attaching it again points it at the new widget without a second entry.
void CDialog::AttachControl(CWndControl& control, int id) {
    QWidget* widget = m_impl->Find(id);
    if (widget == nullptr) {
        return;
    }
    control.Attach(widget);
    auto& attached = m_impl->attached;
    if (std::find(attached.begin(), attached.end(), &control) == attached.end()) {
        attached.push_back(&control);
    }
}

// Timers.

unsigned CDialog::SetTimer(unsigned id, unsigned milliseconds) {
    if (m_dialog == nullptr) {
        return 0;
    }
    // Replaces a running timer of the same id; otherwise the old one would go on firing with no
    // entry left to stop it.
    KillTimer(id);
    Impl::Timer timer;
    if (CClock::IsVirtual()) {
        timer.virtualTimer = CClock::AddTimer(milliseconds, [this, id] { DispatchTimer(id); });
    } else {
        timer.realTimer = new QTimer(m_dialog);
        timer.realTimer->setInterval(static_cast<int>(milliseconds));
        QObject::connect(timer.realTimer, &QTimer::timeout, m_dialog,
                         [this, id] { DispatchTimer(id); });
        timer.realTimer->start();
    }
    m_impl->timers[id] = timer;
    return id;
}

void CDialog::KillTimer(unsigned id) {
    const auto found = m_impl->timers.find(id);
    if (found == m_impl->timers.end()) {
        return;
    }
    if (found->second.virtualTimer != 0) {
        CClock::RemoveTimer(found->second.virtualTimer);
    }
    delete found->second.realTimer;
    m_impl->timers.erase(found);
}

// System menu and icons.

CMenu* CDialog::GetSystemMenu() {
    // Items appended to this menu last as long as the dialog object, not just one window.
    return (m_template.style & DialogSysMenu) != 0 ? &m_impl->systemMenu : nullptr;
}

void CDialog::ShowSystemMenu(const QPoint& globalPos) {
    if (m_dialog == nullptr || GetSystemMenu() == nullptr) {
        return;
    }
    if (m_impl->popup != nullptr) {
        m_impl->popup->close();
    }
    auto* menu = new QMenu(m_dialog);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Close"))->setData(SC_CLOSE);
    for (const CMenu::Item& item : m_impl->systemMenu.Items()) {
        if ((item.flags & CMenu::MF_SEPARATOR) != 0) {
            menu->addSeparator();
        } else {
            menu->addAction(FromBytes(item.text))->setData(item.id);
        }
    }
    // Watched rather than held: by the time the queued command runs, the window may be deleted or
    // have no Owner any more.
    QPointer<CDialogWindow> window = static_cast<CDialogWindow*>(m_dialog);
    QObject::connect(menu, &QMenu::triggered, m_dialog, [window](QAction* action) {
        const unsigned id = action->data().toUInt();
        // After the menu has closed, as a command chosen from a menu arrives.
        QMetaObject::invokeMethod(
            window,
            [window, id] {
                if (window != nullptr && window->Owner() != nullptr) {
                    window->Owner()->DispatchSysCommand(id, 0);
                }
            },
            Qt::QueuedConnection);
    });
    m_impl->popup = menu;
    menu->popup(globalPos);
}

QMenu* CDialog::SystemMenuPopup() const {
    return m_impl->popup != nullptr && m_impl->popup->isVisible() ? m_impl->popup.data() : nullptr;
}

void CDialog::SetIcon(const CIcon& icon, bool big) {
    (big ? m_impl->bigIcon : m_impl->smallIcon) = ToQIcon(icon);
    // Without a window the icon is kept, and BuildWindow applies it.
    if (m_dialog != nullptr) {
        m_impl->ApplyIcons(m_dialog);
    }
}

void CDialog::SetApplicationIcon(const CIcon& icon) {
    ApplicationIcon() = icon;
}

// Messages.

void CDialog::Dispatch(Notify code, int id) {
    DispatchScope scope(m_impl->dispatchDepth);
    // The dialog's own routing comes first, and true ends the matter; an unhandled click on IDOK
    // or IDCANCEL then gets the default action. Other notifications have none.
    if (RouteNotify(code, id) || code != Notify::BnClicked) {
        return;
    }
    if (id == IDOK) {
        OnOK();
    } else if (id == IDCANCEL) {
        OnCancel();
    }
}

void CDialog::DispatchSysCommand(unsigned id, intptr_t param) {
    DispatchScope scope(m_impl->dispatchDepth);
    OnSysCommand(id, param);
}

// The common end of Qt and virtual timers, which makes OnTimer independent of the clock's mode.
void CDialog::DispatchTimer(unsigned id) {
    DispatchScope scope(m_impl->dispatchDepth);
    OnTimer(id);
}

CDialog* CDialog::ActiveDialog() {
    return Stack().empty() ? nullptr : Stack().back();
}

// A copy, so it stays steady while dialogs open and close; modeless dialogs are in it too.
std::vector<CDialog*> CDialog::ModalStack() {
    return Stack();
}

// Fills the controls from the dialog's data; returning true asks ShowWindow to put the focus on
// the first control.
bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

// A failed check keeps the dialog open, with no result set.
void CDialog::OnOK() {
    if (!UpdateData(true)) {
        return;
    }
    EndDialog(IDOK);
}

// Ends without UpdateData, so the controls are not read.
void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::OnSysCommand(unsigned id, intptr_t) {
    // The low four bits are masked off, so SC_CLOSE + 2 still counts as a close.
    if ((id & 0xFFF0) == SC_CLOSE) {
        // Closing a dialog is its Cancel, routed as the button would be.
        Dispatch(Notify::BnClicked, IDCANCEL);
    }
}
