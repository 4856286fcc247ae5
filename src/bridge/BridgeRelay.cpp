// The bridge's relay of PCM_IN and PCM_OUT, on the card's thread: no control, no table cell,
// no log line and no allocation here.
#include "console/ConsoleDlg.h"

void CConsoleDlg::StoreCapturedBlock(int channel, const uint8_t* block) {
    m_bridge.StoreCapturedBlock(channel, block);
}

void CConsoleDlg::FeedPlayback(int channel) {
    // A copy, so that the guard is not held while the card's audio object runs.
    uint8_t block[CChannelBridge::MAX_BLOCK_BYTES];
    const size_t bytes = m_bridge.TakePlayback(channel, block);
    if (bytes == 0) {
        return; // idle, delaying, or no such channel
    }
    CVardexAudio* audio = m_audio[channel].load(std::memory_order_acquire);
    if (audio == nullptr) {
        return;
    }
    audio->PutPcmData(block, static_cast<unsigned>(bytes), 1);
}
