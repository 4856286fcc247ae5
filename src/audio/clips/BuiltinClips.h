// The two built-in clips, carried inside the executable: the generator's output
// (tools/clipgen) assembled in at build time, so no file is read at run time.
#pragma once

#include <cstdint>
#include <span>

// "Music 1", resource "PCM" 134: headerless G.711 mu-law.
std::span<const uint8_t> MusicPcmClip();
// "Music 2", resource "WAVE" 136: a RIFF WAVE of IMA ADPCM.
std::span<const uint8_t> MusicWaveClip();
