// A mouse click on a row reads the channel's settings back into the panel.
#include "SettingsPanelFixture.h"
#include "app/core/ResourceIds.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace control_test {
namespace {

const char kNoSelection[] = "No Selected Channel!";

class ReadBackTest : public SettingsPanelFixture {};

// Reduces the calls to their command codes in the order they were made, so one comparison catches
// a missing, extra or misplaced read.
std::vector<uint8_t> Codes(const std::vector<fake::DeviceCall>& calls) {
    std::vector<uint8_t> codes;
    for (const auto& c : calls) {
        codes.push_back(c.code);
    }
    return codes;
}

TEST_F(ReadBackTest, AClickThatSelectsNoUsableRowChangesNothing) {
    AddRows();
    ShowUnusualPanel();
    // Taken after the panel is set up and compared whole after each click, so a change to any part
    // of the view counts, not just to the controls a read would fill.
    const PanelView before = Panel();
    struct Case {
        int row;
        std::string status;
    };
    // Reading back suits more than one row type, so the refusal of the NULL row names none and its
    // text ends with the space after the exclamation mark.
    for (const Case& c : {Case{-1, kNoSelection}, Case{kNullRow, "Channel Type Dismatch! "}}) {
        SCOPED_TRACE(c.row);
        // Cleared in each pass, so that an empty command list speaks for this click alone.
        Card().ClearCalls();
        ClickRow(c.row);
        EXPECT_EQ(Status(), c.status);
        EXPECT_TRUE(Commands().empty());
        EXPECT_EQ(Panel(), before);
    }
}

TEST_F(ReadBackTest, AnFxsRowIsReadInOrderAndItsCongestionToneShownAlone) {
    AddRows();
    ShowUnusualPanel();
    // The replies stand in the order mic gain, speaker gain, echo, detection, tone. 0x32 is level
    // 50 unmuted, 0x10 is detection on the mic side, and 4 is the congestion tone, the last of the
    // five radios.
    SetReplies(kFxsRow, {0x32, 0x32, 0x00, 0x10, 0x04});
    ClickRow(kFxsRow);
    const auto calls = Commands();
    EXPECT_EQ(Codes(calls),
              (std::vector<uint8_t>{CMD_GET_MIC_GAIN, CMD_GET_SPK_GAIN, CMD_GET_ECHO_CANCEL,
                                    CMD_GET_DTMF_DETECT, CMD_GET_TONE}));
    // A read sends no request and offers room for exactly one reply byte.
    for (const auto& c : calls) {
        EXPECT_EQ(c.channel, kFxsRow);
        EXPECT_TRUE(c.requestNull);
        EXPECT_FALSE(c.replyNull);
        EXPECT_EQ(c.replyLength, 1u);
    }
    // Fields not set here are expected at PanelView's defaults, which is how the cleared mute
    // boxes and the echo box are covered as well.
    PanelView expected;
    expected.micPos = 50;
    expected.micLabel = "50";
    expected.spkPos = 50;
    expected.spkLabel = "50";
    expected.detectMic = true;
    expected.tones = {false, false, false, false, true};
    EXPECT_EQ(Panel(), expected);
}

// Runs once with each radio as the one checked beforehand, so clearing has to work whichever tone
// was showing.
TEST_F(ReadBackTest, AnFxoRowClearsEveryToneRadioWithoutAskingForTheTone) {
    AddRows();
    for (int checked : kToneRadioIds) {
        SCOPED_TRACE(checked);
        // Each radio is set explicitly, the others to off, so exactly one is on when the row is
        // clicked.
        for (int id : kToneRadioIds) {
            SetChecked(id, id == checked);
        }
        // A tone reply is supplied although none should be asked for. If the FXO row were asked,
        // the extra code would appear in the list and the Busy radio could come on.
        SetReplies(kFxoRow, {0x32, 0x32, 0x00, 0x10, 0x02});
        Card().ClearCalls();
        ClickRow(kFxoRow);
        EXPECT_EQ(Codes(Commands()),
                  (std::vector<uint8_t>{CMD_GET_MIC_GAIN, CMD_GET_SPK_GAIN, CMD_GET_ECHO_CANCEL,
                                        CMD_GET_DTMF_DETECT}));
        EXPECT_EQ(Panel().tones, (std::array<bool, 5>{}));
    }
}

// Replies 0 to 4 map to the radios in array order. 5 and 0xFF name no tone, and they must clear
// the group instead of leaving the former choice on show.
TEST_F(ReadBackTest, TheToneReplyChecksItsRadioAloneAndAnUnknownOneClearsThemAll) {
    AddRows();
    struct Case {
        uint8_t reply;
        std::array<bool, 5> tones; // No, Dial, Busy, Ring-back, Congestion
    };
    const Case cases[] = {
        {0, {true, false, false, false, false}},
        {1, {false, true, false, false, false}},
        {2, {false, false, true, false, false}},
        {3, {false, false, false, true, false}},
        {4, {false, false, false, false, true}},
        {5, {}},
        {0xFF, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reply));
        // Repeated for each case, so that a result is measured from the same panel and not from
        // what the previous reply left there.
        ShowUnusualPanel();
        ReadReplies replies;
        replies.tone = c.reply;
        SetReplies(kFxsRow, replies);
        ClickRow(kFxsRow);
        EXPECT_EQ(Panel().tones, c.tones);
    }
}

