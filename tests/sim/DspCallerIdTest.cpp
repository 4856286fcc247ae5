/*
 * Sends caller-ID messages as FSK audio and checks what arrives, what the signal looks like and
 * how long it lasts. A sender is started with number, name and time and then asked for blocks
 * until it is no longer active; the receiver is fed those blocks and hands out finished messages,
 * oldest first. Most tests join the two through `Transmit`, which adds the µ-law coding of a line.
 * The bit-level test demodulates the sender's samples with separate helpers instead, so a mistake
 * made alike by sender and receiver would still show there.
 */
#include "dsp/CallerId.h"
#include "dsp/G711.h"

#include "SignalAnalysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 160 samples are 20 ms at 8 samples a millisecond, so a limit of 200 blocks allows 4 seconds.
constexpr int kBlock = 160;

// Runs the sender into the receiver through µ-law until the sender is done, plus a tail.
void Transmit(sim::CallerIdSender& sender, sim::CallerIdReceiver& receiver, int maxBlocks) {
    // Ten blocks, 200 ms, are counted from the one in which the sender stops, so the receiver also
    // gets silence after the last bit. A sender idle from the start gives just these ten, and
    // `maxBlocks` ends the loop if it never stops.
    int tail = 10;
    for (int b = 0; b < maxBlocks && tail > 0; ++b) {
        int16_t pcm[kBlock] = {};
        sender.Generate(pcm, kBlock);
        for (int16_t& s : pcm) {
            s = sim::UlawToLinear(sim::LinearToUlaw(s));
        }
        receiver.Feed(pcm, kBlock);
        if (!sender.Active()) {
            --tail;
        }
    }
}

TEST(CallerId, NumberNameAndTimeRoundTrip) {
    struct Case {
        std::string number, name, time;
    };
    const Case cases[] = {
        {"5551234", "BENCH ONE", "12181115"},
        {"0123456789012345", "A", "01010000"},
        {"8001", "", "06301259"},                    // no name field
        {"", "ANONYMOUS", "02290000"},               // no number field
        {"12345", std::string(40, 'N'), "12312359"}, // a long name
    };
    for (const Case& c : cases) {
        sim::CallerIdSender sender;
        sim::CallerIdReceiver receiver;
        sender.Start(c.number, c.name, c.time);
        EXPECT_TRUE(sender.Active());
        Transmit(sender, receiver, 200);
        EXPECT_FALSE(sender.Active()) << c.number;
        // The strings start as "x" so that a field missing from the message must be cleared, not
        // merely left alone.
        std::string number = "x", name = "x", time = "x";
        ASSERT_TRUE(receiver.TakeMessage(&number, &name, &time)) << c.number;
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(time, c.time);
        EXPECT_FALSE(receiver.TakeMessage(&number, &name, &time));
    }
}

// What goes out, demodulated: exactly 300 bits of channel seizure (0101..., from a 0) and 180
// of mark with nothing before them, then the message byte for byte with its sum.
TEST(CallerId, SendsSeizureThenMarkThenTheMessageWithNothingBefore) {
    sim::CallerIdSender sender;
    sender.Start("5551234", "ALICE", "07030905");
    std::vector<int16_t> x;
    for (int b = 0; b < 200 && sender.Active(); ++b) {
        int16_t pcm[kBlock] = {};
        sender.Generate(pcm, kBlock);
        x.insert(x.end(), pcm, pcm + kBlock);
    }
    const std::vector<int> bits = cardtest::FskBits(x);
    // 300 bits of seizure and 180 of mark make 480; bit 480 is the start bit of the first byte,
    // which is why the text compared is 481 long and the bytes are read from 480.
    ASSERT_GT(bits.size(), 481u);
    EXPECT_EQ(cardtest::BitsText(bits, 481), cardtest::OnHookPreamble());
    // After the type byte, 26 counts the rest: (2 + 8) + (2 + 7) + (2 + 5), each field being a
    // type, a length and its text. Time goes out first, though `Start` takes it last.
    const std::vector<uint8_t> message = {0x80, 26,   0x01, 8,   '0', '7', '0', '3', '0', '9',
                                          '0',  '5',  0x02, 7,   '5', '5', '5', '1', '2', '3',
                                          '4',  0x07, 5,    'A', 'L', 'I', 'C', 'E'};
    unsigned sum = 0;
    for (uint8_t byte : message) {
        sum += byte;
    }
    std::vector<uint8_t> withSum = message;
    // The last byte brings the total to 0 modulo 256: the bytes above add up to 1303, which leaves
    // 23, so it is 233.
    withSum.push_back(static_cast<uint8_t>(-sum & 0xFF));
    EXPECT_EQ(cardtest::AsyncBytes(bits, 480), withSum);
}

