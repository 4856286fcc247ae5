/*
 * Turns a request on a control id into focus moves, mouse and key events or direct widget calls.
 * An action by id first looks the widget up and checks its state and, where it matters, its kind;
 * a failed check returns false with a reason before anything is touched. Where GiveFocus is used
 * it comes before the action, so the control being left finishes first. Events are sent, not
 * posted, so their handlers have run when the method returns. Key and CloseBox go to the active
 * dialog when its window exists, while actions by id stay with the driver's own dialog.
 */
#include "winui/Driver.h"

#include "winui/Dialog.h"
#include "winui/Widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <algorithm>

using namespace winui;

namespace {

// The result is always false, so a caller can return it directly; with a null error the reason is
// dropped.
bool Refuse(std::string* error, const std::string& why) {
    if (error != nullptr) {
        *error = why;
    }
    return false;
}

// The control a technician could act on, or nullptr with the reason.
QWidget* Reachable(CDialog& dialog, int id, std::string* error) {
    if (!dialog.IsWindowCreated()) {
        Refuse(error, "the window is not open");
        return nullptr;
    }
    QWidget* widget = dialog.ControlWidget(id);
    if (widget == nullptr) {
        Refuse(error, "no control " + std::to_string(id));
        return nullptr;
    }
    // Qt also reports a widget as not visible while a parent is hidden, so a control in a window
    // that is not shown is refused here.
    if (!widget->isVisible()) {
        Refuse(error, "control " + std::to_string(id) + " is hidden");
        return nullptr;
    }
    if (!widget->isEnabled()) {
        Refuse(error, "control " + std::to_string(id) + " is disabled");
        return nullptr;
    }
    return widget;
}

// The static_casts in the actions rest on this check: list a kind only if its widget derives from
// the class the action casts to.
bool IsKind(QWidget* widget, std::initializer_list<ControlKind> kinds) {
    return std::find(kinds.begin(), kinds.end(), ControlKindOf(widget)) != kinds.end();
}

// Reachable, and of one of the kinds an action works on.
QWidget* ReachableOfKind(CDialog& dialog, int id, std::initializer_list<ControlKind> kinds,
                         const char* wanted, std::string* error) {
    QWidget* widget = Reachable(dialog, id, error);
    if (widget != nullptr && !IsKind(widget, kinds)) {
        Refuse(error, "control " + std::to_string(id) + " is not " + wanted);
        return nullptr;
    }
    return widget;
}

// Does nothing when the widget's top-level window is not a CDialogWindow; the caller is not told.
void GiveFocus(QWidget* widget) {
    if (auto* window = qobject_cast<CDialogWindow*>(widget->window())) {
        window->MoveFocus(widget);
    }
}

// The point is in the target's own coordinates. The buttons argument is the state after the event:
// left for a press or a drag, none for a release.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void ClickAt(QWidget* target, QPoint at) {
    SendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// The dialog that takes keys: the one on top, or this one when none runs.
CDialog& KeyTarget(CDialog& own) {
    CDialog* active = CDialog::ActiveDialog();
    return active != nullptr && active->IsWindowCreated() ? *active : own;
}

} // namespace

bool CDialogDriver::Click(int id, std::string* error) {
    QWidget* widget = ReachableOfKind(m_dialog, id,
                                      {ControlKind::PushButton, ControlKind::DefPushButton,
                                       ControlKind::RadioButton, ControlKind::CheckBox},
                                      "a button", error);
    if (widget == nullptr) {
        return false;
    }
    GiveFocus(widget); // a click takes the focus, which ends the edit that had it
    // Handlers run inside click() and may close the dialog, so the widget is not used after it.
    static_cast<QAbstractButton*>(widget)->click();
    return true;
}

bool CDialogDriver::Type(int id, const std::string& text, std::string* error) {
    QWidget* widget = ReachableOfKind(m_dialog, id, {ControlKind::Edit}, "an edit", error);
    if (widget == nullptr) {
        return false;
    }
    auto* edit = static_cast<QLineEdit*>(widget);
    // Checked here because insert() is a program call, which the read-only state does not block.
    if (edit->isReadOnly()) {
        return Refuse(error, "edit " + std::to_string(id) + " is read-only");
    }
    GiveFocus(edit);
    // The insertion replaces the selection, so the old text goes, and an empty text leaves the
    // edit empty.
    edit->selectAll();
    edit->insert(FromBytes(text)); // as typed: the byte limit applies
    return true;
}

