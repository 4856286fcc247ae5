// DTMF sending (spandsp's generator's tones) and detection (our own receiver) for the simulated
// card, telephones and lines.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace sim {

class DtmfReceiver;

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

// The card's and the far ends' DTMF receiver (DtmfReceiver), with what a channel needs around
// it: digital silence at rest costs nothing, and a detector that hears what another has just
// heard takes its frames.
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
    // At rest: more digital silence cannot change what it reports.
    bool Resting() const;
    void Reset();
    // This detector often hears exactly what `partner` has heard just before (the speaker row
    // and the far end of an ideal line): it then takes the partner's frames instead of working
    // them out again. The partner must outlive it.
    void ShareFramesWith(DtmfDetector& partner);

    // Once per detected digit: '0'-'9', '*', '#', 'A'-'D'.
    std::function<void(char)> onDigit;

    // Feed calls, by every detector of the process, that were heard rather than passed over as
    // silence at rest: what the speed benchmark weighs against one dtmf_rx call each.
    static uint64_t CallsHeard();
    // Of those, the ones that took a partner's frames (ShareFramesWith).
    static uint64_t CallsShared();

private:
    std::unique_ptr<DtmfReceiver> m_receiver;
    const DtmfReceiver* m_partner = nullptr;
};

} // namespace sim
