/*
 * Implements the control wrappers that dialog code uses in place of Qt widgets. A wrapper holds a
 * bare widget pointer, set with Attach and cleared with Detach; list, combo and slider calls cast
 * it to the widget class they need and fall back to a default if the cast fails. The rich edit is
 * different: it keeps its text and selection in itself and touches no widget. The menu just
 * collects items.
 */
#include "winui/Dialog.h"

#include "winui/Widgets.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

using namespace winui;

namespace {

// Null for an unattached control as well as for a widget of another class, since dynamic_cast of
// null is null; one test in the caller covers both.
template <class T> T* As(QWidget* widget) {
    return dynamic_cast<T*>(widget);
}

} // namespace

void CWndControl::EnableWindow(bool enable) {
    if (m_widget != nullptr) {
        m_widget->setEnabled(enable);
    }
}

bool CWndControl::IsWindowEnabled() const {
    // Asked relative to the window, so a dialog that is disabled as a whole beneath a modal one
    // does not make its controls look disabled.
    return m_widget != nullptr && m_widget->isEnabledTo(m_widget->window());
}

bool CWndControl::IsWindowVisible() const {
    return m_widget != nullptr && m_widget->isVisible();
}

void CWndControl::SetRedraw(bool redraw) {
    // Turning updates on makes Qt repaint the widget, so a call that changes nothing is dropped.
    if (m_widget != nullptr && m_widget->updatesEnabled() != redraw) {
        m_widget->setUpdatesEnabled(redraw);
    }
}

bool CWndControl::IsRedrawOn() const {
    return m_widget != nullptr && m_widget->updatesEnabled();
}

void CWndControl::SetWindowText(const std::string& text) {
    if (m_widget != nullptr) {
        SetControlText(m_widget, text);
    }
}

// The widget is borrowed: neither this nor Detach deletes it.
void CWndControl::Attach(QWidget* widget) {
    m_widget = widget;
}

void CWndControl::Detach() {
    m_widget = nullptr;
}

// List view.

void CListCtrl::SetExtendedStyle(uint32_t style) {
    if (auto* list = As<CListViewWidget>(m_widget)) {
        list->SetExtendedStyle(style);
    }
}

uint32_t CListCtrl::GetExtendedStyle() const {
    auto* list = As<CListViewWidget>(m_widget);
    return list != nullptr ? list->ExtendedStyle() : 0;
}

int CListCtrl::InsertColumn(int column, const std::string& title, int, int widthPixels) {
    auto* list = As<CListViewWidget>(m_widget);
    if (list == nullptr) {
        return -1;
    }
    const int at = list->Model()->InsertColumn(column, title);
    list->horizontalHeader()->resizeSection(at, widthPixels);
    return at;
}

int CListCtrl::GetColumnCount() const {
    auto* list = As<CListViewWidget>(m_widget);
    return list != nullptr ? list->Model()->columnCount() : 0;
}

std::string CListCtrl::GetColumnTitle(int column) const {
    auto* list = As<CListViewWidget>(m_widget);
    if (list == nullptr || column < 0 || column >= list->Model()->columnCount()) {
        return {};
    }
    return list->Model()->ColumnTitle(column);
}

int CListCtrl::GetColumnWidth(int column) const {
    auto* list = As<CListViewWidget>(m_widget);
    if (list == nullptr || column < 0 || column >= list->Model()->columnCount()) {
        return 0;
    }
    return list->horizontalHeader()->sectionSize(column);
}

int CListCtrl::InsertItem(int row, const std::string& text) {
    auto* list = As<CListViewWidget>(m_widget);
    return list != nullptr ? list->Model()->InsertRow(row, text) : -1;
}

bool CListCtrl::SetItemText(int row, int column, const std::string& text) {
    auto* list = As<CListViewWidget>(m_widget);
    return list != nullptr && list->Model()->SetCell(row, column, text);
}

