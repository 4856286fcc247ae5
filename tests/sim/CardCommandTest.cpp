// Commands: which channel types take which codes, the request and reply sizes, the
// settings every open starts from, and what a refused command leaves behind.
#include "CardProbe.h"
#include "card/Card.h"

#include "CaseNames.h"
#include <algorithm>

namespace {

using cardtest::CardFixture;

// Channels of the default card: 0-3 FXS, 4-6 FXO, 7 empty, 8 past the end.
constexpr int kFxs = 0;
constexpr int kFxo = 4;
constexpr int kEmpty = 7;
constexpr int kPastEnd = 8;

// One command code with the status each channel type must give: 0 where the command is taken, 3
// where the code exists but belongs to the other type, 1 where the code is unknown. requestLength
// and reply describe a well-formed call, so the status turns on the channel and not on a size
// error.
struct TypeCase {
    uint8_t code;
    size_t requestLength;
    bool reply;
    uint32_t onFxs;
    uint32_t onFxo;
};

class CommandTypes : public CardFixture, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(CommandTypes, GoOnlyToTheTypesTheirTableNames) {
    const TypeCase c = GetParam();
    OpenClean();
    auto send = [&](int channel) {
        std::vector<uint8_t> request(c.requestLength, 0);
        // An all-zero request passes for the other codes, but a cadence with a first ring of 0 is
        // refused with status 6, which would hide the type check. The duration is 16 bits, low
        // byte first: 0xE8, 0x03 is 0x03E8, or 1000.
        if (c.code == CMD_SET_RING_CADENCE) {
            request[0] = 0xE8; // a 1000 ms first ring
            request[1] = 0x03;
        }
        uint8_t reply = 0xEE;
        // Pointers and lengths agree here: an empty request goes as null with 0, and a reply
        // buffer is passed just for the reading codes. Any mismatch would give status 4 instead of
        // the status under test.
        return QV_DeviceIoControl(
            c.code, static_cast<uint16_t>(channel), request.empty() ? nullptr : request.data(),
            static_cast<uint32_t>(request.size()), c.reply ? &reply : nullptr, c.reply ? 1 : 0);
    };
    EXPECT_EQ(send(kFxs), c.onFxs);
    EXPECT_EQ(send(kFxo), c.onFxo);
    // The code is judged before the channel. A known code sent to position 7 or 8 gives 2, while
    // 0x84 gives 1 there just as it does on a real channel.
    const uint32_t nowhere = c.onFxs == 1 ? 1u : 2u; // an unknown code is unknown anywhere
    EXPECT_EQ(send(kEmpty), nowhere);
    EXPECT_EQ(send(kPastEnd), nowhere);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CommandTypes,
    ::testing::Values(
        TypeCase{CMD_FXO_HANGUP, 0, false, 3, 0}, TypeCase{CMD_FXO_OFFHOOK, 0, false, 3, 0},
        TypeCase{CMD_FXO_FLASH, 0, false, 3, 0}, TypeCase{CMD_SET_RING_CADENCE, 12, false, 0, 3},
        TypeCase{CMD_STOP_RING, 0, false, 0, 3}, TypeCase{CMD_START_RING, 137, false, 0, 3},
        TypeCase{CMD_SEND_DTMF, 3, false, 0, 0}, TypeCase{CMD_GET_TONE, 0, true, 0, 3},
        TypeCase{CMD_SET_TONE, 1, false, 0, 0}, TypeCase{CMD_GET_MIC_GAIN, 0, true, 0, 0},
        TypeCase{CMD_SET_MIC_GAIN, 1, false, 0, 0}, TypeCase{CMD_GET_SPK_GAIN, 0, true, 0, 0},
        TypeCase{CMD_SET_SPK_GAIN, 1, false, 0, 0}, TypeCase{CMD_GET_ECHO_CANCEL, 0, true, 0, 0},
        TypeCase{CMD_SET_ECHO_CANCEL, 1, false, 0, 0}, TypeCase{CMD_GET_DTMF_DETECT, 0, true, 0, 0},
        TypeCase{CMD_SET_DTMF_DETECT, 1, false, 0, 0}, TypeCase{0x00, 0, false, 1, 1},
        TypeCase{0x84, 0, false, 1, 1}, TypeCase{0xA5, 1, false, 1, 1}),
    probix::test::NameBy([](const TypeCase& c) { return "code " + std::to_string(c.code); }));

// A call whose sizes or pointers don't fit its code. nullRequest is separate from requestLength so
// that a null pointer can be paired with a non-zero length.
struct LengthCase {
    const char* what;
    uint8_t code;
    uint32_t requestLength;
    bool nullRequest;
    uint32_t replyLength;
};

class CommandLengths : public CardFixture, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(CommandLengths, WrongSizesFailAndChangeNothing) {
    const LengthCase c = GetParam();
    OpenClean();
    // The buffer is larger than the longest length claimed below, 257, so a card that did read the
    // whole request would stay inside it. The fill of 5 differs from the default gain of 50, so a
    // wrongly accepted gain shows up in the read-back.
    std::vector<uint8_t> request(300, 0x05);
    uint8_t reply[2] = {0xEE, 0xEE};
    const uint32_t status =
        QV_DeviceIoControl(c.code, kFxs, c.nullRequest ? nullptr : request.data(), c.requestLength,
                           c.replyLength > 0 ? reply : nullptr, c.replyLength);
    // Size is checked before value: the "set with a reply" case sends tone 5, which alone would be
    // refused with 6, yet must give 4 here.
    EXPECT_EQ(status, 4u) << c.what;
    EXPECT_EQ(reply[0], 0xEE) << "no reply written on failure";
    // Each variable starts at a value other than the one expected, so a read that reports success
    // without writing its reply fails the checks below.
    uint8_t gain = 0, tone = 0xEE;
    ASSERT_EQ(Read(CMD_GET_MIC_GAIN, kFxs, &gain), 0u);
    ASSERT_EQ(Read(CMD_GET_TONE, kFxs, &tone), 0u);
    EXPECT_EQ(gain, 50);
    EXPECT_EQ(tone, 0);
    EXPECT_EQ(bench->phones->GetPhoneState(kFxs), vardex::PhoneState::Idle);
    // Digits are reported through events that arrive during Advance, so the check for SNDDTMF
    // means nothing until time has run. 400 ms is 20 blocks.
    bench->card->Advance(400);
    EXPECT_TRUE(probe.OfType(SNDDTMF).empty());
}

// Several cases sit right beside the accepted size: 136 and 138 around the ring record's 137, 11
// under the cadence's 12, and 257 over the digit limit of 256.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CommandLengths,
    ::testing::Values(LengthCase{"gain of 2 bytes", CMD_SET_MIC_GAIN, 2, false, 0},
                      LengthCase{"gain of 0 bytes", CMD_SET_MIC_GAIN, 0, false, 0},
                      LengthCase{"tone with a null request", CMD_SET_TONE, 1, true, 0},
                      LengthCase{"read with a request", CMD_GET_MIC_GAIN, 1, false, 1},
                      LengthCase{"read without reply", CMD_GET_TONE, 0, false, 0},
                      LengthCase{"read with 2-byte reply", CMD_GET_TONE, 0, false, 2},
                      LengthCase{"set with a reply", CMD_SET_TONE, 1, false, 1},
                      LengthCase{"ring record short", CMD_START_RING, 136, false, 0},
                      LengthCase{"ring record long", CMD_START_RING, 138, false, 0},
                      LengthCase{"cadence of 11", CMD_SET_RING_CADENCE, 11, false, 0},
                      LengthCase{"digits past 256", CMD_SEND_DTMF, 257, false, 0},
                      LengthCase{"digits, null request", CMD_SEND_DTMF, 2, true, 0}),
    probix::test::NameBy([](const LengthCase& c) { return c.what; }));

