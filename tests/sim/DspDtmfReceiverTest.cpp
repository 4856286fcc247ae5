// The DTMF detector against ITU-T Q.23/Q.24's acceptance, over a grid of key presses made in
// the test: each tone's deviation, the twist, the level, white noise, the tone's and the pause's
// length, an interruption, and where the card's 160-sample blocks fall; each case µ-law coded as
// on the line. Whatever the case, a key press gives one digit or none, never two.
#include "dsp/Dtmf.h"
#include "dsp/G711.h"

#include "ToneSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kBlock = 160;
constexpr double kRowHz[4] = {697, 770, 852, 941};
constexpr double kColumnHz[4] = {1209, 1336, 1477, 1633};
const std::string kKeys = "123A456B789C*0#D";

// One key press: its tones' deviations from their frequencies (percent) and levels, how long
// it sounds, the silence after it, and an interruption in its middle.
struct Press {
    double lowOff = 0;
    double highOff = 0;
    double lowDbm0 = -10;
    double highDbm0 = -10;
    int onMs = 80;
    int pauseMs = 80;
    int gapMs = 0;
};

// A press with the weaker tone at `weakerDbm0` and the high group `twist` dB above the low.
Press Twisted(double twist, double weakerDbm0) {
    Press p;
    p.lowDbm0 = twist >= 0 ? weakerDbm0 : weakerDbm0 - twist;
    p.highDbm0 = p.lowDbm0 + twist;
    return p;
}

// `times` presses of the key after `lead` samples of silence, with white noise at noiseDbm0
// (none below -100) all through, µ-law coded; 200 ms of silence after.
std::vector<int16_t> Presses(char key, const Press& p, int times, int lead, double noiseDbm0 = -200,
                             uint32_t seed = 1) {
    const size_t at = kKeys.find(key);
    const double low = kRowHz[at / 4] * (1 + p.lowOff / 100);
    const double high = kColumnHz[at % 4] * (1 + p.highOff / 100);
    const double a = signaltest::PeakOf(p.lowDbm0);
    const double b = signaltest::PeakOf(p.highDbm0);
    std::vector<double> x(static_cast<size_t>(lead), 0.0);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> phase(0, 2 * M_PI);
    for (int t = 0; t < times; ++t) {
        const int on = p.onMs * 8;
        const int gapFrom = on / 2 - p.gapMs * 4;
        const int gapTo = on / 2 + p.gapMs * 4;
        const double pa = phase(random);
        const double pb = phase(random);
        for (int i = 0; i < on; ++i) {
            const bool gap = i >= gapFrom && i < gapTo;
            const double s = 2 * M_PI * i / 8000;
            x.push_back(gap ? 0 : a * std::sin(low * s + pa) + b * std::sin(high * s + pb));
        }
        x.insert(x.end(), static_cast<size_t>(p.pauseMs * 8), 0.0);
    }
    x.insert(x.end(), 1600, 0.0);
    std::normal_distribution<double> gauss(0, 1);
    const bool noisy = noiseDbm0 > -100;
    const double sigma = noisy ? signaltest::PeakOf(noiseDbm0) / std::sqrt(2.0) : 0;
    std::vector<int16_t> out(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        const double n = noisy ? sigma * gauss(random) : 0;
        const double v = std::clamp(std::round(x[i] + n), -32768.0, 32767.0);
        out[i] = sim::UlawToLinear(sim::LinearToUlaw(static_cast<int16_t>(v)));
    }
    return out;
}

std::string Heard(const std::vector<int16_t>& x) {
    return signaltest::DigitsHeard<sim::DtmfDetector>(x);
}

// Where the first press begins in its block.
constexpr int kLeads[] = {0, 23, 61, 97, 139};

struct Case {
    const char* what;
    Press press;
    bool accepted;
};

