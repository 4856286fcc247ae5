// The dial rule on a telephone's digits and the connect it runs, through the card's events.
#include "BridgeWindowFixture.h"
#include "app/core/ResourceIds.h"

#include <optional>

namespace {

TEST_F(BridgeWindow, OnlyTheHashConnectsAndTheTargetRingsWithTheMembersCallerId) {
    // Typed but not taken: the ring carries the members as they stand.
    m_console->SetDlgItemText(IDC_CALLER_ID, "999");
    m_console->SetDlgItemText(IDC_CALLER_NAME, "Typed");
    std::optional<int> peerWhenSent;
    Card().SetOnControl(
        [&](const fake::DeviceCall&) { peerWhenSent = m_console->View().Bridge().Peer(2); });
    Event(FXS_OFFHOOK, 0);
    Event(RCVDTMF, 0, '*');
    Event(RCVDTMF, 0, '3');
    EXPECT_EQ(Card().CountOf("control"), 0u);
    EXPECT_EQ(m_console->View().Bridge().Peer(0), -1);
    Event(RCVDTMF, 0, '#');

    EXPECT_EQ(Cell(0, COL_RCV_DTMF), "*3#");
    const std::vector<fake::DeviceCall> sent = Card().Calls("control");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, CMD_START_RING);
    EXPECT_EQ(sent[0].channel, 2);
    EXPECT_EQ(sent[0].requestLength, CALLERID_RECORD_SIZE);
    EXPECT_EQ(sent[0].request, RingRecord());
    EXPECT_TRUE(sent[0].replyNull);
    // The bridge stood before the ring went out.
    EXPECT_EQ(peerWhenSent, 0);
    EXPECT_EQ(m_console->View().Bridge().Peer(0), 2);
    EXPECT_EQ(m_console->View().Bridge().Peer(2), 0);
}

TEST_F(BridgeWindow, ARefusedDialChangesNothingAndKeepsTheDigits) {
    const std::string status = Status();
    // Channel 5 is the NULL row, 6 is past the last row; channel 1 is the caller itself.
    for (const std::string text :
         {"*0#", "*#", "*A#", "*5#", "*6#", "3#", "*1#", "*3", "*429496729603#"}) {
        Event(FXS_OFFHOOK, 0);
        Card().ClearCalls();
        Dial(0, text);
        EXPECT_EQ(Card().CountOf("control"), 0u) << text;
        EXPECT_EQ(m_console->View().Bridge().Peer(0), -1) << text;
        EXPECT_EQ(Cell(0, COL_RCV_DTMF), text);
        EXPECT_EQ(Status(), status) << text;
    }
}

TEST_F(BridgeWindow, ADialFromOrToABridgedChannelIsRefused) {
    Dial(0, "*3#");
    ASSERT_EQ(m_console->View().Bridge().Peer(0), 2);
    const BridgeState before = m_console->View().Bridge().Snapshot();
    Card().ClearCalls();

    Dial(0, "*2#"); // the cell reads "*3#*2#": the caller is in a bridge
    Dial(2, "*2#"); // the rung end dials
    Dial(1, "*3#"); // the target is in a bridge
    Dial(1, "*1#"); // neither, but itself
    EXPECT_EQ(Cell(0, COL_RCV_DTMF), "*3#*2#");
    EXPECT_EQ(Card().CountOf("control"), 0u);
    const BridgeState after = m_console->View().Bridge().Snapshot();
    EXPECT_EQ(after.connected, before.connected);
    EXPECT_EQ(after.peer, before.peer);
    EXPECT_EQ(after.half, before.half);
}

TEST_F(BridgeWindow, AnyChannelThatReportsDigitsCanCall) {
    // The rule does not look at the caller's own type: the FXO line dials the telephone.
    Dial(kFxoChannel, "*2#");
    EXPECT_EQ(Codes(1), std::vector<uint8_t>{CMD_START_RING});
    EXPECT_EQ(m_console->View().Bridge().Peer(kFxoChannel), 1);
}

