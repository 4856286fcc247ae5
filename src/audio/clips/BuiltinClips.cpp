/*
 * Wraps the assembled clips in spans that copy nothing; each size is its own symbol because an
 * array declared without a bound has no sizeof.
 */
#include "audio/clips/BuiltinClips.h"

// Defined in BuiltinClips.S.
extern "C" {
extern const uint8_t probix_music_pcm[];
extern const uint32_t probix_music_pcm_size;
extern const uint8_t probix_music_wave[];
extern const uint32_t probix_music_wave_size;
}

std::span<const uint8_t> MusicPcmClip() {
    return {probix_music_pcm, probix_music_pcm_size};
}

std::span<const uint8_t> MusicWaveClip() {
    return {probix_music_wave, probix_music_wave_size};
}
