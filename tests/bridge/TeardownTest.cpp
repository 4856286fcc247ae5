// The teardown on a hang-up: what the other end gets, and when.
#include "BridgeWindowFixture.h"

#include <optional>

namespace {

// Both markers are negative, so they cannot be mistaken for a LINE state, which is delivered as a
// uint8_t.
constexpr int kNoEvent = -1;
constexpr int kAnswers = -2; // the telephone goes off the hook: FXS_OFFHOOK

struct PeerCase {
    const char* name;
    uint16_t target;
    int peerEvent;                // a LINE state, kAnswers or kNoEvent, before the hang-up
    std::string peerLine;         // the peer's Line Status then
    uint8_t sent;                 // the one command the peer gets at the teardown
    std::vector<uint8_t> request; // and its request
};

// BridgeWindow is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second ::testing::Test base.
class Teardown : public BridgeWindow, public ::testing::WithParamInterface<PeerCase> {};

TEST_P(Teardown, ThePeerGetsOneCommandAndBothEndsAreIdle) {
    const PeerCase& c = GetParam();
    Dial(0, std::string("*") + std::to_string(c.target + 1) + "#");
    ASSERT_EQ(m_console->View().Bridge().Peer(0), c.target);
    if (c.peerEvent == kAnswers) {
        Event(FXS_OFFHOOK, c.target);
    } else if (c.peerEvent != kNoEvent) {
        Event(LINE, c.target, static_cast<uint8_t>(c.peerEvent));
    }
    ASSERT_EQ(Cell(c.target, COL_LINE), c.peerLine);
    Card().ClearCalls();

    Event(FXS_HANGUP, 0);
    ASSERT_EQ(Codes(c.target), std::vector<uint8_t>{c.sent});
    const fake::DeviceCall call = Card().Commands(c.target).back();
    EXPECT_EQ(call.request, c.request);
    EXPECT_EQ(call.requestLength, c.request.size());
    EXPECT_TRUE(call.replyNull);
    EXPECT_TRUE(Card().Commands(0).empty());
    EXPECT_EQ(m_console->View().Bridge().Peer(0), -1);
    EXPECT_EQ(m_console->View().Bridge().Peer(c.target), -1);

    // The other end's own hang-up, later, changes only the table.
    Card().ClearCalls();
    Event(FXS_HANGUP, c.target);
    EXPECT_EQ(Card().CountOf("control"), 0u);
}

// What the peer gets depends on its type and its Line Status. The line gets CMD_FXO_HANGUP whether
// or not it has reported itself seized. A telephone whose status reads "Hangup" is still ringing
// unanswered and gets CMD_STOP_RING; with the other statuses here, the empty one included, it gets
// CMD_SET_TONE with the byte 2.
INSTANTIATE_TEST_SUITE_P(
    PeerStates, Teardown,
    ::testing::Values(
        PeerCase{"LineIsReleased", kFxoChannel, kNoEvent, "", CMD_FXO_HANGUP, {}},
        PeerCase{"SeizedLineIsReleased", kFxoChannel, LINE_OFFHOOK, "Offhook", CMD_FXO_HANGUP, {}},
        PeerCase{"RungTelephoneStopsRinging", 2, LINE_HANGUP, "Hangup", CMD_STOP_RING, {}},
        PeerCase{"AnsweredTelephoneHearsBusy", 2, kAnswers, "Offhook", CMD_SET_TONE, {2}},
        PeerCase{"NoLineEventYetHearsBusy", 2, kNoEvent, "", CMD_SET_TONE, {2}},
        PeerCase{"RingingHearsBusy", 2, LINE_RINGING, "Ringing", CMD_SET_TONE, {2}},
        PeerCase{"UnReadyHearsBusy", 2, LINE_UNREADY, "UnReady", CMD_SET_TONE, {2}}),
    [](const ::testing::TestParamInfo<PeerCase>& info) { return std::string(info.param.name); });

TEST_F(BridgeWindow, TheTeardownFollowsTheTablesUpdateAndPrecedesTheRelease) {
    Dial(0, "*3#");
    Event(FXS_OFFHOOK, 2); // answered
    Event(SNDDTMF, 0, '9');
    struct Seen {
        std::string line;
        std::string sendDtmf;
        int peer;
    };
    std::vector<Seen> seen;
    Card().SetOnControl([&](const fake::DeviceCall&) {
        seen.push_back(
            {Cell(0, COL_LINE), Cell(0, COL_SND_DTMF), m_console->View().Bridge().Peer(0)});
    });
    Event(FXS_HANGUP, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].line, "Hangup");
    EXPECT_EQ(seen[0].sendDtmf, "");
    EXPECT_EQ(seen[0].peer, 2); // still standing while the busy tone goes out
    EXPECT_EQ(m_console->View().Bridge().Peer(0), -1);
}

TEST_F(BridgeWindow, TheLinesTeardownSetsTheMicrophoneDetectionBeforeReleasingIt) {
    Dial(0, "*4#");
    ASSERT_FALSE(MicBoxChecked());
    // Stays empty if CMD_FXO_HANGUP is never sent, and an empty optional does not equal true, so a
    // missing release fails the test as well.
    std::optional<bool> boxWhenReleased;
    Card().SetOnControl([&](const fake::DeviceCall& call) {
        if (call.code == CMD_FXO_HANGUP) {
            boxWhenReleased = MicBoxChecked();
        }
    });
    Event(FXS_HANGUP, 0);
    EXPECT_EQ(boxWhenReleased, true);
    EXPECT_TRUE(MicBoxChecked());
}

TEST_F(BridgeWindow, TheRungEndsHangUpGivesTheCallerBusyTone) {
    Dial(0, "*3#");
    Event(FXS_OFFHOOK, 2);
    Card().ClearCalls();
    Event(FXS_HANGUP, 2);
    EXPECT_EQ(Codes(0), std::vector<uint8_t>{CMD_SET_TONE});
    EXPECT_EQ(Card().Commands(0).back().request, std::vector<uint8_t>{2});
    EXPECT_EQ(m_console->View().Bridge().Peer(0), -1);
}

TEST_F(BridgeWindow, TheLinesOwnEventsLeaveTheBridgeStanding) {
    Dial(0, "*4#");
    Card().ClearCalls();
    for (uint8_t state : {LINE_OFFHOOK, LINE_HANGUP, LINE_UNREADY, LINE_RINGING}) {
        Event(LINE, kFxoChannel, state);
    }
    EXPECT_EQ(m_console->View().Bridge().Peer(0), kFxoChannel);
    EXPECT_EQ(Card().CountOf("control"), 0u);
}

TEST_F(BridgeWindow, AHangUpOutsideABridgeSendsNothing) {
    Event(FXS_OFFHOOK, 1);
    Event(FXS_HANGUP, 1);
    EXPECT_EQ(Card().CountOf("control"), 0u);
}

} // namespace
