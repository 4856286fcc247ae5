/*
 * Checks the audio panel's pure text and number helpers without a window or a card. Tables of
 * cases run through two parameterised suites: sample counts to the length and position labels, and
 * paths to the wave or not-wave answer. A plain test covers the slider value, which must fit an
 * int. The cases sit at the edges where a result changes, so a change in rounding, width or
 * comparison shows at once.
 */
#include "audio/core/AudioTexts.h"
#include "audio/core/AudioFileType.h"

#include <gtest/gtest.h>

#include "CaseNames.h"
#include <climits>
#include <cstdint>
#include <ostream>
#include <string>

namespace {

struct TimeCase {
    uint64_t samples;
    const char* length;
    const char* position;
};

// Google Test finds this by argument-dependent lookup, so it must stay in the namespace of
// TimeCase; without it a failing case would be printed as raw bytes.
void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.samples << " samples";
}

class TimeTexts : public ::testing::TestWithParam<TimeCase> {};

// At 8000 samples a second, with the part second dropped: 7999 is still 0:00, and 488000 / 8000 =
// 61 s reads 1:01. Minutes do not turn into hours, so 28800000 reads 60:00. The largest counts
// show that nothing is narrowed to 32 bits on the way.
TEST_P(TimeTexts, WholeSecondsAsMinutesAndSeconds) {
    const TimeCase& c = GetParam();
    EXPECT_EQ(LengthText(c.samples), c.length);
    EXPECT_EQ(PositionText(c.samples), c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, TimeTexts,
    ::testing::Values(
        TimeCase{0, "Len 0:00", "Pos 0:00"}, TimeCase{7999, "Len 0:00", "Pos 0:00"},
        TimeCase{8000, "Len 0:01", "Pos 0:01"}, TimeCase{479999, "Len 0:59", "Pos 0:59"},
        TimeCase{480000, "Len 1:00", "Pos 1:00"}, TimeCase{488000, "Len 1:01", "Pos 1:01"},
        // The two clips: 356 s of µ-law and 3,925,264 ADPCM samples.
        TimeCase{2849228, "Len 5:56", "Pos 5:56"}, TimeCase{3925264, "Len 8:10", "Pos 8:10"},
        TimeCase{28800000, "Len 60:00", "Pos 60:00"}, TimeCase{28799999, "Len 59:59", "Pos 59:59"},
        TimeCase{4294967295u, "Len 8947:50", "Pos 8947:50"},
        TimeCase{UINT64_MAX, "Len 38430716820228:13", "Pos 38430716820228:13"}),
    probix::test::PrintedName());

// Counts pass unchanged up to INT_MAX and stay there beyond it.
TEST(SliderValues, CountsUpToTheTrackBarsTop) {
    EXPECT_EQ(SliderValue(0), 0);
    EXPECT_EQ(SliderValue(2849228), 2849228);
    EXPECT_EQ(SliderValue(INT_MAX), INT_MAX);
    // The cast comes before the addition, as INT_MAX + 1 in int would overflow.
    EXPECT_EQ(SliderValue(static_cast<uint64_t>(INT_MAX) + 1), INT_MAX);
    // Narrowed to int without a limit, this count would typically come out as -1.
    EXPECT_EQ(SliderValue(4294967295u), INT_MAX);
}

struct TypeCase {
    const char* path;
    bool wave;
};

void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << '"' << c.path << '"';
}

class FileTypes : public ::testing::TestWithParam<TypeCase> {};

// The end of the path must be ".wav" in any mix of case. A path shorter than four characters is
// not a wave file, while ".wav" alone is one.
TEST_P(FileTypes, ByTheLastFourCharacters) {
    EXPECT_EQ(IsWavePath(GetParam().path), GetParam().wave);
}

// In the last path the hex escape ends at 'v', which is no hex digit, so the byte is 0xE1. With
// its top bit lost it would be 0x61, 'a', and the path would wrongly match.
INSTANTIATE_TEST_SUITE_P(
    Paths, FileTypes,
    ::testing::Values(TypeCase{"/tmp/a.wav", true}, TypeCase{"/tmp/a.WAV", true},
                      TypeCase{"/tmp/a.Wav", true}, TypeCase{"/tmp/a.wAv", true},
                      TypeCase{".wav", true}, TypeCase{"a.pcm.wav", true},
                      TypeCase{"/tmp/a.wave", false}, TypeCase{"/tmp/wave", false},
                      TypeCase{"/tmp/a.wav.pcm", false}, TypeCase{"/tmp/a.pcm", false},
                      TypeCase{"/tmp/a.wav ", false}, TypeCase{"/tmp/awav", false},
                      TypeCase{"/tmp/a_wav", false}, TypeCase{"wav", false}, TypeCase{".wa", false},
                      TypeCase{"W", false}, TypeCase{"", false},
                      // Bytes above 0x7F are not letters to upper-case.
                      TypeCase{"/tmp/a.w\xe1v", false}),
    probix::test::IndexedPrintedName());

} // namespace
