// The relay of PCM_IN and PCM_OUT through the card's callback, to the audio objects.
#include "BridgeWindowFixture.h"

namespace {

const std::vector<uint8_t> kSilence(160, 0xFF);

std::vector<uint8_t> Block(uint8_t value) {
    return std::vector<uint8_t>(160, value);
}

TEST_F(BridgeWindow, EachEndPlaysWhatTheOtherCapturedAfterItsDelay) {
    Dial(0, "*3#");
    const std::string log = Log();
    for (int i = 0; i < 40; ++i) {
        PcmOut(0);
    }
    EXPECT_TRUE(Played(0).empty());
    PcmOut(0); // the 41st: the peer has captured nothing yet
    ASSERT_EQ(Played(0).size(), 1u);
    EXPECT_EQ(Played(0)[0], kSilence);
    const fake::AudioCall call = Card().AudioCalls(0).back();
    EXPECT_EQ(call.number, 160u); // the length
    EXPECT_EQ(call.coding, 1u);

    PcmIn(2, 0x21);
    PcmOut(0);
    PcmOut(0); // nothing new: the same block again
    PcmIn(2, 0x31);
    PcmIn(2, 0x32); // two between requests: only the newer is played
    PcmOut(0);
    EXPECT_EQ(Played(0),
              (std::vector<std::vector<uint8_t>>{kSilence, Block(0x21), Block(0x21), Block(0x32)}));

    // The other way, after the rung end's own 40 requests.
    PcmIn(0, 0x05);
    for (int i = 0; i < 41; ++i) {
        PcmOut(2);
    }
    EXPECT_EQ(Played(2), std::vector<std::vector<uint8_t>>{Block(0x05)});
    EXPECT_TRUE(Played(1).empty());

    // The relay queues nothing for the window and writes no log line.
    EXPECT_EQ(m_console->View().PendingEvents(), 0u);
    EXPECT_EQ(Log(), log);
}

TEST_F(BridgeWindow, WithoutAnAudioObjectNothingIsHandedOver) {
    Event(DEV_AUDIO, 2, 0); // the slot of channel index 2 is empty again
    Dial(0, "*3#");
    PcmIn(0, 0x44);
    for (int i = 0; i < 45; ++i) {
        PcmOut(2);
    }
    EXPECT_TRUE(Played(2).empty());
    // Its requests still count down the delay; the other end plays on.
    EXPECT_EQ(m_console->View().Bridge().Snapshot().startDelay[2], 0);
    for (int i = 0; i < 41; ++i) {
        PcmOut(0);
    }
    EXPECT_EQ(Played(0), std::vector<std::vector<uint8_t>>{kSilence});
}

TEST_F(BridgeWindow, ChannelsOutsideABridgeRelayNothing) {
    Dial(0, "*3#");
    const BridgeState before = m_console->View().Bridge().Snapshot();
    for (uint16_t ch : {1, 3, 4, 239, 240, 65535}) {
        PcmIn(ch, 0x66);
        for (int i = 0; i < 41; ++i) {
            PcmOut(ch);
        }
        EXPECT_TRUE(Played(ch).empty()) << ch;
    }
    const BridgeState after = m_console->View().Bridge().Snapshot();
    EXPECT_EQ(after.currentHalf, before.currentHalf);
    EXPECT_EQ(after.startDelay, before.startDelay);
}

TEST_F(BridgeWindow, AfterTheTeardownTheEndsPlayNothing) {
    Dial(0, "*3#");
    for (int i = 0; i < 41; ++i) {
        PcmOut(0);
    }
    ASSERT_EQ(Played(0).size(), 1u);
    Event(FXS_HANGUP, 0);
    PcmIn(2, 0x12);
    PcmOut(0);
    PcmOut(2);
    EXPECT_EQ(Played(0).size(), 1u);
    EXPECT_TRUE(Played(2).empty());
}

} // namespace
