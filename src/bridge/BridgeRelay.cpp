// The bridge's relay of PCM_IN and PCM_OUT, on the card's thread: no control, no table cell,
// no log line and no allocation here.
#include "bridge/DialBridge.h"
#include "card/CardLink.h"

void CDialBridge::StoreCapturedBlock(int channel, const uint8_t* block) {
    m_bridge.StoreCapturedBlock(channel, block);
}

void CDialBridge::FeedPlayback(int channel) {
    // A copy, so that the guard is not held while the card's audio object runs.
    uint8_t block[CChannelBridge::MAX_BLOCK_BYTES];
    const size_t bytes = m_bridge.TakePlayback(channel, block);
    if (bytes == 0) {
        return; // idle, delaying, or no such channel
    }
    CVardexAudio* audio = m_card.AudioSlot(channel);
    if (audio == nullptr) {
        return;
    }
    audio->PutPcmData(block, static_cast<unsigned>(bytes), 1);
}

void CDialBridge::OnCapturedBlock(int channel, const uint8_t* block) {
    StoreCapturedBlock(channel, block);
}

void CDialBridge::OnPlaybackDue(int channel) {
    FeedPlayback(channel);
}