// Both gain rows decode the same way: bit 7 is the Mute box, the rest the level, which the
// slider holds to its range of 0 to 100.
TEST_F(ReadBackTest, GainRepliesSetTheMuteBoxTheSliderAndItsLabel) {
    AddRows();
    struct Case {
        uint8_t reply;
        bool muted;
        int pos;
        std::string label;
    };
    // 0xE5 is 0x80 + 101, so the box is checked and the slider stops at 100; 0x7F is 127 and also
    // stops at 100. The label must follow the position the slider took, not the level in the
    // reply.
    const Case cases[] = {{0x80, true, 0, "0"},      {0x32, false, 50, "50"},
                          {0xE5, true, 100, "100"},  {0x64, false, 100, "100"},
                          {0x7F, false, 100, "100"}, {0x00, false, 0, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reply));
        ShowUnusualPanel();
        ReadReplies replies;
        // Both gains get the same byte, so one expected result serves for the two rows of
        // controls.
        replies.mic = c.reply;
        replies.spk = c.reply;
        SetReplies(kFxsRow, replies);
        ClickRow(kFxsRow);
        const PanelView v = Panel();
        EXPECT_EQ(v.micMute, c.muted);
        EXPECT_EQ(v.micPos, c.pos);
        EXPECT_EQ(v.micLabel, c.label);
        EXPECT_EQ(v.spkMute, c.muted);
        EXPECT_EQ(v.spkPos, c.pos);
        EXPECT_EQ(v.spkLabel, c.label);
    }
}

TEST_F(ReadBackTest, EchoAndDetectionRepliesSetTheirBoxes) {
    AddRows();
    struct Case {
        uint8_t echo;
        uint8_t detect;
        bool echoOn;
        bool detectMic;
        bool detectSpk;
    };
    // Any echo reply other than zero checks the box, as 0x07 and 0x80 do. Detection looks at bits
    // 4 and 0 alone, so 0xEE leaves both boxes clear and 0xFF checks both.
    const Case cases[] = {{0x00, 0x00, false, false, false}, {0x01, 0x10, true, true, false},
                          {0x07, 0x01, true, false, true},   {0x80, 0x11, true, true, true},
                          {0x00, 0xEE, false, false, false}, {0x00, 0xFF, false, true, true}};
    for (const Case& c : cases) {
        // Packs the two replies into one number that is unique for each pair: echo 0x07 with
        // detection 0x01 is traced as 7 * 256 + 1 = 1793.
        SCOPED_TRACE(static_cast<int>(c.echo) * 256 + c.detect);
        ShowUnusualPanel();
        ReadReplies replies;
        replies.echo = c.echo;
        replies.detect = c.detect;
        SetReplies(kFxoRow, replies);
        ClickRow(kFxoRow);
        const PanelView v = Panel();
        EXPECT_EQ(v.echo, c.echoOn);
        EXPECT_EQ(v.detectMic, c.detectMic);
        EXPECT_EQ(v.detectSpk, c.detectSpk);
    }
}

