// The bridge's part of the window: the dial rule on a telephone's digits, the connect and the
// teardown. They run on the window's thread, from HandleEvent.
#include "bridge/DialBridge.h"

#include "app/core/ResourceIds.h"
#include "bridge/core/DialRule.h"
#include "card/CardLink.h"
#include "card/core/TableColumns.h"
#include "card/core/TableTexts.h"
#include "clock/Clock.h"
#include "control/LineActions.h"
#include "control/SettingsPanel.h"
#include "control/core/CallerIdBuild.h"
#include "control/core/ChannelCommands.h"

CDialBridge::CDialBridge(CDialog& window, CCardLink& card, CSettingsPanel& settings,
                         const CLineActions& line)
    : m_window(window), m_card(card), m_settings(settings), m_line(line) {}

void CDialBridge::ApplyDialRule(int channel, const CDialCode& code) {
    const std::optional<int> target = code.Target(m_card.Table().GetItemCount());
    if (!target || m_card.Table().GetItemText(*target, COL_TYPE) == TYPE_NULL) {
        return;
    }
    ConnectChannels(channel, *target);
}

void CDialBridge::ConnectChannels(int caller, int target) {
    // A refusal (an end already bridged, the caller itself) or a block that could not be had
    // leaves everything as it was, and the card hears nothing of it.
    if (m_bridge.Connect(caller, target, m_card.BlockSize()) != ConnectResult::Connected) {
        return;
    }
    const auto channel = static_cast<uint16_t>(target);
    if (m_card.Table().GetItemText(target, COL_TYPE) == TYPE_FXO) {
        // As the panel's box would: microphone-row detection off while a line is bridged.
        m_window.CheckDlgButton(IDC_DETECT_DTMF_MIC, BST_UNCHECKED);
        m_settings.ApplyDtmfDetect();
        SendBareCommand(CMD_FXO_OFFHOOK, channel);
    } else {
        SendStartRing(channel,
                      BuildCallerIdRecord(m_line.CallerId(), m_line.CallerName(), CClock::Now()));
    }
}

void CDialBridge::DisconnectChannels(int channel) {
    const int peer = m_bridge.Peer(channel);
    if (peer < 0) {
        return;
    }
    const auto p = static_cast<uint16_t>(peer);
    if (m_card.Table().GetItemText(peer, COL_TYPE) == TYPE_FXO) {
        m_window.CheckDlgButton(IDC_DETECT_DTMF_MIC, BST_CHECKED);
        m_settings.ApplyDtmfDetect();
        SendBareCommand(CMD_FXO_HANGUP, p);
    } else if (m_card.Table().GetItemText(peer, COL_LINE) == "Hangup") {
        // A rung telephone that has not answered.
        SendBareCommand(CMD_STOP_RING, p);
    } else {
        SendTone(p, ToneCode::BusyTone);
    }
    m_bridge.Disconnect(channel);
}

void CDialBridge::OnTelephoneHangup(int channel) {
    DisconnectChannels(channel);
}

void CDialBridge::OnDigitCell(int channel, const std::string& cell, size_t before, uint64_t stamp) {
    DialCell& dial = m_dialCodes[static_cast<size_t>(channel)];
    if (dial.stamp != stamp || dial.code.Length() != before) {
        // The cell was set or made since, or moved here from another row.
        dial = {CDialCode(std::string_view(cell).substr(0, before)), stamp};
    }
    for (size_t i = dial.code.Length(); i < cell.size(); ++i) {
        dial.code.Add(cell[i]);
    }
}

void CDialBridge::OnDialed(int channel) {
    ApplyDialRule(channel, m_dialCodes[static_cast<size_t>(channel)].code);
}

void CDialBridge::OnCardGone() {
    // The card's channels come back idle at the next open: a bridge kept across it would
    // refuse their dials and send its teardown to a stranger.
    m_bridge.DisconnectAll();
}
