/*
 * Turns sample counts into the panel's time labels and slider positions. Whole-number division
 * drops part seconds: 725999 samples are 90 seconds, shown as "1:30".
 */
#include "audio/core/AudioTexts.h"

#include <climits>
#include <cstdio>

namespace {

std::string TimeText(const char* prefix, uint64_t samples) {
    const uint64_t seconds = samples / SAMPLES_PER_SECOND;
    char text[48];
    std::snprintf(text, sizeof text, "%s %llu:%02u", prefix,
                  static_cast<unsigned long long>(seconds / 60),
                  static_cast<unsigned>(seconds % 60));
    return text;
}

} // namespace

std::string LengthText(uint64_t samples) {
    return TimeText("Len", samples);
}

std::string PositionText(uint64_t samples) {
    return TimeText("Pos", samples);
}

int SliderValue(uint64_t samples) {
    // Compared as 64-bit values before narrowing, so the cast only sees counts that fit an int.
    return samples > static_cast<uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(samples);
}
