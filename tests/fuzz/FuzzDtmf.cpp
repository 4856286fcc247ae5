// The simulated card's DTMF detector on any samples: its shortcuts change nothing it reports.
// Digital silence skipped at rest (fed as it comes, and in runs as a channel at rest hands it)
// against the receiver fed every sample; a far end that takes its partner's frames against one
// alone, its partner hearing the same samples but for some chunks, and reset now and then.
// The first byte chooses the chunk size and how the rest is read (µ-law bytes, whose 0xFF is
// silence, or 16-bit samples).
#include "dsp/Dtmf.h"
#include "dsp/DtmfReceiver.h"
#include "dsp/G711.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Digits, and the chunk each came in.
struct Heard {
    std::string digits;
    std::vector<int> chunks;
    int at = 0;
    void Add(char c) {
        digits.push_back(c);
        chunks.push_back(at);
    }
    bool operator==(const Heard& o) const { return digits == o.digits && chunks == o.chunks; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    static constexpr int kChunks[] = {160, 40, 37, 1, 161, 80, 320, 7};
    const int chunk = kChunks[data[0] & 7];
    const bool linear = (data[0] & 8) != 0;
    const int partnerEvery = 1 + ((data[0] >> 4) & 7); // the partner hears other samples then
    ++data;
    --size;
    std::vector<int16_t> x;
    if (linear) {
        for (size_t i = 0; i + 1 < size; i += 2) {
            x.push_back(static_cast<int16_t>(data[i] | (data[i + 1] << 8)));
        }
    } else {
        for (size_t i = 0; i < size; ++i) {
            x.push_back(sim::UlawToLinear(data[i]));
        }
    }
    if (x.empty()) {
        return 0;
    }
    // Repeated so that a key's tones in the input last long enough to be one.
    while (x.size() < 4000) {
        x.insert(x.end(), x.begin(), x.end());
    }
    x.resize(x.size() + 1600, 0); // a pause to end the last key

    Heard plain, skipping, inRuns, sharing, alone;
    sim::DtmfReceiver receiver;
    sim::DtmfDetector detector, runs, partner, shared, single;
    shared.ShareFramesWith(partner);
    receiver.onDigit = [&](char c) { plain.Add(c); };
    detector.onDigit = [&](char c) { skipping.Add(c); };
    runs.onDigit = [&](char c) { inRuns.Add(c); };
    shared.onDigit = [&](char c) { sharing.Add(c); };
    single.onDigit = [&](char c) { alone.Add(c); };
    const std::vector<int16_t> zeros(static_cast<size_t>(chunk), 0);
    int64_t silentRun = 0;
    const int chunks = static_cast<int>(x.size() / static_cast<size_t>(chunk));
    for (int k = 0; k < chunks; ++k) {
        plain.at = skipping.at = inRuns.at = sharing.at = alone.at = k;
        const int16_t* part = x.data() + static_cast<size_t>(k) * static_cast<size_t>(chunk);
        receiver.Feed(part, chunk);
        detector.Feed(part, chunk);
        if (std::all_of(part, part + chunk, [](int16_t s) { return s == 0; })) {
            ++silentRun;
        } else {
            runs.FeedSilence(silentRun, chunk);
            silentRun = 0;
            runs.Feed(part, chunk);
        }
        if (k % (4 * partnerEvery) == partnerEvery) {
            partner.Reset();
        }
        partner.Feed(k % partnerEvery == 0 ? zeros.data() : part, chunk);
        shared.Feed(part, chunk);
        single.Feed(part, chunk);
    }
    runs.FeedSilence(silentRun, chunk);
    // A run handed over late may report a key's last frames late: the same digits all the same.
    if (!(skipping == plain) || inRuns.digits != plain.digits || !(sharing == alone) ||
        !(alone == plain)) {
        std::abort();
    }
    return 0;
}
