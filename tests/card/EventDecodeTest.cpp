#include "card/core/EventDecode.h"

#include <gtest/gtest.h>

#include "CaseNames.h"
#include <ostream>

namespace {

struct DecodeCase {
    uint32_t eventWord;
    uintptr_t argument;
    uint8_t type;
    uint16_t channel;
    uint8_t value;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << std::hex << "word 0x" << c.eventWord << ", argument 0x" << c.argument;
}

class EventDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(EventDecoding, TypeChannelAndValue) {
    const DecodeCase& c = GetParam();
    const ChannelEvent e = DecodeEvent(c.eventWord, c.argument);
    EXPECT_EQ(e.type, c.type);
    EXPECT_EQ(e.channel, c.channel);
    EXPECT_EQ(e.Value(), c.value);
    // Numbers start at 1, and the sum is an int, so channel 0xFFFF must give 65536 rather than
    // wrap to 0.
    EXPECT_EQ(e.Number(), c.channel + 1);
}

INSTANTIATE_TEST_SUITE_P(Words, EventDecoding,
                         ::testing::Values(DecodeCase{0x00050003, 1, LINE, 5, LINE_HANGUP},
                                           // Bits 8-15 are not part of the type.
                                           DecodeCase{0x0000FF0A, '5', RCVDTMF, 0, '5'},
                                           // Only the low 8 bits of a value count.
                                           DecodeCase{0x00000003, 0x0101, LINE, 0, LINE_HANGUP},
                                           DecodeCase{0x00EF000E, 0xFFFFFFC8u, WARNING, 239, 0xC8},
                                           DecodeCase{0xFFFF00FF, 0, 0xFF, 0xFFFF, 0}),
                         probix::test::PrintedName());

TEST(EventDecoding, ChannelSlotsEndAt240) {
    EXPECT_TRUE(DecodeEvent(MakeEventWord(LINE, 239), 0).HasChannelSlot());
    EXPECT_FALSE(DecodeEvent(MakeEventWord(LINE, 240), 0).HasChannelSlot());
    EXPECT_FALSE(DecodeEvent(MakeEventWord(LINE, 0xFFFF), 0).HasChannelSlot());
}

TEST(EventDecoding, OnlyPcmStaysOnTheCardThread) {
    // An int counter, since a uint8_t would wrap from 255 to 0 and never reach 256.
    for (int type = 0; type < 256; ++type) {
        EXPECT_EQ(IsRelayEvent(static_cast<uint8_t>(type)), type == PCM_IN || type == PCM_OUT)
            << "type " << type;
    }
}

} // namespace
