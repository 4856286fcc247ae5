// The FXO and FXS group boxes: hook actions, ringing with caller ID, and the ring cadence.
#include "app/WinApp.h"
#include "app/core/ResourceIds.h"
#include "clock/Clock.h"
#include "console/ConsoleDlg.h"
#include "console/RingStyleDlg.h"
#include "control/core/CallerIdBuild.h"
#include "control/core/ChannelCommands.h"

namespace {

// The command's status is not looked at: a refused command leaves no trace in the window.
void SendToSelected(CConsoleDlg& console, const char* typeFilter, uint8_t code) {
    const int channel = console.GetSelectedChannel(typeFilter);
    if (channel < 0) {
        return;
    }
    SendBareCommand(code, static_cast<uint16_t>(channel));
}

} // namespace

void CConsoleDlg::OnOffhook() {
    SendToSelected(*this, "FXO", CMD_FXO_OFFHOOK);
}

void CConsoleDlg::OnHangup() {
    SendToSelected(*this, "FXO", CMD_FXO_HANGUP);
}

void CConsoleDlg::OnFlash() {
    SendToSelected(*this, "FXO", CMD_FXO_FLASH);
}

void CConsoleDlg::OnStopRing() {
    SendToSelected(*this, "FXS", CMD_STOP_RING);
}

void CConsoleDlg::OnStartRing() {
    if (!UpdateData(true)) {
        return;
    }
    // Remembered on every click, whether or not a channel turns out to be selected.
    AfxGetApp()->WriteProfileString("Default", "CallerID", m_callerId);
    AfxGetApp()->WriteProfileString("Default", "CallerName", m_callerName);
    const int channel = GetSelectedChannel("FXS");
    if (channel < 0) {
        return;
    }
    SendStartRing(static_cast<uint16_t>(channel),
                  BuildCallerIdRecord(m_callerId, m_callerName, CClock::Now()));
}

void CConsoleDlg::OnRingStyleChange() {
    const int channel = GetSelectedChannel("FXS");
    if (channel < 0) {
        return;
    }
    SendRingCadence(static_cast<uint16_t>(channel), m_cadence);
}

void CConsoleDlg::OnRingStyle() {
    CRingStyleDlg dialog;
    dialog.SetCadence(m_cadence);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    m_cadence = dialog.GetCadence();
    // The text's change notification runs OnRingStyleChange, which sends the new cadence.
    SetDlgItemText(IDC_RING_STYLE_TEXT, m_cadence.Text());
}
