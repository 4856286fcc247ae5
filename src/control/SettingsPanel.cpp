// The channel settings panel is not built yet: its handlers are wired and do nothing.
#include "console/ConsoleDlg.h"

void CConsoleDlg::OnChannelClick() {}
void CConsoleDlg::ReadBackChannel(int) {}
void CConsoleDlg::OnToneSelect() {}
void CConsoleDlg::OnSendDtmf() {}
void CConsoleDlg::ApplyMicGain() {}
void CConsoleDlg::OnMicSliderRelease() {}
void CConsoleDlg::ShowMicGain() {}
void CConsoleDlg::ApplySpkGain() {}
void CConsoleDlg::OnSpkSliderRelease() {}
void CConsoleDlg::ShowSpkGain() {}
void CConsoleDlg::OnEchoCancel() {}
void CConsoleDlg::OnDetectDtmfMic() {}
void CConsoleDlg::ApplyDtmfDetect() {}
