// DTMF sending and detection for the simulated telephones and lines (spandsp underneath).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace sim {

// Each digit is 80 ms of tone followed by 80 ms of silence.
class DtmfSender {
public:
    DtmfSender();
    ~DtmfSender();
    DtmfSender(const DtmfSender&) = delete;
    DtmfSender& operator=(const DtmfSender&) = delete;

    // Digits other than 0-9 * # A-D (either case) are skipped.
    void Queue(const std::string& digits);
    // Adds the tones into out, saturating.
    void Generate(int16_t* out, int n);
    bool Idle() const;
    void Reset();
    // Per-tone level of the low group in dBm0, and the high group's level above it (a keypad's
    // twist); kept across Reset.
    void SetLevel(int lowGroupDbm0, int twistDb);
    static constexpr int kDefaultLevelDbm0 = -10;

    // Once per digit, when its tone has gone out.
    std::function<void(char)> onDigitSent;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

class DtmfDetector {
public:
    DtmfDetector();
    ~DtmfDetector();
    DtmfDetector(const DtmfDetector&) = delete;
    DtmfDetector& operator=(const DtmfDetector&) = delete;

    void Feed(const int16_t* in, int n);
    // What `blocks` calls of Feed with n samples of digital silence would do; at rest, at the
    // cost of one.
    void FeedSilence(int64_t blocks, int n);
    // At rest, with digital silence fed since: more of it cannot change what it reports.
    bool Resting() const { return m_skipped > 0; }
    void Reset();
    // The card's own acceptance (ITU-T Q.24 as spandsp's receiver checks it), widened to a twist
    // of 8 dB either way so that a keypad's louder high group is heard, and no digit below
    // -40 dBm0 per tone. Kept across Reset; the far ends keep spandsp's defaults.
    void UseCardAcceptance();

    // Once per detected digit: '0'-'9', '*', '#', 'A'-'D'.
    std::function<void(char)> onDigit;

    // Feed calls, by every detector of the process, that were heard rather than passed over as
    // silence at rest: what the speed benchmark weighs against one dtmf_rx call each.
    static uint64_t CallsHeard();

private:
    // Applies the silence skipped so far to the library's state.
    void CatchUp();

    struct State;
    std::unique_ptr<State> m_state;
    // Samples of digital silence skipped while at rest and not yet applied to the library's
    // state, and its tone duration when they began: kept here, beside its owner, so that a
    // quiet channel leaves the library's state untouched block after block.
    int64_t m_skipped = 0;
    int64_t m_durationAtRest = 0;
};

} // namespace sim
