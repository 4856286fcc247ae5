/*
 * Turns the console's selected row into that channel's audio object and forms per-channel settings
 * keys; a negative selection never reaches AudioSlot.
 */
#include "audio/AudioPanel.h"

#include "console/ConsoleDlg.h"

CVardexAudio* SelectedAudio(CConsoleDlg& console, int* channel) {
    const int selected = console.GetSelectedChannel("");
    if (channel != nullptr) {
        *channel = selected;
    }
    return selected < 0 ? nullptr : console.AudioSlot(selected);
}

std::string ChannelKey(const char* prefix, int channel) {
    return prefix + std::to_string(channel);
}
