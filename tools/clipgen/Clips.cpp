/*
 * Chains the stages for each clip: a tune is arranged into notes, rendered to 16-bit samples, and
 * those samples are coded through libsndfile.
 */
#include "Clips.h"

#include "Arrange.h"
#include "ImaWave.h"
#include "SndfileMemory.h"
#include "Synth.h"
#include "Tunes.h"

#include <sndfile.h>

namespace clipgen {

namespace {

// Repeats chosen for a tempo near 105 and 95 beats a minute.
constexpr Arrangement kMusic1{13, kMusic1Samples};
constexpr Arrangement kMusic2{12, kMusic2Samples};

} // namespace

std::vector<int16_t> Music1Source() {
    // One constant gives both the arranged and the rendered length, so they can't drift apart.
    return Render(Arrange(WaltzInC(), kMusic1), kMusic1.samples);
}

std::vector<int16_t> Music2Source() {
    return Render(Arrange(SongInAMinor(), kMusic2), kMusic2.samples);
}

std::vector<uint8_t> Music1Pcm(const std::vector<int16_t>& source) {
    return EncodeWithSndfile(source, SF_FORMAT_RAW | SF_FORMAT_ULAW);
}

std::vector<uint8_t> Music2Wave(const std::vector<int16_t>& source) {
    const std::vector<uint8_t> padded =
        EncodeWithSndfile(source, SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM);
    // source.size() is the true sample count, which the padded block hides.
    return ImaWaveWithShortLastBlock(padded, static_cast<uint32_t>(source.size()));
}

} // namespace clipgen
