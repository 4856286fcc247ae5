// The audio panel is not built yet: its handlers and the timer are wired and do nothing.
#include "console/ConsoleDlg.h"

void CConsoleDlg::OnTimer(unsigned) {}
void CConsoleDlg::LoadPlayFile() {}
void CConsoleDlg::OnBrowsePlayFile() {}
void CConsoleDlg::OnPlay() {}
void CConsoleDlg::OnPause() {}
void CConsoleDlg::OnStopPlay() {}
void CConsoleDlg::OnBrowseRecFile() {}
void CConsoleDlg::OnRec() {}
void CConsoleDlg::OnStopRec() {}
void CConsoleDlg::OnEchoTest() {}
void CConsoleDlg::OnStopTest() {}
void CConsoleDlg::OnMusic1() {}
void CConsoleDlg::OnMusic2() {}
void CConsoleDlg::OnPosSliderDraw() {}
void CConsoleDlg::OnPosSliderRelease() {}