bool CDialogDriver::Focus(int id, std::string* error) {
    QWidget* widget = Reachable(m_dialog, id, error);
    if (widget == nullptr) {
        return false;
    }
    if (widget->focusPolicy() == Qt::NoFocus) {
        return Refuse(error, "control " + std::to_string(id) + " takes no focus");
    }
    GiveFocus(widget);
    return true;
}

bool CDialogDriver::Choose(int id, int index, std::string* error) {
    QWidget* widget =
        ReachableOfKind(m_dialog, id, {ControlKind::DropDownList}, "a drop-down list", error);
    if (widget == nullptr) {
        return false;
    }
    auto* combo = static_cast<QComboBox*>(widget);
    // A negative index must be refused, since setCurrentIndex(-1) would clear the choice.
    if (index < 0 || index >= combo->count()) {
        return Refuse(error,
                      "list " + std::to_string(id) + " has no entry " + std::to_string(index));
    }
    GiveFocus(combo);
    // Choosing the entry that is already current is no change, so Qt emits no currentIndexChanged
    // for it.
    combo->setCurrentIndex(index);
    return true;
}

bool CDialogDriver::Slide(int id, int pos, std::string* error) {
    QWidget* widget = ReachableOfKind(m_dialog, id, {ControlKind::TrackBar}, "a track bar", error);
    if (widget == nullptr) {
        return false;
    }
    auto* slider = static_cast<QSlider*>(widget);
    // A position out of range is moved to the nearest end, not refused: 150 on a 0 to 100 bar
    // becomes 100.
    const int target = std::clamp(pos, slider->minimum(), slider->maximum());
    GiveFocus(slider);
    // The style needs the slider's range and position to say where the thumb and groove lie;
    // initFrom fills in only the general widget state.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.subControls = QStyle::SC_SliderHandle | QStyle::SC_SliderGroove;
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderHandle, slider);
    const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderGroove, slider);
    const QPoint start = handle.center();
    // The pixels the thumb's centre can travel, kept at 1 or more for a very narrow bar.
    const int span = std::max(1, groove.width() - handle.width());
    // The centre of the thumb at the target. With a groove at 0 of width 110 and a thumb of width
    // 10, the span is 100, so 25 on a 0 to 100 bar gives 0 + 5 + 25 = 30.
    const int x = groove.x() + handle.width() / 2 +
                  QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), target,
                                                  span, slider->invertedAppearance());
    SendMouse(slider, QEvent::MouseButtonPress, start, Qt::LeftButton);
    SendMouse(slider, QEvent::MouseMove, QPoint(x, start.y()), Qt::LeftButton);
    // Corrected while the thumb is still held, so it counts as part of the drag. On a 0 to 1000
    // bar with a span of 100, one pixel covers ten positions.
    if (slider->isSliderDown() && slider->sliderPosition() != target) {
        slider->setSliderPosition(target); // a pixel stands for more than one position
    } else if (!slider->isSliderDown() && slider->value() != target) {
        // The press did not take hold of the thumb, so there is no drag to correct and the value
        // is set directly.
        slider->setValue(target);
    }
    // The release comes last: what its handler does to the position is what stays.
    SendMouse(slider, QEvent::MouseButtonRelease, QPoint(x, start.y()), Qt::NoButton);
    return true;
}

