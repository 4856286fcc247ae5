// The card's small pure pieces: ring cadences, gain bytes, caller-ID stamps, command rules.
#include "card/CommandRules.h"
#include "card/Gain.h"
#include "card/RingSchedule.h"
#include "card/Statuses.h"
#include "card/WallClock.h"

#include <vardex/vardex.h>

#include "CaseNames.h"
#include <gtest/gtest.h>

namespace {

using sim::RingCadence;
using sim::RingSchedule;

// Arguments alternate ring and pause in the order they sound, while the struct keeps the two in
// separate arrays: Cadence(400, 200, 400, 2000, 0, 0) gives ring {400, 400, 0} and pause {200,
// 2000, 0}.
RingCadence Cadence(uint16_t r1, uint16_t p1, uint16_t r2, uint16_t p2, uint16_t r3, uint16_t p3) {
    RingCadence c;
    c.ring = {r1, r2, r3};
    c.pause = {p1, p2, p3};
    return c;
}

// Times are in milliseconds from the start of ringing. `cycleMs` is the plain sum of the groups
// used, even where `quietUntilMs` stretches the first pause; cases that leave `quietUntilMs` out
// get 0, which lengthens nothing.
struct CadenceCase {
    const char* what;
    RingCadence cadence;
    uint64_t cycleMs;
    std::vector<uint64_t> ringing;    // instants that ring
    std::vector<uint64_t> silent;     // instants that do not
    std::vector<uint64_t> ringStarts; // 20 ms blocks (by start) in which a ring begins
    uint64_t quietUntilMs = 0;        // the ring after the first begins no sooner
};

class RingCadences : public ::testing::TestWithParam<CadenceCase> {};

// Only the groups they name; a first pause too short for caller ID is lengthened, and only it.
TEST_P(RingCadences, UseOnlyTheGroupsTheyName) {
    const CadenceCase& c = GetParam();
    const RingSchedule s(c.cadence, c.quietUntilMs);
    EXPECT_EQ(s.CycleMs(), c.cycleMs) << c.what;
    for (uint64_t t : c.ringing) {
        EXPECT_TRUE(s.RingingAt(t)) << c.what << " at " << t;
    }
    for (uint64_t t : c.silent) {
        EXPECT_FALSE(s.RingingAt(t)) << c.what << " at " << t;
    }
    std::vector<uint64_t> starts;
    // Two nominal cycles are scanned in adjoining 20 ms windows, so each start must be reported by
    // one window only. The limit does not grow with a lengthened pause: with a 3000 ms cycle and
    // quiet until 3900 the scan stops short of 6000, so the ring at 6900 is not listed.
    for (uint64_t t = 0; t < 2 * c.cycleMs; t += 20) {
        if (s.RingStartsIn(t, 20)) {
            starts.push_back(t);
        }
    }
    EXPECT_EQ(starts, c.ringStarts) << c.what;
}

// A later ring of 0 ends the cadence: in the second case the cycle is 1000 + 4000 = 5000, and the
// 700 ms group never sounds. With 400, 200, 400, 2000 and quiet until 1810, the second ring moves
// from 600 to 1810 and ends at 2210; its 2000 ms pause leads to 4210, and the next first pause is
// 200 again, so a ring follows at 4810. The start at 1810 falls in the block that begins at 1800.
INSTANTIATE_TEST_SUITE_P(Groups, RingCadences,
                         ::testing::Values(CadenceCase{"one group",
                                                       Cadence(1000, 4000, 0, 0, 0, 0),
                                                       5000,
                                                       {0, 999, 5000},
                                                       {1000, 4999},
                                                       {0, 5000}},
                                           CadenceCase{"second ring 0 ignores the third group",
                                                       Cadence(1000, 4000, 0, 500, 700, 700),
                                                       5000,
                                                       {0},
                                                       {1000, 2500, 6000},
                                                       {0, 5000}},
                                           CadenceCase{"two groups",
                                                       Cadence(400, 200, 400, 2000, 0, 900),
                                                       3000,
                                                       {0, 600, 999},
                                                       {400, 1000, 2999},
                                                       {0, 600, 3000, 3600}},
                                           CadenceCase{"three groups",
                                                       Cadence(200, 200, 200, 200, 600, 1800),
                                                       3200,
                                                       {0, 400, 800, 1399},
                                                       {200, 600, 1400},
                                                       {0, 400, 800, 3200, 3600, 4000}},
                                           CadenceCase{"odd milliseconds start within a block",
                                                       Cadence(30, 30, 0, 0, 0, 0),
                                                       60,
                                                       {0, 29, 60},
                                                       {30, 59},
                                                       {0, 60}},
                                           CadenceCase{"a first pause lengthened",
                                                       Cadence(2000, 1000, 0, 0, 0, 0),
                                                       3000,
                                                       {0, 1999, 3900, 5899, 6900},
                                                       {2000, 3000, 3899, 5900, 6899},
                                                       {0, 3900},
                                                       3900},
                                           CadenceCase{"two groups, the first pause lengthened",
                                                       Cadence(400, 200, 400, 2000, 0, 0),
                                                       3000,
                                                       {0, 399, 1810, 2209, 4210, 4810},
                                                       {400, 1809, 2210, 4209, 4610},
                                                       {0, 1800, 4200, 4800},
                                                       1810},
                                           CadenceCase{"a first pause long enough is kept",
                                                       Cadence(1000, 4000, 0, 0, 0, 0),
                                                       5000,
                                                       {0, 999, 5000},
                                                       {1000, 4999},
                                                       {0, 5000},
                                                       3000}),
                         probix::test::NameBy([](const CadenceCase& c) { return c.what; }));

TEST(RingCadenceBytes, AreLittleEndianInRingPauseOrder) {
    // 1000 is 0x03E8 and gives E8 03; 4000 is 0x0FA0 and gives A0 0F. The two bytes of 0x0102
    // differ, so a swap would show, and 0xFFFF as the last pause must land in the last two of the
    // twelve bytes.
    const RingCadence c = Cadence(1000, 4000, 0x0102, 0, 0, 0xFFFF);
    const auto bytes = sim::EncodeRingCadence(c);
    const std::array<uint8_t, 12> expected = {0xE8, 0x03, 0xA0, 0x0F, 0x02, 0x01,
                                              0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF};
    EXPECT_EQ(bytes, expected);
    // Decoding gets a bare pointer and no length, so the caller must have all twelve bytes there.
    const RingCadence back = sim::DecodeRingCadence(bytes.data());
    EXPECT_EQ(back.ring, c.ring);
    EXPECT_EQ(back.pause, c.pause);
    // A first ring of 0 makes the cadence unusable, although the second group would ring for 1000
    // ms.
    EXPECT_FALSE(sim::IsUsableCadence(Cadence(0, 4000, 1000, 1000, 0, 0)));
}

struct GainCase {
    uint8_t byte;
    double factor;
};

class GainBytes : public ::testing::TestWithParam<GainCase> {};

TEST_P(GainBytes, MapLevelsInDecibelsAroundFifty) {
    EXPECT_NEAR(sim::GainFactor(GetParam().byte), GetParam().factor, 0.01) << int(GetParam().byte);
}

// The factors fit 0.24 dB a step from 50: 75 is 25 steps or 6 dB, and 10^(6/20) = 1.995; 100 is
// +12 dB and 0 is -12 dB. Bytes 101 and 127 stay at the factor of 100, and a set top bit mutes
// whatever level the low seven bits hold.
INSTANTIATE_TEST_SUITE_P(
    Levels, GainBytes,
    ::testing::Values(GainCase{50, 1.0}, GainCase{100, 3.981}, GainCase{0, 0.251},
                      GainCase{75, 1.995}, GainCase{101, 3.981}, GainCase{127, 3.981},
                      GainCase{0x80, 0.0}, GainCase{0x80 | 50, 0.0}, GainCase{0xFF, 0.0}),
    probix::test::NameBy([](const GainCase& c) { return "byte " + std::to_string(c.byte); }));

TEST(GainApply, SaturatesAndLeavesZeroDecibelsExact) {
    int16_t s[4] = {30000, -30000, 1234, -1};
    // At +12 dB 30000 would become about 119430, which does not fit 16 bits, so it must stop at
    // the limit and not wrap round. 1234 becomes 4912.6 and is rounded to 4913; cutting the
    // fraction off would give 4912.
    sim::ApplyGain(s, 4, 100);
    EXPECT_EQ(s[0], 32767);
    EXPECT_EQ(s[1], -32768);
    EXPECT_EQ(s[2], 4913);
    int16_t t[2] = {1234, -1};
    sim::ApplyGain(t, 2, 50);
    EXPECT_EQ(t[0], 1234);
    EXPECT_EQ(t[1], -1);
    sim::ApplyGain(t, 2, 0x80 | 50);
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[1], 0);
}

