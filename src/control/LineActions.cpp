// Placeholder bodies: the line actions land with the channel commands.
#include "console/ConsoleDlg.h"

void CConsoleDlg::OnOffhook() {}
void CConsoleDlg::OnHangup() {}
void CConsoleDlg::OnFlash() {}
void CConsoleDlg::OnStartRing() {}
void CConsoleDlg::OnStopRing() {}
void CConsoleDlg::OnRingStyleChange() {}
void CConsoleDlg::OnRingStyle() {}