bool CListCtrl::EditItemText(int row, int column, const std::function<void(std::string&)>& edit) {
    // The two-argument lambda fits only the stamped overload, so this forwards to it and drops the
    // stamp.
    return EditItemText(row, column, [&](std::string& text, uint64_t) { edit(text); });
}

bool CListCtrl::EditItemText(int row, int column,
                             const std::function<void(std::string&, uint64_t stamp)>& edit) {
    auto* list = As<CListViewWidget>(m_widget);
    return list != nullptr && list->Model()->EditCell(row, column, edit);
}

std::string CListCtrl::GetItemText(int row, int column) const {
    auto* list = As<CListViewWidget>(m_widget);
    const std::string* cell = list != nullptr ? list->Model()->Cell(row, column) : nullptr;
    return cell != nullptr ? *cell : std::string();
}

int CListCtrl::GetItemCount() const {
    auto* list = As<CListViewWidget>(m_widget);
    return list != nullptr ? list->Model()->rowCount() : 0;
}

bool CListCtrl::DeleteAllItems() {
    auto* list = As<CListViewWidget>(m_widget);
    if (list == nullptr) {
        return false;
    }
    list->Model()->Clear();
    return true;
}

// The search begins after start, so -1 begins at row 0 and passing back the last result walks the
// list: with rows 2 and 5 selected, LVNI_SELECTED gives 2, 5, then -1. Without that flag it is
// simply the next row.
int CListCtrl::GetNextItem(int start, int flags) const {
    auto* list = As<CListViewWidget>(m_widget);
    if (list == nullptr) {
        return -1;
    }
    const int count = list->Model()->rowCount();
    for (int row = std::max(start + 1, 0); row < count; ++row) {
        if ((flags & LVNI_SELECTED) == 0) {
            return row;
        }
        if (list->selectionModel()->rowIntersectsSelection(row, {})) {
            return row;
        }
    }
    return -1;
}

void CListCtrl::SetSelectedRow(int row) {
    if (auto* list = As<CListViewWidget>(m_widget)) {
        list->SelectRow(row);
    }
}

// Drop-down list.

void CComboBox::ResetContent() {
    if (auto* combo = As<CComboWidget>(m_widget)) {
        combo->clear();
    }
}

int CComboBox::AddString(const std::string& text) {
    auto* combo = As<CComboWidget>(m_widget);
    return combo != nullptr ? combo->AddString(FromBytes(text)) : -1;
}

int CComboBox::AddStrings(std::span<const char* const> texts) {
    auto* combo = As<CComboWidget>(m_widget);
    if (combo == nullptr) {
        return -1;
    }
    QStringList items;
    items.reserve(static_cast<qsizetype>(texts.size()));
    // Entries must not be null, since each becomes a std::string on the way.
    for (const char* text : texts) {
        items.append(FromBytes(text));
    }
    return combo->AddStrings(items);
}

int CComboBox::SetCurSel(int index) {
    auto* combo = As<CComboWidget>(m_widget);
    if (combo == nullptr) {
        return -1;
    }
    // A bad index clears the selection and returns -1, so passing -1 is also the way to select
    // nothing.
    if (index < 0 || index >= combo->count()) {
        combo->setCurrentIndex(-1);
        return -1;
    }
    combo->setCurrentIndex(index);
    return index;
}

int CComboBox::GetCurSel() const {
    auto* combo = As<CComboWidget>(m_widget);
    return combo != nullptr ? combo->currentIndex() : -1;
}

int CComboBox::GetCount() const {
    auto* combo = As<CComboWidget>(m_widget);
    return combo != nullptr ? combo->count() : 0;
}

std::string CComboBox::GetLBText(int index) const {
    auto* combo = As<CComboWidget>(m_widget);
    if (combo == nullptr || index < 0 || index >= combo->count()) {
        return {};
    }
    return ToBytes(combo->itemText(index));
}

// Track bar.

void CSliderCtrl::SetRange(int min, int max, bool redraw) {
    auto* slider = As<CTrackBarWidget>(m_widget);
    if (slider == nullptr) {
        return;
    }
    {
        // Narrowing the range can move the value, which would emit a change signal; it is held
        // back so that redraw alone decides whether a notification is raised.
        const QSignalBlocker quiet(slider);
        slider->setRange(min, max);
    }
    if (redraw) {
        Raise(slider, Notify::NmCustomDraw);
    }
}

