#include "winui/Dialog.h"

int AfxMessageBox(const std::string&) {
    return IDOK;
}
