#include "dsp/FileDigits.h"

#include "dsp/AudioFile.h"
#include "dsp/Dtmf.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

namespace sim {

namespace {

bool EndsWithWav(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return tail == ".wav";
}

} // namespace

bool DetectFileDigits(const std::string& path, std::string* digits, std::string* error) {
    std::vector<int16_t> samples;
    // By the name, as a player would read it: a ".wav" that is not a WAV is not read, and a
    // WAV under another name is taken for mu-law bytes (its digits are then lost).
    const bool wave = EndsWithWav(path);
    if (!(wave ? LoadAudioFile8k(path, &samples, error) : LoadUlawFile(path, &samples, error))) {
        return false;
    }
    DtmfDetector detector;
    std::string found;
    detector.onDigit = [&found](char digit) { found += digit; };
    // Blocks of the card's size, and a block of silence after, so a digit at the very end is
    // reported as the card would report it.
    constexpr size_t kBlock = 160;
    for (size_t at = 0; at < samples.size(); at += kBlock) {
        const size_t n = std::min(kBlock, samples.size() - at);
        detector.Feed(samples.data() + at, static_cast<int>(n));
    }
    const std::vector<int16_t> silence(8 * kBlock, 0);
    detector.Feed(silence.data(), static_cast<int>(silence.size()));
    *digits = found;
    return true;
}

} // namespace sim
