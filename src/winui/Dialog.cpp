#include "winui/Dialog.h"

#include <QDialog>
#include <QString>

struct CDialog::Impl {};

CDialog::CDialog(const DialogTemplate& dialogTemplate, CDialog* parent)
    : m_template(dialogTemplate), m_parent(parent), m_impl(std::make_unique<Impl>()) {}
CDialog::~CDialog() = default;
int CDialog::DoModal() {
    return IDCANCEL;
}
void CDialog::EndDialog(int) {}
bool CDialog::Create() {
    return false;
}
void CDialog::DestroyWindow() {}
QWidget* CDialog::ControlWidget(int) const {
    return nullptr;
}
std::vector<int> CDialog::ControlIds() const {
    return {};
}
CWndControl* CDialog::GetDlgItem(int) {
    return nullptr;
}
void CDialog::SetDlgItemText(int, const std::string&) {}
std::string CDialog::GetDlgItemText(int) const {
    return {};
}
void CDialog::CheckDlgButton(int, unsigned) {}
unsigned CDialog::IsDlgButtonChecked(int) const {
    return BST_UNCHECKED;
}
void CDialog::EnableDlgItem(int, bool) {}
void CDialog::LimitDlgItemText(int, size_t) {}
bool CDialog::UpdateData(bool) {
    return true;
}
unsigned CDialog::SetTimer(unsigned id, unsigned) {
    return id;
}
void CDialog::KillTimer(unsigned) {}
CMenu* CDialog::GetSystemMenu() {
    return nullptr;
}
void CDialog::SetIcon(const CIcon&, bool) {}
void CDialog::SetApplicationIcon(const CIcon&) {}
void CDialog::Dispatch(Notify, int) {}
void CDialog::DispatchSysCommand(unsigned, intptr_t) {}
void CDialog::DispatchTimer(unsigned) {}
CDialog* CDialog::ActiveDialog() {
    return nullptr;
}
std::vector<CDialog*> CDialog::ModalStack() {
    return {};
}
bool CDialog::OnInitDialog() {
    return true;
}
void CDialog::OnOK() {}
void CDialog::OnCancel() {}
void CDialog::OnSysCommand(unsigned, intptr_t) {}

std::string ToBytes(const QString& text) {
    return text.toLocal8Bit().toStdString();
}
QString FromBytes(const std::string& bytes) {
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
