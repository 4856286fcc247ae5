#include "audio/AudioArgs.h"
#include "audio/AudioPanel.h"
#include "card/CardLink.h"

CAudioPanel::CAudioPanel(CDialog& window, CCardLink& card, CSliderCtrl& position)
    : m_window(window), m_card(card), m_position(position) {}

CVardexAudio* CAudioPanel::SelectedAudio(int* channel) {
    const int selected = m_card.GetSelectedChannel("");
    if (channel != nullptr) {
        *channel = selected;
    }
    return selected < 0 ? nullptr : m_card.AudioSlot(selected);
}

std::string ChannelKey(const char* prefix, int channel) {
    return prefix + std::to_string(channel);
}
