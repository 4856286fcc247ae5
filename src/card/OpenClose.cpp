// Placeholder bodies: open and close land with the card link.
#include "console/ConsoleDlg.h"

void CConsoleDlg::OnOpenDevice() {}
void CConsoleDlg::OnCloseDevice() {}
void CConsoleDlg::PostNcDestroy() {}