// The first round checks a fresh open, then changes the settings and reopens; the second round
// finds out whether any change survived. The tone is read on the FXS channel alone because
// CMD_GET_TONE gives 3 on FXO, although setting it is allowed on both.
TEST_F(CardFixture, EveryOpenStartsFromTheDefaultSettings) {
    ASSERT_EQ(Open(), 0u);
    for (int round = 0; round < 2; ++round) {
        uint8_t tone = 0xEE;
        EXPECT_EQ(Read(CMD_GET_TONE, kFxs, &tone), 0u);
        EXPECT_EQ(tone, 0) << "no tone at open";
        for (int ch : {kFxs, kFxo}) {
            struct Read1 {
                uint8_t code;
                uint8_t expected;
            };
            for (Read1 r : {Read1{CMD_GET_MIC_GAIN, 50}, Read1{CMD_GET_SPK_GAIN, 50},
                            Read1{CMD_GET_ECHO_CANCEL, 0}, Read1{CMD_GET_DTMF_DETECT, 0x10}}) {
                uint8_t reply = 0xEE;
                EXPECT_EQ(Read(r.code, ch, &reply), 0u);
                EXPECT_EQ(reply, r.expected) << "code " << int(r.code) << " channel " << ch;
            }
            // Each value sent differs from its default, for instance 0x01 against 0x10 for DTMF
            // detection, so a setting carried over to the next open can't pass for a default.
            EXPECT_EQ(Send(CMD_SET_MIC_GAIN, ch, {0x85}), 0u);
            EXPECT_EQ(Send(CMD_SET_SPK_GAIN, ch, {0x07}), 0u);
            EXPECT_EQ(Send(CMD_SET_ECHO_CANCEL, ch, {1}), 0u);
            EXPECT_EQ(Send(CMD_SET_DTMF_DETECT, ch, {0x01}), 0u);
            EXPECT_EQ(Send(CMD_SET_TONE, ch, {2}), 0u);
        }
        ASSERT_EQ(QV_DeviceIoClose(), 0u);
        ASSERT_EQ(Open(), 0u);
    }
}

