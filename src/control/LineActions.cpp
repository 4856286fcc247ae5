// The FXO and FXS group boxes: hook actions, ringing with caller ID, and the ring cadence.
#include "control/LineActions.h"

#include "app/WinApp.h"
#include "app/core/ResourceIds.h"
#include "card/CardLink.h"
#include "clock/Clock.h"
#include "control/RingStyleDlg.h"
#include "control/core/CallerIdBuild.h"
#include "control/core/ChannelCommands.h"

namespace {

std::string ProfileString(const char* key) {
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->GetProfileString("Default", key, "") : std::string();
}

} // namespace

CLineActions::CLineActions(CDialog& window, CCardLink& card)
    : m_window(window), m_card(card), m_callerId(ProfileString("CallerID")),
      m_callerName(ProfileString("CallerName")) {}

void CLineActions::Init() {
    m_cadence = RingCadence{1000, 4000, 0, 0, 0, 0};
    // Raises the cadence text's change notification, so the cadence handler runs once now.
    m_window.SetDlgItemText(IDC_RING_STYLE_TEXT, m_cadence.Text());
}

// The command's status is not looked at: a refused command leaves no trace in the window.
void CLineActions::SendToSelected(const char* typeFilter, uint8_t code) {
    const int channel = m_card.GetSelectedChannel(typeFilter);
    if (channel < 0) {
        return;
    }
    SendBareCommand(code, static_cast<uint16_t>(channel));
}

void CLineActions::OnOffhook() {
    SendToSelected("FXO", CMD_FXO_OFFHOOK);
}

void CLineActions::OnHangup() {
    SendToSelected("FXO", CMD_FXO_HANGUP);
}

void CLineActions::OnFlash() {
    SendToSelected("FXO", CMD_FXO_FLASH);
}

void CLineActions::OnStopRing() {
    SendToSelected("FXS", CMD_STOP_RING);
}

void CLineActions::OnStartRing() {
    if (!m_window.UpdateData(true)) {
        return;
    }
    // Remembered on every click, whether or not a channel turns out to be selected.
    AfxGetApp()->WriteProfileString("Default", "CallerID", m_callerId);
    AfxGetApp()->WriteProfileString("Default", "CallerName", m_callerName);
    const int channel = m_card.GetSelectedChannel("FXS");
    if (channel < 0) {
        return;
    }
    SendStartRing(static_cast<uint16_t>(channel),
                  BuildCallerIdRecord(m_callerId, m_callerName, CClock::Now()));
}

void CLineActions::OnRingStyleChange() {
    const int channel = m_card.GetSelectedChannel("FXS");
    if (channel < 0) {
        return;
    }
    SendRingCadence(static_cast<uint16_t>(channel), m_cadence);
}

void CLineActions::OnRingStyle() {
    CRingStyleDlg dialog;
    dialog.SetCadence(m_cadence);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    m_cadence = dialog.GetCadence();
    // The text's change notification runs OnRingStyleChange, which sends the new cadence.
    m_window.SetDlgItemText(IDC_RING_STYLE_TEXT, m_cadence.Text());
}
