// The message map's handlers: each hands its notification to the subsystem whose work it is.
#include "console/ConsoleDlg.h"

void CConsoleDlg::OnOpenDevice() {
    m_card.OnOpenDevice();
}

void CConsoleDlg::OnCloseDevice() {
    m_card.OnCloseDevice();
}

void CConsoleDlg::OnOffhook() {
    m_line.OnOffhook();
}

void CConsoleDlg::OnHangup() {
    m_line.OnHangup();
}

void CConsoleDlg::OnFlash() {
    m_line.OnFlash();
}

void CConsoleDlg::OnStartRing() {
    m_line.OnStartRing();
}

void CConsoleDlg::OnStopRing() {
    m_line.OnStopRing();
}

void CConsoleDlg::OnRingStyleChange() {
    m_line.OnRingStyleChange();
}

void CConsoleDlg::OnRingStyle() {
    m_line.OnRingStyle();
}

void CConsoleDlg::OnChannelClick() {
    m_settings.OnChannelClick();
}

void CConsoleDlg::OnToneSelect() {
    m_settings.OnToneSelect();
}

void CConsoleDlg::OnSendDtmf() {
    m_settings.OnSendDtmf();
}

void CConsoleDlg::ApplyMicGain() {
    m_settings.ApplyMicGain();
}

void CConsoleDlg::OnMicSliderRelease() {
    m_settings.OnMicSliderRelease();
}

void CConsoleDlg::ShowMicGain() {
    m_settings.ShowMicGain();
}

void CConsoleDlg::ApplySpkGain() {
    m_settings.ApplySpkGain();
}

void CConsoleDlg::OnSpkSliderRelease() {
    m_settings.OnSpkSliderRelease();
}

void CConsoleDlg::ShowSpkGain() {
    m_settings.ShowSpkGain();
}

void CConsoleDlg::OnEchoCancel() {
    m_settings.OnEchoCancel();
}

void CConsoleDlg::OnDetectDtmfMic() {
    m_settings.OnDetectDtmfMic();
}

void CConsoleDlg::ApplyDtmfDetect() {
    m_settings.ApplyDtmfDetect();
}

void CConsoleDlg::LoadPlayFile() {
    m_audio.LoadPlayFile();
}

void CConsoleDlg::OnBrowsePlayFile() {
    m_audio.OnBrowsePlayFile();
}

void CConsoleDlg::OnPlay() {
    m_audio.OnPlay();
}

void CConsoleDlg::OnPause() {
    m_audio.OnPause();
}

void CConsoleDlg::OnStopPlay() {
    m_audio.OnStopPlay();
}

void CConsoleDlg::OnBrowseRecFile() {
    m_audio.OnBrowseRecFile();
}

void CConsoleDlg::OnRec() {
    m_audio.OnRec();
}

void CConsoleDlg::OnStopRec() {
    m_audio.OnStopRec();
}

void CConsoleDlg::OnEchoTest() {
    m_audio.OnEchoTest();
}

void CConsoleDlg::OnStopTest() {
    m_audio.OnStopTest();
}

void CConsoleDlg::OnMusic1() {
    m_audio.OnMusic1();
}

void CConsoleDlg::OnMusic2() {
    m_audio.OnMusic2();
}

void CConsoleDlg::OnPosSliderDraw() {
    m_audio.OnPosSliderDraw();
}

void CConsoleDlg::OnPosSliderRelease() {
    m_audio.OnPosSliderRelease();
}