// A value sent with one code and the value its reading code must then give; the two differ where
// the card normalises what it stores.
struct ReadBack {
    uint8_t setCode;
    uint8_t getCode;
    uint8_t sent;
    uint8_t replied;
};

class CommandReadBack : public CardFixture, public ::testing::WithParamInterface<ReadBack> {};

TEST_P(CommandReadBack, ReadsGiveTheCurrentSetting) {
    const ReadBack c = GetParam();
    OpenClean();
    ASSERT_EQ(Send(c.setCode, kFxs, {c.sent}), 0u);
    uint8_t reply = 0xEE;
    ASSERT_EQ(Read(c.getCode, kFxs, &reply), 0u);
    EXPECT_EQ(reply, c.replied);
}

// Gains come back as sent, mute bit included: 0x85 is mute with gain 5. Echo cancellation is
// reduced to 0 or 1, so 2 reads as 1, and DTMF detection keeps bits 0 and 4, so 0xFF reads as
// 0x11.
INSTANTIATE_TEST_SUITE_P(
    Settings, CommandReadBack,
    ::testing::Values(ReadBack{CMD_SET_MIC_GAIN, CMD_GET_MIC_GAIN, 0x85, 0x85},
                      ReadBack{CMD_SET_MIC_GAIN, CMD_GET_MIC_GAIN, 100, 100},
                      ReadBack{CMD_SET_SPK_GAIN, CMD_GET_SPK_GAIN, 0x80, 0x80},
                      ReadBack{CMD_SET_SPK_GAIN, CMD_GET_SPK_GAIN, 0, 0},
                      ReadBack{CMD_SET_ECHO_CANCEL, CMD_GET_ECHO_CANCEL, 1, 1},
                      ReadBack{CMD_SET_ECHO_CANCEL, CMD_GET_ECHO_CANCEL, 2, 1},
                      ReadBack{CMD_SET_DTMF_DETECT, CMD_GET_DTMF_DETECT, 0x11, 0x11},
                      ReadBack{CMD_SET_DTMF_DETECT, CMD_GET_DTMF_DETECT, 0xFF, 0x11},
                      ReadBack{CMD_SET_DTMF_DETECT, CMD_GET_DTMF_DETECT, 0x00, 0x00},
                      ReadBack{CMD_SET_TONE, CMD_GET_TONE, 4, 4},
                      ReadBack{CMD_SET_TONE, CMD_GET_TONE, 0, 0}),
    probix::test::NameBy([](const ReadBack& c) {
        return std::to_string(c.setCode) + " sent " + std::to_string(c.sent);
    }));