int CSliderCtrl::GetRangeMin() const {
    auto* slider = As<CTrackBarWidget>(m_widget);
    return slider != nullptr ? slider->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const {
    auto* slider = As<CTrackBarWidget>(m_widget);
    return slider != nullptr ? slider->maximum() : 0;
}

void CSliderCtrl::SetPos(int pos) {
    auto* slider = As<CTrackBarWidget>(m_widget);
    if (slider == nullptr) {
        return;
    }
    // With a range of 0 to 100, 150 becomes 100. If the slider already stands there Qt emits no
    // change, so the notification is raised by hand.
    const int clamped = std::clamp(pos, slider->minimum(), slider->maximum());
    if (clamped != slider->value()) {
        slider->setValue(clamped); // its value change redraws
    } else {
        Raise(slider, Notify::NmCustomDraw);
    }
}

int CSliderCtrl::GetPos() const {
    auto* slider = As<CTrackBarWidget>(m_widget);
    return slider != nullptr ? slider->value() : 0;
}

// Rich edit: a text store with a selection, as an edit control keeps it.

void CRichEditCtrl::ReplaceSel(const std::string& text) {
    const long length = GetTextLength();
    // The selection may have been set back to front, so the two ends are sorted and held inside
    // the text before use.
    const long from = std::clamp(std::min(m_selStart, m_selEnd), 0L, length);
    const long to = std::clamp(std::max(m_selStart, m_selEnd), 0L, length);
    if (from == length) {
        m_text.append(text); // the usual case, appending a line: no copy of the text
    } else {
        m_text.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), text);
    }
    m_selStart = m_selEnd = from + static_cast<long>(text.size());
    // A capacity of 0 means no limit. Otherwise whole lines are dropped from the front once the
    // text outgrows it.
    if (m_capacity == 0 || m_text.size() <= m_capacity) {
        return;
    }
    const size_t excess = m_text.size() - m_capacity;
    // Dropping at least an eighth of the capacity saves erasing the front of a long text again for
    // each new line. With capacity 800 and 850 bytes, excess is 50 and wanted 100, so the cut
    // falls at the first newline from index 99 on.
    const size_t wanted = std::max(excess, m_capacity / 8);
    size_t newline = m_text.find('\n', wanted - 1);
    if (newline == std::string::npos) {
        // No line ends that far in: settle for the first newline that still removes the excess.
        newline = m_text.find('\n', excess - 1);
    }
    if (newline == std::string::npos) {
        // Failing that, cut after the last newline, which keeps the final line whole though the
        // text stays over capacity; a text without a newline is left alone.
        newline = m_text.rfind('\n');
    }
    if (newline == std::string::npos) {
        return;
    }
    const long dropped = static_cast<long>(newline + 1);
    m_text.erase(0, newline + 1);
    // Offsets move with the text; one that pointed into the dropped part becomes 0.
    m_selStart = std::max(0L, m_selStart - dropped);
    m_selEnd = std::max(0L, m_selEnd - dropped);
}

long CRichEditCtrl::GetTextLength() const {
    return static_cast<long>(m_text.size());
}

// A negative end means the end of the text, so 0, -1 selects everything. end may lie before start,
// which ReplaceSel allows for.
void CRichEditCtrl::SetSel(long start, long end) {
    const long length = GetTextLength();
    if (start == -1) {
        m_selStart = m_selEnd; // no selection, the caret stays
        return;
    }
    m_selStart = std::clamp(start, 0L, length);
    m_selEnd = end < 0 || end > length ? length : end;
}

// System menu.

void CMenu::AppendMenu(unsigned flags, unsigned id, const std::string& text) {
    // Stores the item and nothing more; CDialog::ShowSystemMenu builds the popup anew when it
    // opens.
    m_items.push_back({flags, id, text});
}
