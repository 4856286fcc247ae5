/*
 * Hands the About box's template to CDialog, which does the rest.
 */
#include "app/AboutDlg.h"

#include "app/AboutTemplate.h"

CAboutDlg::CAboutDlg() : CDialog(AboutTemplate(), nullptr) {}