TEST(CallerIdStamp, IsMonthDayHourMinuteWithLeadingZeros) {
    struct Case {
        int64_t seconds;
        const char* stamp;
    };
    // Seconds are read as UTC, with no local offset: the first case lies 32700 seconds into its
    // day, which is 09:05. The last is 23:59:59, where the seconds are dropped; rounding up would
    // give the first minute of January.
    for (Case c :
         {Case{1751533500, "07030905"}, Case{0, "01010000"}, Case{1767225599, "12312359"}}) {
        EXPECT_EQ(sim::StampMMDDhhmm(c.seconds), c.stamp) << c.seconds;
    }
}

TEST(CommandRules, ChannelTypeIsCheckedBeforeSizes) {
    const sim::Position fxs{'S', 2};
    // Wrong type and wrong size at once: the type is what the card reports.
    EXPECT_EQ(sim::CheckCommand(CMD_FXO_OFFHOOK, &fxs, nullptr, 5, nullptr, 0), sim::kCmdWrongType);
    // With no position there is no type to check, and that has a status of its own, though this
    // call offers no room for a reply either.
    EXPECT_EQ(sim::CheckCommand(CMD_GET_TONE, nullptr, nullptr, 0, nullptr, 0), sim::kCmdNoChannel);
    uint8_t reply = 0;
    EXPECT_EQ(sim::CheckCommand(CMD_GET_TONE, &fxs, nullptr, 0, &reply, 1), sim::kCmdOk);
    EXPECT_EQ(sim::CheckCommand(CMD_SEND_DTMF, &fxs, nullptr, 0, nullptr, 0), sim::kCmdOk)
        << "an empty digit string is sent with no request";
}

} // namespace
