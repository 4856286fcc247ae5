// The channel settings panel is not built yet: its handlers are wired and do nothing, except
// the two gain labels, which follow their sliders from the first redraw on.
#include "console/ConsoleDlg.h"

#include <string>

void CConsoleDlg::OnChannelClick() {}
void CConsoleDlg::ReadBackChannel(int) {}
void CConsoleDlg::OnToneSelect() {}
void CConsoleDlg::OnSendDtmf() {}
void CConsoleDlg::ApplyMicGain() {}
void CConsoleDlg::OnMicSliderRelease() {}
void CConsoleDlg::ShowMicGain() {
    SetDlgItemText(IDC_MIC_GAIN_LABEL, std::to_string(m_micSlider.GetPos()));
}
void CConsoleDlg::ApplySpkGain() {}
void CConsoleDlg::OnSpkSliderRelease() {}
void CConsoleDlg::ShowSpkGain() {
    SetDlgItemText(IDC_SPK_GAIN_LABEL, std::to_string(m_spkSlider.GetPos()));
}
void CConsoleDlg::OnEchoCancel() {}
void CConsoleDlg::OnDetectDtmfMic() {}
void CConsoleDlg::ApplyDtmfDetect() {}
