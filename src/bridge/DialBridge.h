// Dial-to-connect: a telephone's "*n#" connects it to channel n, and the card's relay carries
// their audio between them. The dial rule, the connect and the teardown run on the window's
// thread; the relay on the card's.
#pragma once

#include "bridge/core/ChannelBridge.h"
#include "bridge/core/DialRule.h"
#include "card/CardListener.h"

#include <vardex/vardex.h>

#include <array>
#include <cstdint>

class CCardLink;
class CDialog;
class CLineActions;
class CSettingsPanel;

class CDialBridge : public CCardListener {
public:
    // settings: the microphone detection a bridged line turns off; line: the caller ID a rung
    // telephone is sent.
    CDialBridge(CDialog& window, CCardLink& card, CSettingsPanel& settings,
                const CLineActions& line);
    CDialBridge(const CDialBridge&) = delete;
    CDialBridge& operator=(const CDialBridge&) = delete;

    void ApplyDialRule(int channel, const CDialCode& code);
    void ConnectChannels(int caller, int target);
    void DisconnectChannels(int channel);
    void DisconnectAll() { m_bridge.DisconnectAll(); }
    // The card's thread.
    void StoreCapturedBlock(int channel, const uint8_t* block);
    void FeedPlayback(int channel);

    CChannelBridge& Channels() { return m_bridge; }
    const CChannelBridge& Channels() const { return m_bridge; }

    void OnCapturedBlock(int channel, const uint8_t* block) override;
    void OnPlaybackDue(int channel) override;
    void OnTelephoneHangup(int channel) override;
    void OnDigitCell(int channel, const std::string& cell, size_t before, uint64_t stamp) override;
    void OnDialed(int channel) override;
    void OnCardGone() override;

private:
    CDialog& m_window;
    CCardLink& m_card;
    CSettingsPanel& m_settings;
    const CLineActions& m_line;
    CChannelBridge m_bridge;
    // The dial code of each row's Receive DTMF cell, as far as the cell has been read, and
    // the stamp of the cell it was read from: a new channel list moves the cells to other rows.
    struct DialCell {
        CDialCode code;
        uint64_t stamp = 0;
    };
    std::array<DialCell, MAX_CHANNELS> m_dialCodes{};
};
