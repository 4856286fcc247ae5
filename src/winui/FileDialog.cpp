#include "winui/Dialog.h"

CFileDialog::CFileDialog(bool openFileDialog, const std::string& filter, bool fileMustExist)
    : m_open(openFileDialog), m_filter(filter), m_mustExist(fileMustExist) {}
int CFileDialog::DoModal() {
    return IDCANCEL;
}
void CFileDialog::AnswerNext(const std::string&) {}
void CFileDialog::CancelNext() {}