bool CDialogDriver::ClickRow(int id, int row, std::string* error) {
    QWidget* widget = ReachableOfKind(m_dialog, id, {ControlKind::ListView}, "a list view", error);
    if (widget == nullptr) {
        return false;
    }
    auto* list = static_cast<CListViewWidget*>(widget);
    const int rows = list->Model()->rowCount();
    // Row -1 passes even for an empty list.
    if (row < -1 || row >= rows) {
        return Refuse(error, "list " + std::to_string(id) + " has no row " + std::to_string(row));
    }
    QWidget* area = list->viewport();
    if (row >= 0) {
        const QModelIndex index = list->Model()->index(row, 0);
        // Scrolling comes first because visualRect is relative to the viewport: the click point of
        // a row out of view would lie outside it.
        list->scrollTo(index);
        ClickAt(area, list->visualRect(index).center());
        return true;
    }
    // Below the last row, or right of the last column when the rows fill the view.
    const int bottom = rows > 0 ? list->visualRect(list->Model()->index(rows - 1, 0)).bottom() : -1;
    // The last column's right edge in viewport coordinates: columns 300 wide in total, scrolled by
    // 40, end at 260.
    const int right = list->horizontalHeader()->length() - list->horizontalHeader()->offset();
    for (const QPoint at : {QPoint(2, area->height() - 2),
                            QPoint(std::min(right + 2, area->width() - 2), area->height() / 2)}) {
        // A point counts only if it is past the rows or past the columns. With rows ending at 59
        // in a view 200 high, the first point has y 198 and is taken. Without rows bottom is -1.
        if (at.y() > bottom + 1 || at.x() > right + 1) {
            if (!list->indexAt(at).isValid()) {
                ClickAt(area, at);
                return true;
            }
        }
    }
    // Rows and columns cover the whole view: the click lands as one on an empty area would.
    list->SelectRow(-1);
    // No mouse event was sent, so the notification is raised by hand, after the selection is
    // cleared so that a handler finds no row selected.
    Raise(list, Notify::NmClick);
    return true;
}

bool CDialogDriver::SelectRow(int id, int row, std::string* error) {
    QWidget* widget = ReachableOfKind(m_dialog, id, {ControlKind::ListView}, "a list view", error);
    if (widget == nullptr) {
        return false;
    }
    auto* list = static_cast<CListViewWidget*>(widget);
    if (row < -1 || row >= list->Model()->rowCount()) {
        return Refuse(error, "list " + std::to_string(id) + " has no row " + std::to_string(row));
    }
    GiveFocus(list);
    list->SelectRow(row);
    return true;
}

bool CDialogDriver::Key(const std::string& key, std::string* error) {
    int code = 0;
    if (key == "Enter") {
        code = Qt::Key_Return;
    } else if (key == "Esc") {
        code = Qt::Key_Escape;
    } else if (key == "Tab") {
        code = Qt::Key_Tab;
    } else {
        return Refuse(error, "unknown key " + key);
    }
    CDialog& target = KeyTarget(m_dialog);
    if (!target.IsWindowCreated()) {
        return Refuse(error, "the window is not open");
    }
    QWidget* window = target.Window();
    // This is the child that holds the window's focus even when the window is not the active one.
    // Without such a child the window itself gets the key.
    QWidget* receiver = window->focusWidget();
    if (receiver == nullptr || receiver->window() != window) {
        receiver = window;
    }
    if (code == Qt::Key_Tab) {
        // Tab moves the focus along the tab order, wherever Qt could not.
        QWidget* next = receiver->nextInFocusChain();
        // The focus chain is a ring, so the search ends back at the receiver if nothing else
        // qualifies; the focus then stays put and the call still succeeds.
        while (next != receiver &&
               ((next->focusPolicy() & Qt::TabFocus) == 0 || !next->isEnabled() ||
                !next->isVisible() || next->window() != window || !IsControl(next))) {
            next = next->nextInFocusChain();
        }
        if (next != receiver) {
            GiveFocus(next);
        }
        return true;
    }
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(receiver, &press);
    // The press may have ended the dialog, as Esc can, and the receiver with it. The release is
    // sent only if the same window is still there.
    if (target.IsWindowCreated() && target.Window() == window) {
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
        QApplication::sendEvent(receiver, &release);
    }
    return true;
}

void CDialogDriver::CloseBox() {
    CDialog& target = KeyTarget(m_dialog);
    if (!target.IsWindowCreated()) {
        return;
    }
    // The event is sent directly instead of calling close(), which would also hide the window once
    // the event is accepted; the window's handler decides what happens.
    QCloseEvent event;
    QApplication::sendEvent(target.Window(), &event);
}