TEST_F(BridgeWindow, AConnectToALineClearsTheMicrophoneDetectionAndSeizesIt) {
    m_console->CheckDlgButton(IDC_DETECT_DTMF_MIC, BST_CHECKED);
    std::optional<bool> boxWhenSeized;
    std::optional<int> peerWhenSeized;
    Card().SetOnControl([&](const fake::DeviceCall& call) {
        if (call.code == CMD_FXO_OFFHOOK) {
            boxWhenSeized = MicBoxChecked();
            peerWhenSeized = m_console->View().Bridge().Peer(kFxoChannel);
        }
    });
    Dial(0, "*4#");
    EXPECT_EQ(Codes(kFxoChannel), std::vector<uint8_t>{CMD_FXO_OFFHOOK});
    const fake::DeviceCall seize = Card().Commands(kFxoChannel).back();
    EXPECT_TRUE(seize.requestNull);
    EXPECT_EQ(seize.requestLength, 0u);
    EXPECT_TRUE(seize.replyNull);
    EXPECT_EQ(boxWhenSeized, false);
    EXPECT_EQ(peerWhenSeized, 0);
    EXPECT_FALSE(MicBoxChecked());
    EXPECT_TRUE(Card().Commands(0).empty());
}

TEST_F(BridgeWindow, TwoBridgesStandSideBySide) {
    Dial(0, "*3#");
    Dial(1, "*4#");
    EXPECT_EQ(m_console->View().Bridge().Peer(0), 2);
    EXPECT_EQ(m_console->View().Bridge().Peer(1), kFxoChannel);
    Event(FXS_HANGUP, 0);
    EXPECT_EQ(m_console->View().Bridge().Peer(0), -1);
    EXPECT_EQ(m_console->View().Bridge().Peer(1), kFxoChannel);
}

// The dial rule reads the Receive DTMF cell as it grows. An emptied cell (an off-hook, the
// table made anew at an open) is read from its new text only; a long text dials as its whole
// text reads.
TEST_F(BridgeWindow, TheDialCodeFollowsTheCellThroughItsEmptyingAndLength) {
    Dial(0, "*");
    Event(FXS_OFFHOOK, 0);
    Dial(0, "3#");
    EXPECT_EQ(Cell(0, COL_RCV_DTMF), "3#");
    EXPECT_EQ(m_console->View().Bridge().Peer(0), -1) << "read as \"*3#\"";

    Dial(1, "*");
    CloseCard();
    OpenWithChannels("S\x02S\x02S\x02O\x03X\x05");
    Dial(1, "3#");
    EXPECT_EQ(m_console->View().Bridge().Peer(1), -1) << "read as \"*3#\" across the open";

    Event(FXS_OFFHOOK, 1);
    Dial(1, "*" + std::string(5000, '0') + "3#");
    EXPECT_EQ(m_console->View().Bridge().Peer(1), 2);
}

// A second channel list puts its rows in front, so each row's cell moves down by one onto a
// row whose cell had the same length: the "#" is read with the moved cell's own digits.
TEST_F(BridgeWindow, ADialReadsTheCellThatASecondChannelListMovedOntoItsRow) {
    Dial(0, "*3");
    Dial(1, "12");
    Dial(2, "*4");
    StringEvent(DEV_CHANNEL, 0, "S\x02");
    ASSERT_EQ(Rows(), 6);
    ASSERT_EQ(Cell(1, COL_RCV_DTMF), "*3");
    ASSERT_EQ(Cell(2, COL_RCV_DTMF), "12");
    ASSERT_EQ(Cell(3, COL_TYPE), "FXS");
    Card().ClearCalls();

    Dial(1, "#"); // "*3#": rings index 2
    Dial(2, "#"); // "12#": rings nobody, whatever sat on the row before
    EXPECT_EQ(Codes(2), std::vector<uint8_t>{CMD_START_RING});
    EXPECT_EQ(Codes(3), std::vector<uint8_t>{});
    EXPECT_EQ(Card().CountOf("control"), 1u);
    EXPECT_EQ(m_console->View().Bridge().Peer(1), 2);
    EXPECT_EQ(m_console->View().Bridge().Peer(3), -1);
}

} // namespace
