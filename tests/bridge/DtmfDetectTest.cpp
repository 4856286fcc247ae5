// A bridge to a line switches microphone-row DTMF detection off and back on for the channel
// selected in the table, which need not be either end.
#include "BridgeWindowFixture.h"
#include "app/core/ResourceIds.h"

namespace {

TEST_F(BridgeWindow, AConnectToALineSendsTheDetectionToTheSelectedChannelFirst) {
    m_console->CardLink().Table().SetSelectedRow(1);
    m_console->CheckDlgButton(IDC_DETECT_DTMF_MIC, BST_CHECKED);
    m_console->CheckDlgButton(IDC_DETECT_DTMF_SPK, BST_CHECKED);
    Dial(0, "*4#");
    const std::vector<fake::DeviceCall> sent = Commands();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].code, CMD_SET_DTMF_DETECT);
    EXPECT_EQ(sent[0].channel, 1);
    EXPECT_EQ(sent[0].request, std::vector<uint8_t>{0x01}); // the microphone row is off
    EXPECT_EQ(sent[1].code, CMD_FXO_OFFHOOK);
    EXPECT_EQ(sent[1].channel, kFxoChannel);

    Card().ClearCalls();
    Event(FXS_HANGUP, 0);
    const std::vector<fake::DeviceCall> teardown = Commands();
    ASSERT_EQ(teardown.size(), 2u);
    EXPECT_EQ(teardown[0].code, CMD_SET_DTMF_DETECT);
    EXPECT_EQ(teardown[0].channel, 1);
    EXPECT_EQ(teardown[0].request, std::vector<uint8_t>{0x11});
    EXPECT_EQ(teardown[1].code, CMD_FXO_HANGUP);
    EXPECT_EQ(teardown[1].channel, kFxoChannel);
}

TEST_F(BridgeWindow, WithNoRowSelectedTheConnectToALineSaysSoAndGoesOn) {
    ASSERT_EQ(m_console->CardLink().GetSelectedChannel(""), -1);
    m_console->SetDlgItemText(IDC_STATUS, "");
    Dial(0, "*4#");
    EXPECT_EQ(Status(), "No Selected Channel!");
    EXPECT_EQ(Codes(kFxoChannel), std::vector<uint8_t>{CMD_FXO_OFFHOOK});
    EXPECT_EQ(Card().CountOf("control"), 1u);
    EXPECT_EQ(m_console->View().Bridge().Peer(0), kFxoChannel);
}

TEST_F(BridgeWindow, ASelectedNullRowGetsNoDetectionButTheLineIsSeized) {
    m_console->CardLink().Table().SetSelectedRow(kNullChannel);
    Dial(0, "*4#");
    EXPECT_EQ(Status(), "Channel Type Dismatch! ");
    EXPECT_EQ(Card().CountOf("control"), 1u);
    EXPECT_EQ(Codes(kFxoChannel), std::vector<uint8_t>{CMD_FXO_OFFHOOK});
}

} // namespace