// The card fails every command and answers all reads but one. The answered ones are shown all
// the same, and the part of the panel whose read went unanswered stays as it was.
struct UnansweredRead {
    const char* name;
    // A pointer to member selects the reply to withhold, so one test body can serve all five
    // reads.
    std::optional<uint8_t> ReadReplies::*reply;
    // Copies from the earlier view into the expected one the fields that depend on the withheld
    // reply. It is a plain function pointer, so the lambdas in the table must not capture
    // anything.
    void (*keep)(PanelView& expected, const PanelView& before);
};

// Gives googletest a readable name to print in place of the bytes of the struct's pointers.
void PrintTo(const UnansweredRead& c, std::ostream* os) {
    *os << c.name;
}

class UnansweredReadTest : public SettingsPanelFixture,
                           public ::testing::WithParamInterface<UnansweredRead> {};

TEST_P(UnansweredReadTest, KeepsItsPartOfThePanel) {
    AddRows();
    // With the failing status in force for every read, the panel can be filled only if a value is
    // judged by whether its reply arrived and not by the command's status.
    Card().SetControlStatus(5);
    ReadReplies replies{0x32, 0x32, 0x00, 0x10, 0x00};
    // The member access and the call bind more tightly than the pointer-to-member operator, so
    // this clears the member of replies that the parameter points to. An empty optional stands for
    // no answer.
    replies.*GetParam().reply = std::nullopt;
    SetReplies(kFxsRow, replies);
    ShowUnusualPanel();
    // Must come after the panel is set up and before the click, because it is the source of the
    // values that have to survive.
    const PanelView before = Panel();
    ClickRow(kFxsRow);

    // Built first as if all five replies had arrived; tone 0 puts the first radio on. The
    // parameter's function then puts the unanswered part back to its former state.
    PanelView expected;
    expected.micPos = 50;
    expected.micLabel = "50";
    expected.spkPos = 50;
    expected.spkLabel = "50";
    expected.detectMic = true;
    expected.tones = {true, false, false, false, false};
    GetParam().keep(expected, before);
    EXPECT_EQ(Panel(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, UnansweredReadTest,
    ::testing::Values(UnansweredRead{"MicGain", &ReadReplies::mic,
                                     [](PanelView& e, const PanelView& b) {
                                         // Mute, position and label come from the same reply byte,
                                         // so they stay or change together.
                                         e.micMute = b.micMute;
                                         e.micPos = b.micPos;
                                         e.micLabel = b.micLabel;
                                     }},
                      UnansweredRead{"SpkGain", &ReadReplies::spk,
                                     [](PanelView& e, const PanelView& b) {
                                         e.spkMute = b.spkMute;
                                         e.spkPos = b.spkPos;
                                         e.spkLabel = b.spkLabel;
                                     }},
                      UnansweredRead{"EchoCancel", &ReadReplies::echo,
                                     [](PanelView& e, const PanelView& b) { e.echo = b.echo; }},
                      UnansweredRead{"DtmfDetect", &ReadReplies::detect,
                                     [](PanelView& e, const PanelView& b) {
                                         // One reply carries both detection flags, so both boxes
                                         // keep their state when it is missing.
                                         e.detectMic = b.detectMic;
                                         e.detectSpk = b.detectSpk;
                                     }},
                      UnansweredRead{"Tone", &ReadReplies::tone,
                                     [](PanelView& e, const PanelView& b) { e.tones = b.tones; }}),
    [](const auto& info) { return std::string(info.param.name); });

// No replies are set up here and no radio is on to begin with, so keeping the former state means
// that all five stay off; no default tone may be filled in.
TEST_F(ReadBackTest, NoRadioCheckedAndNoToneAnsweredLeavesAllFiveClear) {
    AddRows();
    for (int id : kToneRadioIds) {
        SetChecked(id, false);
    }
    ClickRow(kFxsRow);
    EXPECT_EQ(Panel().tones, (std::array<bool, 5>{}));
}

TEST_F(ReadBackTest, TheEditsShowTheirMembersAndTheChannelsRememberedPaths) {
    AddRows();
    m_app.WriteProfileString("Default", "PlayFile3", "/bench/three.wav");
    m_app.WriteProfileString("Default", "RecFile3", "/bench/three-rec.pcm");
    m_app.WriteProfileString("Default", "PlayFile1", "/bench/one.pcm");
    m_console->LineActions().CallerId() = "5551234";
    m_console->LineActions().CallerName() = "Bench";
    m_console->SettingsPanel().DtmfDigits() = "*3#";
    m_console->UpdateData(false);
    struct Case {
        int row;
        std::string play;
        std::string rec;
    };
    for (const Case& c : {Case{kFxsRow, "/bench/three.wav", "/bench/three-rec.pcm"},
                          Case{kFxoRow, "", ""}, Case{1, "/bench/one.pcm", ""}}) {
        SCOPED_TRACE(c.row);
        // Leaving the play path edit takes every edit's text: it is typed into first.
        Type(IDC_PLAY_PATH, "/typed/play.wav");
        Type(IDC_CALLER_ID, "typed, not taken");
        Type(IDC_CALLER_NAME, "typed name");
        Type(IDC_DTMF_DIGITS, "999");
        Type(IDC_REC_PATH, "/typed/rec.wav");
        ClickRow(c.row);
        EXPECT_EQ(m_console->GetDlgItemText(IDC_CALLER_ID), "5551234");
        EXPECT_EQ(m_console->GetDlgItemText(IDC_CALLER_NAME), "Bench");
        EXPECT_EQ(m_console->GetDlgItemText(IDC_DTMF_DIGITS), "*3#");
        EXPECT_EQ(m_console->GetDlgItemText(IDC_PLAY_PATH), c.play);
        EXPECT_EQ(m_console->GetDlgItemText(IDC_REC_PATH), c.rec);
        EXPECT_EQ(m_console->AudioPanel().PlayPath(), c.play);
        EXPECT_EQ(m_console->AudioPanel().RecPath(), c.rec);
    }
}

TEST_F(ReadBackTest, OnlyAChannelWithAnAudioObjectIsAskedForItsLength) {
    AddRows();
    auto& card = Card();
    CVardexAudio* audio = card.Audio(kFxoRow);
    card.Deliver(MakeEventWord(DEV_AUDIO, kFxoRow), reinterpret_cast<uintptr_t>(audio));
    m_console->CardLink().DrainEvents();
    ASSERT_EQ(m_console->View().AudioSlot(kFxoRow), audio);
    ASSERT_EQ(m_console->View().AudioSlot(kFxsRow), nullptr);

    ClickRow(kFxsRow);
    EXPECT_TRUE(card.AudioCalls(kFxsRow).empty());

    card.Behaviour(kFxoRow).length = 8000;
    ClickRow(kFxoRow);
    auto calls = card.AudioCalls(kFxoRow);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].member, "GetLength");
}

TEST_F(ReadBackTest, AnEmptyAudioObjectGetsTheChannelsRememberedPlayFile) {
    AddRows();
    auto& card = Card();
    CVardexAudio* audio = card.Audio(kFxsRow);
    card.Deliver(MakeEventWord(DEV_AUDIO, kFxsRow), reinterpret_cast<uintptr_t>(audio));
    m_console->CardLink().DrainEvents();
    m_app.WriteProfileString("Default", "PlayFile3", "/bench/three.wav");
    Type(IDC_PLAY_PATH, "/typed/other.wav");
    Type(IDC_REC_PATH, "");
    ClickRow(kFxsRow);
    const auto calls = card.AudioCalls(kFxsRow);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].member, "GetLength");
    EXPECT_EQ(calls.back().member, "LoadWaveFile");
    EXPECT_EQ(calls.back().path, "/bench/three.wav");
}

} // namespace
} // namespace control_test
