/*
 * Checks how each channel command reaches the card, using a fake card that records its calls. A
 * test clears or resets the record, sends one command, and compares the single recorded control
 * call with the expected code, channel, request and reply. Sends must carry no reply buffer, and
 * reads no request and a one-byte reply. The fake card is shared by all tests, so it is reset
 * before and after each one to keep a set reply or status from leaking.
 */
#include "control/core/ChannelCommands.h"

#include "FakeCard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

class ChannelCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { fake::FakeCard::Get().Reset(); }
    void TearDown() override { fake::FakeCard::Get().Reset(); }

    // Reports a failure unless exactly one control call was recorded. With none it returns an
    // empty call, so that front() is not used on an empty list and the caller's checks can still
    // run.
    static fake::DeviceCall OnlyCall() {
        const auto calls = fake::FakeCard::Get().Calls("control");
        EXPECT_EQ(calls.size(), 1u);
        return calls.empty() ? fake::DeviceCall{} : calls.front();
    }
};

// A null request and an empty one are different: a bare command passes no request, while an empty
// digit string passes one of length zero. Codes are written as numbers, so a changed command
// constant is noticed.
struct SendCase {
    const char* name;
    std::function<uint32_t()> send;
    uint8_t code;
    uint16_t channel;
    bool requestNull;
    Bytes request;
};

// The cadence goes out as six 16-bit numbers, low byte first, 12 bytes in all: 2000 is 0x07D0 and
// becomes D0 07, 4000 is 0x0FA0 and becomes A0 0F.
const SendCase kSends[] = {
    {"FxoHangup", [] { return SendBareCommand(CMD_FXO_HANGUP, 4); }, 0x01, 4, true, {}},
    {"FxoOffhook", [] { return SendBareCommand(CMD_FXO_OFFHOOK, 239); }, 0x02, 239, true, {}},
    {"FxoFlash", [] { return SendBareCommand(CMD_FXO_FLASH, 0); }, 0x03, 0, true, {}},
    {"StopRing", [] { return SendBareCommand(CMD_STOP_RING, 7); }, 0x12, 7, true, {}},
    {"RingCadence",
     [] {
         return SendRingCadence(2, RingCadence{2000, 4000, 0, 0, 0, 0});
     },
     0x11,
     2,
     false,
     {0xD0, 0x07, 0xA0, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"DtmfDigits", [] { return SendDtmfDigits(1, "*3#"); }, 0x81, 1, false, {'*', '3', '#'}},
    {"DtmfDigitsEmpty", [] { return SendDtmfDigits(1, ""); }, 0x81, 1, false, {}},
    {"Tone", [] { return SendTone(3, ToneCode::CongestionTone); }, 0x83, 3, false, {4}},
    {"MicGain", [] { return SendSetting(CMD_SET_MIC_GAIN, 5, 0xB2); }, 0x92, 5, false, {0xB2}},
    {"SpkGain", [] { return SendSetting(CMD_SET_SPK_GAIN, 5, 0x64); }, 0x94, 5, false, {0x64}},
    {"EchoCancel", [] { return SendSetting(CMD_SET_ECHO_CANCEL, 0, 1); }, 0xA2, 0, false, {1}},
    {"DtmfDetect",
     [] { return SendSetting(CMD_SET_DTMF_DETECT, 0, 0x11); },
     0xA4,
     0,
     false,
     {0x11}},
};

TEST_F(ChannelCommandsTest, EachSendIsOneCallWithItsCodeChannelAndRequestAndNoReply) {
    for (const auto& c : kSends) {
        SCOPED_TRACE(c.name);
        // Without this, the calls of earlier cases would add up and OnlyCall would fail from the
        // second case on.
        fake::FakeCard::Get().ClearCalls();
        c.send();
        const auto call = OnlyCall();
        EXPECT_EQ(call.code, c.code);
        EXPECT_EQ(call.channel, c.channel);
        EXPECT_EQ(call.requestNull, c.requestNull);
        EXPECT_EQ(call.request, c.request);
        EXPECT_EQ(call.requestLength, c.request.size());
        EXPECT_TRUE(call.replyNull);
        EXPECT_EQ(call.replyLength, 0u);
    }
}

TEST_F(ChannelCommandsTest, StartRingSendsTheWholeRecord) {
    CallerIdRecord record{};
    for (size_t i = 0; i < record.size(); ++i) {
        // Gives all 137 bytes different values, so a shifted, swapped or cut record shows up. The
        // cast keeps the low 8 bits: index 37 gives 260, stored as 4.
        record[i] = static_cast<uint8_t>(i * 7 + 1);
    }
    SendStartRing(9, record);
    const auto call = OnlyCall();
    EXPECT_EQ(call.code, CMD_START_RING);
    EXPECT_EQ(call.channel, 9);
    EXPECT_EQ(call.requestLength, 137u);
    EXPECT_EQ(call.request, Bytes(record.begin(), record.end()));
    EXPECT_TRUE(call.replyNull);
}

TEST_F(ChannelCommandsTest, ReadsHaveNoRequestAndAOneByteReply) {
    for (uint8_t code : {CMD_GET_TONE, CMD_GET_MIC_GAIN, CMD_GET_SPK_GAIN, CMD_GET_ECHO_CANCEL,
                         CMD_GET_DTMF_DETECT}) {
        SCOPED_TRACE(int(code));
        fake::FakeCard::Get().ClearCalls();
        // Each code gets its own reply value, so a read sent with the wrong code would not return
        // the expected byte.
        fake::FakeCard::Get().SetReply(code, 6, static_cast<uint8_t>(code ^ 0x5A));
        uint8_t reply = 0;
        ReadSetting(code, 6, reply);
        EXPECT_EQ(reply, code ^ 0x5A);
        const auto call = OnlyCall();
        EXPECT_EQ(call.code, code);
        EXPECT_EQ(call.channel, 6);
        EXPECT_TRUE(call.requestNull);
        EXPECT_EQ(call.requestLength, 0u);
        EXPECT_FALSE(call.replyNull);
        EXPECT_EQ(call.replyLength, 1u);
    }
}

TEST_F(ChannelCommandsTest, AReplyTheCardDoesNotWriteKeepsTheCallersByte) {
    fake::FakeCard::Get().SetControlStatus(0xC0000001);
    // Preset to a value that must survive: ReadSetting may not clear the byte itself, so a caller
    // has to fill it before the read.
    uint8_t reply = 0xB2;
    ReadSetting(CMD_GET_MIC_GAIN, 0, reply);
    EXPECT_EQ(reply, 0xB2);
}

TEST_F(ChannelCommandsTest, TheCardsStatusIsPassedThrough) {
    fake::FakeCard::Get().SetControlStatus(0x1234);
    EXPECT_EQ(SendBareCommand(CMD_FXO_HANGUP, 0), 0x1234u);
    // The second status shows that the result follows the current call and is not kept from the
    // one before.
    fake::FakeCard::Get().SetControlStatus(0);
    EXPECT_EQ(SendBareCommand(CMD_FXO_HANGUP, 0), 0u);
}

} // namespace
