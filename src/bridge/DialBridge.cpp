// The bridge's part of the window: the dial rule on a telephone's digits, the connect and the
// teardown. They run on the window's thread, from HandleEvent.
#include "app/core/ResourceIds.h"
#include "bridge/core/DialRule.h"
#include "card/CardControls.h"
#include "card/core/TableTexts.h"
#include "clock/Clock.h"
#include "console/ConsoleDlg.h"
#include "control/core/CallerIdBuild.h"
#include "control/core/ChannelCommands.h"

void CConsoleDlg::ApplyDialRule(int channel, const CDialCode& code) {
    const std::optional<int> target = code.Target(m_channelList.GetItemCount());
    if (!target || m_channelList.GetItemText(*target, COL_TYPE) == TYPE_NULL) {
        return;
    }
    ConnectChannels(channel, *target);
}

void CConsoleDlg::ConnectChannels(int caller, int target) {
    // A refusal (an end already bridged, the caller itself) or a block that could not be had
    // leaves everything as it was, and the card hears nothing of it.
    if (m_bridge.Connect(caller, target, m_blockSize) != ConnectResult::Connected) {
        return;
    }
    const auto channel = static_cast<uint16_t>(target);
    if (m_channelList.GetItemText(target, COL_TYPE) == TYPE_FXO) {
        // As the panel's box would: microphone-row detection off while a line is bridged.
        CheckDlgButton(IDC_DETECT_DTMF_MIC, BST_UNCHECKED);
        ApplyDtmfDetect();
        SendBareCommand(CMD_FXO_OFFHOOK, channel);
    } else {
        SendStartRing(channel, BuildCallerIdRecord(m_callerId, m_callerName, CClock::Now()));
    }
}

void CConsoleDlg::DisconnectChannels(int channel) {
    const int peer = m_bridge.Peer(channel);
    if (peer < 0) {
        return;
    }
    const auto p = static_cast<uint16_t>(peer);
    if (m_channelList.GetItemText(peer, COL_TYPE) == TYPE_FXO) {
        CheckDlgButton(IDC_DETECT_DTMF_MIC, BST_CHECKED);
        ApplyDtmfDetect();
        SendBareCommand(CMD_FXO_HANGUP, p);
    } else if (m_channelList.GetItemText(peer, COL_LINE) == "Hangup") {
        // A rung telephone that has not answered.
        SendBareCommand(CMD_STOP_RING, p);
    } else {
        SendTone(p, ToneCode::BusyTone);
    }
    m_bridge.Disconnect(channel);
}
