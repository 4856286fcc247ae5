// The console's routing of control notifications to handlers, in the window's map order.
// The system command and the timer reach the window through its virtual handlers.
#pragma once

#include "app/core/ResourceIds.h"
#include "console/ConsoleDlg.h"

inline constexpr MessageMapEntry<CConsoleDlg> ConsoleMessageMap[] = {
    {Notify::BnClicked, IDC_OPEN, &CConsoleDlg::OnOpenDevice},
    {Notify::BnClicked, IDC_CLOSE, &CConsoleDlg::OnCloseDevice},
    {Notify::BnClicked, IDC_OFFHOOK, &CConsoleDlg::OnOffhook},
    {Notify::BnClicked, IDC_HANGUP, &CConsoleDlg::OnHangup},
    {Notify::BnClicked, IDC_BROWSE_PLAY, &CConsoleDlg::OnBrowsePlayFile},
    {Notify::BnClicked, IDC_PLAY, &CConsoleDlg::OnPlay},
    {Notify::BnClicked, IDC_STOP_PLAY, &CConsoleDlg::OnStopPlay},
    {Notify::BnClicked, IDC_BROWSE_REC, &CConsoleDlg::OnBrowseRecFile},
    {Notify::BnClicked, IDC_REC, &CConsoleDlg::OnRec},
    {Notify::BnClicked, IDC_STOP_REC, &CConsoleDlg::OnStopRec},
    {Notify::BnClicked, IDC_ECHO_TEST, &CConsoleDlg::OnEchoTest},
    {Notify::BnClicked, IDC_STOP_TEST, &CConsoleDlg::OnStopTest},
    {Notify::BnClicked, IDC_START_RING, &CConsoleDlg::OnStartRing},
    {Notify::BnClicked, IDC_STOP_RING, &CConsoleDlg::OnStopRing},
    {Notify::BnClicked, IDC_SEND_DTMF, &CConsoleDlg::OnSendDtmf},
    {Notify::NmClick, IDC_CHANNEL_TABLE, &CConsoleDlg::OnChannelClick},
    {Notify::BnClicked, IDC_NO_TONE, &CConsoleDlg::OnToneSelect},
    {Notify::BnClicked, IDC_DIAL_TONE, &CConsoleDlg::OnToneSelect},
    {Notify::BnClicked, IDC_BUSY_TONE, &CConsoleDlg::OnToneSelect},
    {Notify::BnClicked, IDC_RINGBACK_TONE, &CConsoleDlg::OnToneSelect},
    {Notify::EnChange, IDC_RING_STYLE_TEXT, &CConsoleDlg::OnRingStyleChange},
    {Notify::BnClicked, IDC_RING_STYLE, &CConsoleDlg::OnRingStyle},
    {Notify::BnClicked, IDC_MIC_MUTE, &CConsoleDlg::ApplyMicGain},
    {Notify::BnClicked, IDC_SPK_MUTE, &CConsoleDlg::ApplySpkGain},
    {Notify::NmReleasedCapture, IDC_MIC_SLIDER, &CConsoleDlg::OnMicSliderRelease},
    {Notify::NmCustomDraw, IDC_MIC_SLIDER, &CConsoleDlg::ShowMicGain},
    {Notify::NmReleasedCapture, IDC_SPK_SLIDER, &CConsoleDlg::OnSpkSliderRelease},
    {Notify::NmCustomDraw, IDC_SPK_SLIDER, &CConsoleDlg::ShowSpkGain},
    {Notify::BnClicked, IDC_ECHO_CANCEL, &CConsoleDlg::OnEchoCancel},
    {Notify::EnKillFocus, IDC_PLAY_PATH, &CConsoleDlg::LoadPlayFile},
    {Notify::NmCustomDraw, IDC_POS_SLIDER, &CConsoleDlg::OnPosSliderDraw},
    {Notify::NmReleasedCapture, IDC_POS_SLIDER, &CConsoleDlg::OnPosSliderRelease},
    {Notify::BnClicked, IDC_PAUSE, &CConsoleDlg::OnPause},
    {Notify::BnClicked, IDC_DETECT_DTMF_MIC, &CConsoleDlg::OnDetectDtmfMic},
    {Notify::BnClicked, IDC_DETECT_DTMF_SPK, &CConsoleDlg::ApplyDtmfDetect},
    {Notify::BnClicked, IDC_CONGESTION_TONE, &CConsoleDlg::OnToneSelect},
    {Notify::BnClicked, IDC_FLASH, &CConsoleDlg::OnFlash},
    {Notify::BnClicked, IDC_MUSIC1, &CConsoleDlg::OnMusic1},
    {Notify::BnClicked, IDC_MUSIC2, &CConsoleDlg::OnMusic2},
};
