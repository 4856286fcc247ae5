#include "winui/Dialog.h"

void CWndControl::EnableWindow(bool) {}
bool CWndControl::IsWindowEnabled() const {
    return false;
}
bool CWndControl::IsWindowVisible() const {
    return false;
}
void CWndControl::SetWindowText(const std::string&) {}
std::string CWndControl::GetWindowText() const {
    return {};
}
void CWndControl::Attach(QWidget* widget, int id) {
    m_widget = widget;
    m_id = id;
}
void CWndControl::Detach() {
    m_widget = nullptr;
}

void CListCtrl::SetExtendedStyle(uint32_t) {}
uint32_t CListCtrl::GetExtendedStyle() const {
    return 0;
}
int CListCtrl::InsertColumn(int, const std::string&, int, int) {
    return -1;
}
int CListCtrl::GetColumnCount() const {
    return 0;
}
std::string CListCtrl::GetColumnTitle(int) const {
    return {};
}
int CListCtrl::GetColumnWidth(int) const {
    return 0;
}
int CListCtrl::InsertItem(int, const std::string&) {
    return -1;
}
bool CListCtrl::SetItemText(int, int, const std::string&) {
    return false;
}
std::string CListCtrl::GetItemText(int, int) const {
    return {};
}
int CListCtrl::GetItemCount() const {
    return 0;
}
bool CListCtrl::DeleteAllItems() {
    return true;
}
int CListCtrl::GetNextItem(int, int) const {
    return -1;
}
void CListCtrl::SetSelectedRow(int) {}

void CComboBox::ResetContent() {}
int CComboBox::AddString(const std::string&) {
    return -1;
}
int CComboBox::SetCurSel(int) {
    return -1;
}
int CComboBox::GetCurSel() const {
    return -1;
}
int CComboBox::GetCount() const {
    return 0;
}
std::string CComboBox::GetLBText(int) const {
    return {};
}

void CSliderCtrl::SetRange(int, int, bool) {}
int CSliderCtrl::GetRangeMin() const {
    return 0;
}
int CSliderCtrl::GetRangeMax() const {
    return 0;
}
void CSliderCtrl::SetPos(int) {}
int CSliderCtrl::GetPos() const {
    return 0;
}

void CRichEditCtrl::ReplaceSel(const std::string&) {}
long CRichEditCtrl::GetTextLength() const {
    return 0;
}
void CRichEditCtrl::SetSel(long, long) {}

void CMenu::AppendMenu(unsigned flags, unsigned id, const std::string& text) {
    m_items.push_back({flags, id, text});
}