// Every key, at every lead, pressed twice: both presses read, once each, or neither.
void ExpectEveryKey(const Case& c, double noiseDbm0 = -200) {
    for (const char key : kKeys) {
        for (const int lead : kLeads) {
            const std::vector<int16_t> x =
                Presses(key, c.press, 2, lead, noiseDbm0, static_cast<uint32_t>(key + lead));
            EXPECT_EQ(Heard(x), c.accepted ? std::string(2, key) : "")
                << c.what << ", key " << key << ", lead " << lead << ", noise " << noiseDbm0;
        }
    }
}

Press Off(double low, double high) {
    Press p;
    p.lowOff = low;
    p.highOff = high;
    return p;
}

TEST(DtmfReceiver, EachToneIsAcceptedWithinOneAndAHalfPercentAndRefusedFromThreeAndAHalf) {
    const Case cases[] = {
        {"on frequency", Off(0, 0), true},
        {"both +1.5 %", Off(1.5, 1.5), true},
        {"both -1.5 %", Off(-1.5, -1.5), true},
        {"low +1.5 %, high -1.5 %", Off(1.5, -1.5), true},
        {"low -1.5 %, high +1.5 %", Off(-1.5, 1.5), true},
        {"low alone +1.5 %", Off(1.5, 0), true},
        {"low alone -1.5 %", Off(-1.5, 0), true},
        {"high alone +1.5 %", Off(0, 1.5), true},
        {"high alone -1.5 %", Off(0, -1.5), true},
        {"low alone +3.5 %", Off(3.5, 0), false},
        {"low alone -3.5 %", Off(-3.5, 0), false},
        {"high alone +3.5 %", Off(0, 3.5), false},
        {"high alone -3.5 %", Off(0, -3.5), false},
        {"low +3.5 %, high +1.5 %", Off(3.5, 1.5), false},
        {"low -3.5 %, high -1.5 %", Off(-3.5, -1.5), false},
        {"low +1.5 %, high +3.5 %", Off(1.5, 3.5), false},
        {"low -1.5 %, high -3.5 %", Off(-1.5, -3.5), false},
        {"both +3.5 %", Off(3.5, 3.5), false},
        {"both -3.5 %", Off(-3.5, -3.5), false},
        {"low alone -4 %", Off(-4, 0), false},
        {"high alone +4 %", Off(0, 4), false},
        {"low alone +5 %", Off(5, 0), false},
        {"high alone -5 %", Off(0, -5), false},
        {"both +7 %", Off(7, 7), false},
    };
    for (const Case& c : cases) {
        ExpectEveryKey(c);
    }
}

// The twist accepted up to 8 dB either way, with the tones at the edge of their frequency
// tolerance and the weaker one at the least level accepted; refused from 10 dB.
TEST(DtmfReceiver, TwistIsAcceptedToEightDecibelsEitherWayAndRefusedFromTen) {
    std::vector<Case> cases;
    for (const double twist : {-8.0, -6.0, -3.0, 3.0, 6.0, 8.0}) {
        for (const double weaker : {-40.0, -25.0, -11.0}) {
            Press p = Twisted(twist, weaker);
            cases.push_back({"twist", p, true});
            p.lowOff = 1.5;
            p.highOff = -1.5;
            cases.push_back({"twist, low +1.5 %, high -1.5 %", p, true});
            p.lowOff = -1.5;
            p.highOff = 1.5;
            cases.push_back({"twist, low -1.5 %, high +1.5 %", p, true});
        }
    }
    for (const double twist : {-12.0, -10.0, 10.0, 12.0}) {
        cases.push_back({"twist refused", Twisted(twist, -20), false});
        cases.push_back({"twist refused, loud", Twisted(twist, -12), false});
    }
    for (const Case& c : cases) {
        ExpectEveryKey(c);
    }
}

