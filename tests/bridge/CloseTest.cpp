// Bridges end with the card and with the window.
#include "BridgeWindowFixture.h"

#include <algorithm>

namespace {

bool AllIdle(const BridgeState& s) {
    return std::all_of(s.connected.begin(), s.connected.end(), [](uint8_t c) { return c == 0; }) &&
           std::all_of(s.half.begin(), s.half.end(),
                       [](const auto& h) { return h[0] == nullptr && h[1] == nullptr; });
}

TEST_F(BridgeWindow, AClosedCardEndsEveryBridgeWithoutACommand) {
    Dial(0, "*3#");
    Dial(1, "*4#");
    Card().ClearCalls();
    CloseCard(0);
    EXPECT_EQ(Card().CountOf("control"), 0u);
    EXPECT_TRUE(AllIdle(m_console->View().Bridge().Snapshot()));

    // After a reopen the channels start idle, and so does the bridge.
    OpenWithChannels("S\x02S\x02S\x02O\x03X\x05");
    for (uint16_t ch = 0; ch < kNullChannel; ++ch) {
        Event(DEV_AUDIO, ch, reinterpret_cast<uintptr_t>(Card().Audio(ch)));
    }
    Card().ClearCalls();
    Event(FXS_HANGUP, 0); // no stale teardown for whatever rings on channel index 2 now
    EXPECT_EQ(Card().CountOf("control"), 0u);
    Event(FXS_OFFHOOK, 0);
    Dial(0, "*3#");
    EXPECT_EQ(Codes(2), std::vector<uint8_t>{CMD_START_RING});
    EXPECT_EQ(m_console->View().Bridge().Peer(0), 2);
}

TEST_F(BridgeWindow, AFailedCloseLeavesTheBridgesStanding) {
    Dial(0, "*3#");
    CloseCard(6);
    EXPECT_EQ(m_console->View().Bridge().Peer(0), 2);
    Card().ClearCalls();
    Event(FXS_HANGUP, 0);
    EXPECT_EQ(Codes(2), std::vector<uint8_t>{CMD_SET_TONE});
}

TEST_F(BridgeWindow, TheWindowsEndFreesTheBridges) {
    Dial(0, "*3#");
    Dial(1, "*4#");
    Card().ClearCalls();
    m_console->DestroyWindow();
    EXPECT_TRUE(AllIdle(m_console->View().Bridge().Snapshot()));
    EXPECT_EQ(Card().CountOf("control"), 0u);
}

} // namespace