TEST_F(CardFixture, BadValuesAreRefusedAndKeepTheSetting) {
    OpenClean();
    // A non-default tone is set first, so that keeping the setting can be told from falling back
    // to 0. Tone 4 is the highest value accepted in these tests; 5 gives status 6.
    ASSERT_EQ(Send(CMD_SET_TONE, kFxs, {3}), 0u);
    EXPECT_EQ(Send(CMD_SET_TONE, kFxs, {5}), 6u);
    uint8_t tone = 0;
    ASSERT_EQ(Read(CMD_GET_TONE, kFxs, &tone), 0u);
    EXPECT_EQ(tone, 3);
    // A cadence whose first ring is 0 would never ring.
    EXPECT_EQ(Send(CMD_SET_RING_CADENCE, kFxs, std::vector<uint8_t>(12, 0)), 6u);
}

// No open comes before these calls. Both a read and an action must give 5, with the reply byte
// untouched and the line still idle.
TEST_F(CardFixture, ClosedCardRefusesCommands) {
    uint8_t reply = 0xEE;
    EXPECT_EQ(Read(CMD_GET_MIC_GAIN, kFxs, &reply), 5u);
    EXPECT_EQ(reply, 0xEE);
    EXPECT_EQ(Send(CMD_FXO_OFFHOOK, kFxo), 5u);
    EXPECT_EQ(bench->lines->GetLineState(kFxo), vardex::LineState::Idle);
}

// Refused commands are recorded too, with their status, and each channel has its own record. The
// contents must be read before the next open, which empties it.
TEST_F(CardFixture, BenchKeepsEveryCommandWithRequestAndStatus) {
    OpenClean();
    Send(CMD_SET_MIC_GAIN, kFxs, {0x20});
    Send(CMD_FXO_OFFHOOK, kFxs);
    Send(CMD_SEND_DTMF, kFxs, {'1', '2'});
    const auto kept = bench->inspection->Commands(kFxs);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].code, CMD_SET_MIC_GAIN);
    EXPECT_EQ(kept[0].request, (std::vector<uint8_t>{0x20}));
    EXPECT_EQ(kept[0].status, 0u);
    EXPECT_EQ(kept[1].code, CMD_FXO_OFFHOOK);
    EXPECT_EQ(kept[1].status, 3u);
    EXPECT_EQ(kept[2].request, (std::vector<uint8_t>{'1', '2'}));
    EXPECT_EQ(kept[2].channel, kFxs);
    EXPECT_TRUE(bench->inspection->Commands(kFxo).empty());
    ASSERT_EQ(QV_DeviceIoClose(), 0u);
    ASSERT_EQ(Open(), 0u);
    EXPECT_TRUE(bench->inspection->Commands(kFxs).empty()) << "an open starts a new record";
}

// The record keeps the newest 4,096 commands of a channel, oldest first, however many came.
TEST_F(CardFixture, BenchKeepsTheNewestCommandsOldestFirst) {
    // The counts lie just under, at and just over the capacity, then well past it: with 4,096
    // kept, the last is 12,295, enough to overwrite the whole record more than once.
    for (const size_t count : {sim::kCommandsKept - 1, sim::kCommandsKept, sim::kCommandsKept + 1,
                               3 * sim::kCommandsKept + 7}) {
        SCOPED_TRACE(count);
        OpenClean();
        // The command's index written as decimal digits makes every request distinct, so a lost,
        // repeated or misplaced entry is detected. The longest is five digits, well within the 256
        // allowed.
        auto digitsOf = [](size_t i) {
            const std::string text = std::to_string(i);
            return std::vector<uint8_t>(text.begin(), text.end());
        };
        for (size_t i = 0; i < count; ++i) {
            Send(CMD_SEND_DTMF, kFxs, digitsOf(i));
        }
        const auto kept = bench->inspection->Commands(kFxs);
        ASSERT_EQ(kept.size(), std::min(count, sim::kCommandsKept));
        // The index of the oldest command still kept. For 12,295 sent and 4,096 kept it is 8,199,
        // so entry 0 must hold "8199" and the last entry "12294"; below capacity it is 0.
        const size_t first = count - kept.size();
        for (size_t j = 0; j < kept.size(); ++j) {
            ASSERT_EQ(kept[j].request, digitsOf(first + j)) << "entry " << j;
        }
        // The card is closed so that the next count's open starts with an empty record; otherwise
        // entries from this round would be counted in the next.
        ASSERT_EQ(QV_DeviceIoClose(), 0u);
    }
}

} // namespace