TEST(DtmfReceiver, EachToneIsAcceptedFromMinusThreeToMinusFortyDecibelsAndRefusedAtMinusFortyFive) {
    std::vector<Case> cases;
    for (const double level : {-3.0, -10.0, -20.0, -30.0, -38.0, -40.0}) {
        cases.push_back({"both tones at the level", Twisted(0, level), true});
    }
    Press onEdge = Twisted(0, -40);
    onEdge.lowOff = -1.5;
    onEdge.highOff = 1.5;
    cases.push_back({"-40 dBm0, 1.5 % off", onEdge, true});
    cases.push_back({"-45 dBm0", Twisted(0, -45), false});
    cases.push_back({"-50 dBm0", Twisted(0, -50), false});
    Press oneLow = Twisted(0, -10);
    oneLow.highDbm0 = -45;
    cases.push_back({"the high tone at -45 dBm0", oneLow, false});
    oneLow = Twisted(0, -45);
    oneLow.highDbm0 = -40;
    cases.push_back({"the low tone at -45 dBm0", oneLow, false});
    for (const Case& c : cases) {
        ExpectEveryKey(c);
    }
}

// White noise over the whole band, 20 and 15 dB below the weaker tone, with the twist and the
// deviations at their accepted limits: each press read, once.
TEST(DtmfReceiver, KeysAreReadOnceEachInNoise) {
    for (const double snr : {20.0, 15.0}) {
        for (const double twist : {-8.0, 0.0, 8.0}) {
            for (const double off : {-1.5, 1.5}) {
                Press p = Twisted(twist, -25);
                p.lowOff = off;
                p.highOff = -off;
                ExpectEveryKey({"in noise", p, true}, -25 - snr);
            }
        }
    }
}

// A tone of 40 ms with 40 ms pauses gives a digit each; one of 20 ms or less none; an
// interruption of 10 ms or less keeps one digit; wherever the blocks fall.
TEST(DtmfReceiver, DurationsPausesAndInterruptions) {
    struct Timing {
        const char* what;
        int onMs;
        int pauseMs;
        int gapMs;
        int heard; // digits of three presses
    };
    const Timing timings[] = {
        {"40 ms with 40 ms pauses", 40, 40, 0, 3},
        {"20 ms", 20, 40, 0, 0},
        {"15 ms", 15, 40, 0, 0},
        {"10 ms", 10, 10, 0, 0},
        {"80 ms, 10 ms gap", 80, 80, 10, 3},
        {"120 ms, 5 ms gap", 120, 40, 5, 3},
    };
    for (const Timing& t : timings) {
        for (const double off : {-1.5, 0.0, 1.5}) {
            Press p = Twisted(off == 0 ? 0 : 8 * off / 1.5, -20);
            p.lowOff = off;
            p.highOff = -off;
            p.onMs = t.onMs;
            p.pauseMs = t.pauseMs;
            p.gapMs = t.gapMs;
            for (const char key : kKeys) {
                for (int lead = 0; lead < kBlock; lead += 10) {
                    EXPECT_EQ(Heard(Presses(key, p, 3, lead)), std::string(t.heard, key))
                        << t.what << ", key " << key << ", " << off << " %, lead " << lead;
                }
            }
        }
    }
}

// Between what is accepted and what is refused (a tone 2.5 % off, a twist of 9 dB, -40.5
// dBm0, 40 ms pauses in noise) either may happen, but a key press is still never read twice.
TEST(DtmfReceiver, AKeyPressIsNeverReadTwice) {
    std::vector<Press> presses;
    for (const double off : {-2.5, 2.5}) {
        presses.push_back(Off(off, 0));
        presses.push_back(Off(0, off));
    }
    for (const double twist : {-9.0, 9.0}) {
        presses.push_back(Twisted(twist, -20));
    }
    presses.push_back(Twisted(0, -40.5));
    Press held = Off(1.5, -1.5);
    held.onMs = 400;
    held.pauseMs = 40;
    presses.push_back(held);
    for (const Press& p : presses) {
        for (const double noiseDbm0 : {-200.0, -32.0}) {
            for (const char key : kKeys) {
                for (const int lead : kLeads) {
                    const std::string heard =
                        Heard(Presses(key, p, 3, lead, noiseDbm0, static_cast<uint32_t>(lead)));
                    EXPECT_LE(heard.size(), 3u) << key << " lead " << lead;
                    EXPECT_EQ(heard.find_first_not_of(key), std::string::npos)
                        << heard << ", key " << key << ", lead " << lead;
                }
            }
        }
    }
}

} // namespace
