// The About box, reached from the console's system menu. Its OK button ends it through the
// dialog's own handling.
#pragma once

#include "winui/Dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};
