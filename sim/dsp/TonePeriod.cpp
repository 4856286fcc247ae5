/*
 * Makes one period of a tone with spandsp and shares it between callers through a cache keyed by
 * frequencies and levels. The cache holds weak pointers, so a period lives as long as some caller
 * keeps it and is made again after that.
 */
#include "dsp/TonePeriod.h"

#include "dsp/SpanDsp.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <numeric>

namespace sim {

namespace {

constexpr int kRate = 8000;

// What spandsp's descriptor takes: a modulated tone as a negative second frequency with its
// depth in percent.
using Key = std::array<int, 4>;

Key KeyOf(const ToneDef& tone) {
    const bool modulated = tone.modulationHz > 0;
    // The cadence is left out, so tones that differ only in cadence share one period.
    return {tone.freq1, tone.level1Dbm0, modulated ? -tone.modulationHz : tone.freq2,
            modulated ? tone.modulationDepth : tone.level2Dbm0};
}

int PeriodOfFrequency(int hz) {
    // 0 Hz gives 1, since gcd(0, 8000) is 8000, and so leaves the lcm of a single tone unchanged.
    return kRate / std::gcd(hz, kRate);
}

std::shared_ptr<const TonePeriod> Make(const Key& key, int length) {
    auto period = std::make_shared<TonePeriod>();
    period->length = length;
    period->samples.resize(static_cast<size_t>(length + TonePeriod::kRun));
    tone_gen_descriptor_t desc;
    // The 1000 ms on step is 8000 samples, the longest a period can be, so no pause falls inside
    // it.
    tone_gen_descriptor_init(&desc, key[0], key[1], key[2], key[3], 1000, 0, 0, 0, 1);
    tone_gen_state_t gen;
    tone_gen_init(&gen, &desc);
    tone_gen(&gen, period->samples.data(), length);
    // The run past the end is the period's start again, exactly.
    for (int i = length; i < length + TonePeriod::kRun; ++i) {
        period->samples[static_cast<size_t>(i)] = period->samples[static_cast<size_t>(i % length)];
    }
    return period;
}

} // namespace

int TonePeriodSamples(const ToneDef& tone) {
    const int second = tone.modulationHz > 0 ? tone.modulationHz : tone.freq2;
    // 350 Hz repeats after 160 samples and 440 Hz after 200, so together after 800.
    return std::lcm(PeriodOfFrequency(tone.freq1), PeriodOfFrequency(second));
}

std::shared_ptr<const TonePeriod> TonePeriodOf(const ToneDef& tone) {
    static std::mutex mutex;
    static std::map<Key, std::weak_ptr<const TonePeriod>> cache;
    const Key key = KeyOf(tone);
    const std::lock_guard lock(mutex);
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    // A new key gets an empty pointer here, whose lock() is null. The mutex is held through Make,
    // so two threads cannot both make the same period.
    std::weak_ptr<const TonePeriod>& slot = cache[key];
    std::shared_ptr<const TonePeriod> period = slot.lock();
    if (period == nullptr) {
        period = Make(key, TonePeriodSamples(tone));
        slot = period;
    }
    return period;
}

} // namespace sim