// The card lengthens a ring pause by what the FSK lasts: the figure is the signal's own length,
// to the millisecond, for short and long messages.
TEST(CallerId, KnowsHowLongItsSignalLasts) {
    struct Case {
        std::string number, name, time;
    };
    const Case cases[] = {{"5551234", "ALICE", "07030905"},
                          {"", "", ""},
                          {std::string(80, '1'), std::string(80, 'N'), "12312359"}};
    for (const Case& c : cases) {
        sim::CallerIdSender sender;
        sender.Start(c.number, c.name, c.time);
        size_t samples = 0, end = 0;
        for (int b = 0; b < 400 && sender.Active(); ++b) {
            int16_t pcm[kBlock] = {};
            sender.Generate(pcm, kBlock);
            for (size_t i = 0; i < kBlock; ++i) {
                end = pcm[i] != 0 ? samples + i + 1 : end;
            }
            samples += kBlock;
        }
        const uint64_t ms = sim::CallerIdSender::DurationMs(c.number, c.name, c.time);
        // `end` is one past the last sample that is not zero. The two checks together ask for the
        // length rounded up to a whole millisecond: an end of 8001 samples would need 1001 ms, as
        // 8001 <= 8008 < 8009.
        EXPECT_LE(end, ms * 8) << c.name.size();
        EXPECT_GT(end + 8, ms * 8) << c.name.size();
    }
}

TEST(CallerId, MessagesAreTakenOldestFirst) {
    sim::CallerIdSender sender;
    sim::CallerIdReceiver receiver;
    sender.Start("111", "FIRST", "01010101");
    Transmit(sender, receiver, 200);
    sender.Start("222", "SECOND", "02020202");
    Transmit(sender, receiver, 200);
    std::string number, name, time;
    ASSERT_TRUE(receiver.TakeMessage(&number, &name, &time));
    EXPECT_EQ(name, "FIRST");
    ASSERT_TRUE(receiver.TakeMessage(&number, &name, &time));
    EXPECT_EQ(name, "SECOND");
    EXPECT_EQ(number, "222");
}

TEST(CallerId, ResetForgetsMessagesAndStopsSending) {
    sim::CallerIdSender sender;
    sim::CallerIdReceiver receiver;
    sender.Start("111", "FIRST", "01010101");
    Transmit(sender, receiver, 200);
    receiver.Reset();
    EXPECT_FALSE(receiver.TakeMessage(nullptr, nullptr, nullptr));

    sender.Start("333", "CUT", "03030303");
    int16_t pcm[kBlock] = {};
    sender.Generate(pcm, kBlock);
    sender.Reset();
    EXPECT_FALSE(sender.Active());
    // The block generated above was not fed to the receiver. If `Reset` left the signal running,
    // this call would carry the rest of it; otherwise it feeds only the silent tail.
    Transmit(sender, receiver, 200);
    EXPECT_FALSE(receiver.TakeMessage(nullptr, nullptr, nullptr));
}

TEST(CallerId, NoiseGivesNoMessage) {
    sim::CallerIdReceiver receiver;
    uint32_t seed = 7;
    for (int b = 0; b < 200; ++b) {
        int16_t pcm[kBlock];
        for (int16_t& s : pcm) {
            seed = seed * 1103515245u + 12345u;
            // The fixed seed makes each run the same. The upper 16 bits are used because the low
            // bits of such a generator repeat quickly; the result lies between -4000 and 3999.
            s = static_cast<int16_t>(static_cast<int>(seed >> 16) % 8000 - 4000);
        }
        receiver.Feed(pcm, kBlock);
    }
    EXPECT_FALSE(receiver.TakeMessage(nullptr, nullptr, nullptr));
}

} // namespace
