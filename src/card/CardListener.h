// What the card link hands on to whoever bridges channels: the relay's two events on the
// card's thread, and on the window's thread a telephone's hang-up, its digits and the end
// of the card.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CCardListener {
public:
    // Card's thread: no control, no table cell, no log line and no allocation.
    virtual void OnCapturedBlock(int channel, const uint8_t* block) = 0;
    virtual void OnPlaybackDue(int channel) = 0;
    // Window's thread.
    virtual void OnTelephoneHangup(int channel) = 0;
    // A digit went on the end of the row's Receive DTMF cell, which held before characters;
    // stamp tells the cell from one set or made since. Called inside the cell's edit.
    virtual void OnDigitCell(int channel, const std::string& cell, size_t before,
                             uint64_t stamp) = 0;
    // After the edit: the row's digits may now dial another channel.
    virtual void OnDialed(int channel) = 0;
    // The card closed or the window went: its channels come back idle.
    virtual void OnCardGone() = 0;

protected:
    ~CCardListener() = default;
};
