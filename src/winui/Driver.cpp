#include "winui/Driver.h"

bool CDialogDriver::Click(int, std::string*) {
    return false;
}
bool CDialogDriver::Type(int, const std::string&, std::string*) {
    return false;
}
bool CDialogDriver::Focus(int, std::string*) {
    return false;
}
bool CDialogDriver::Choose(int, int, std::string*) {
    return false;
}
bool CDialogDriver::Slide(int, int, std::string*) {
    return false;
}
bool CDialogDriver::ClickRow(int, int, std::string*) {
    return false;
}
bool CDialogDriver::SelectRow(int, int, std::string*) {
    return false;
}
bool CDialogDriver::Key(const std::string&, std::string*) {
    return false;
}
void CDialogDriver::CloseBox() {}
