// The level of a signal over its last second (50 blocks of 20 ms), in dBm0 as the card's
// generators set it: a sine at 0 dBm0 peaks 3.14 dB below full scale.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sim {

class LevelMeter {
public:
    static constexpr double kSilenceDbm0 = -100.0;
    static constexpr size_t kBlocks = 50;

    // One block; the oldest of the last kBlocks goes.
    void Feed(const int16_t* samples, int n);
    // What `blocks` calls of Feed with n samples of digital silence would do, at the cost of one.
    void FeedSilence(uint64_t blocks, int n);
    // Mean power over the last kBlocks blocks, blocks not yet fed counting as silence;
    // kSilenceDbm0 for silence and for anything quieter.
    double LevelDbm0() const;
    void Reset();

private:
    void WriteSilentBlocks();

    // First, so that a silent block touches one cache line: blocks of digital silence (each
    // m_silentLength samples) fed since the ring was last written; they follow the block
    // before m_next.
    uint64_t m_silentBlocks = 0;
    int m_silentLength = 0;
    size_t m_next = 0;
    std::array<double, kBlocks> m_energy{}; // sum of squares per block
    std::array<int, kBlocks> m_samples{};
};

// The level in dBm0 of a mean square power of 16-bit samples; kSilenceDbm0 at or below it.
double MeanPowerDbm0(double meanSquare);

} // namespace sim
