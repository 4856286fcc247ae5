// Every change in the settings panel goes to the selected channel at once.
#include "SettingsPanelFixture.h"
#include "app/core/ResourceIds.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace control_test {
namespace {

using Bytes = std::vector<uint8_t>;

const char kNoSelection[] = "No Selected Channel!";
// Written to the status line before an action; if it is still there afterwards, the action showed
// no message.
const char kSentinel[] = "previous text";

class SettingsPanelTest : public SettingsPanelFixture {};

// Each control of the panel with nothing usable selected: the click's own change stays, the
// selection routine's message shows, and nothing goes to the card.
struct RefusedClick {
    const char* name;
    int id;
    // The state the click must leave behind. The test puts the control in the opposite state
    // first, so a click that had no effect would be noticed.
    bool checkedAfter;
};

void PrintTo(const RefusedClick& c, std::ostream* os) {
    *os << c.name;
}

class RefusedClickTest : public SettingsPanelFixture,
                         public ::testing::WithParamInterface<RefusedClick> {};

TEST_P(RefusedClickTest, KeepsTheClicksChangeAndSendsNothing) {
    const auto& c = GetParam();
    AddRows();
    struct Selection {
        int row;
        std::string status;
    };
    for (const Selection& s :
         {Selection{-1, kNoSelection}, Selection{kNullRow, "Channel Type Dismatch! "}}) {
        SCOPED_TRACE(s.row);
        Select(s.row);
        SetChecked(c.id, !c.checkedAfter);
        const int micPos = m_console->SettingsPanel().MicSlider().GetPos();
        Card().ClearCalls();
        Click(c.id);
        EXPECT_EQ(Checked(c.id), c.checkedAfter);
        EXPECT_EQ(Status(), s.status);
        EXPECT_TRUE(Commands().empty());
        EXPECT_EQ(m_console->SettingsPanel().MicSlider().GetPos(), micPos);
    }
}

// Mic mute is tried in both directions and the other controls in one. DetectDtmfMic, for instance,
// starts checked and must stay cleared after the click although the card was not told.
INSTANTIATE_TEST_SUITE_P(Controls, RefusedClickTest,
                         ::testing::Values(RefusedClick{"MicMute", IDC_MIC_MUTE, true},
                                           RefusedClick{"MicUnmute", IDC_MIC_MUTE, false},
                                           RefusedClick{"SpkMute", IDC_SPK_MUTE, true},
                                           RefusedClick{"EchoCancel", IDC_ECHO_CANCEL, true},
                                           RefusedClick{"DetectDtmfMic", IDC_DETECT_DTMF_MIC,
                                                        false},
                                           RefusedClick{"DetectDtmfSpk", IDC_DETECT_DTMF_SPK, true},
                                           RefusedClick{"BusyTone", IDC_BUSY_TONE, true},
                                           RefusedClick{"NoTone", IDC_NO_TONE, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsPanelTest, ASliderReleasedWithNothingSelectedStaysWhereItWasMoved) {
    AddRows();
    Select(-1);
    Card().ClearCalls();
    Slide(IDC_SPK_SLIDER, 64);
    EXPECT_EQ(m_console->SettingsPanel().SpkSlider().GetPos(), 64);
    EXPECT_EQ(m_console->GetDlgItemText(IDC_SPK_GAIN_LABEL), "64");
    EXPECT_EQ(Status(), kNoSelection);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(SettingsPanelTest, EachToneRadioSendsItsCodeToAnFxsOrFxoChannel) {
    AddRows();
    struct Case {
        int id;
        uint8_t code;
    };
    // The codes equal the positions in kToneRadioIds, with no tone as 0. No tone comes last here,
    // so each click picks another radio than the one before it, also when the second row starts
    // over with the dial tone.
    const Case cases[] = {{IDC_DIAL_TONE, 1},
                          {IDC_BUSY_TONE, 2},
                          {IDC_RINGBACK_TONE, 3},
                          {IDC_CONGESTION_TONE, 4},
                          {IDC_NO_TONE, 0}};
    for (int row : {kFxsRow, kFxoRow}) {
        Select(row);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(row) + "/" + std::to_string(c.id));
            Card().ClearCalls();
            Click(c.id);
            const auto calls = Commands();
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].code, CMD_SET_TONE);
            EXPECT_EQ(calls[0].channel, row);
            EXPECT_EQ(calls[0].request, Bytes{c.code});
            // A null reply buffer shows that the setter asks the card for no answer.
            EXPECT_TRUE(calls[0].replyNull);
        }
    }
}

TEST_F(SettingsPanelTest, SendDtmfStoresTheDigitsFirstAndSendsTheirBytes) {
    AddRows();
    struct Case {
        int row;
        std::string digits;
        bool sent;
    };
    const Case cases[] = {{-1, "555", false},
                          {kNullRow, "*3#", false},
                          {kFxoRow, "123#", true},
                          {kFxsRow, "0A*", true},
                          {kFxsRow, "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " \"" + c.digits + "\"");
        Select(c.row);
        Type(IDC_DTMF_DIGITS, c.digits);
        Card().ClearCalls();
        Click(IDC_SEND_DTMF);
        EXPECT_EQ(m_app.GetProfileString("Default", "DTMFStr", "<missing>"), c.digits);
        EXPECT_EQ(m_console->SettingsPanel().DtmfDigits(), c.digits);
        const auto calls = Commands();
        if (!c.sent) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].code, CMD_SEND_DTMF);
        EXPECT_EQ(calls[0].channel, c.row);
        EXPECT_EQ(calls[0].requestLength, c.digits.size());
        EXPECT_EQ(calls[0].request, Bytes(c.digits.begin(), c.digits.end()));
        EXPECT_TRUE(calls[0].replyNull);
    }
}

// Both gain rows: a change sends the byte, then reads it back into the same byte, so that
// a card that answers nothing leaves the value just sent.
struct GainRowCase {
    const char* name;
    int mute;
    int slider;
    int label;
    uint8_t setCode;
    uint8_t getCode;
};

void PrintTo(const GainRowCase& c, std::ostream* os) {
    *os << c.name;
}

class GainRowTest : public SettingsPanelFixture, public ::testing::WithParamInterface<GainRowCase> {
protected:
    CSliderCtrl& Slider() {
        return GetParam().slider == IDC_MIC_SLIDER ? m_console->SettingsPanel().MicSlider()
                                                   : m_console->SettingsPanel().SpkSlider();
    }
    void ExpectSetThenGet(uint8_t sent) {
        const auto& c = GetParam();
        const auto calls = Commands();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].code, c.setCode);
        EXPECT_EQ(calls[0].channel, kFxoRow);
        EXPECT_EQ(calls[0].request, Bytes{sent});
        EXPECT_TRUE(calls[0].replyNull);
        EXPECT_EQ(calls[1].code, c.getCode);
        EXPECT_EQ(calls[1].channel, kFxoRow);
        EXPECT_TRUE(calls[1].requestNull);
        EXPECT_EQ(calls[1].replyLength, 1u);
    }
};

TEST_P(GainRowTest, ReleasingTheSliderSendsItsPositionWithTheMuteBit) {
    const auto& c = GetParam();
    AddRows();
    Select(kFxoRow);
    struct Case {
        bool muted;
        int pos;
        uint8_t sent;
    };
    // The top bit carries the mute and the rest the level: 70 is 0x46 unmuted, muted 0 is 0x80,
    // and muted 100 is 0x80 plus 0x64, which is 0xE4.
    for (const Case& k : {Case{false, 70, 0x46}, Case{true, 0, 0x80}, Case{true, 100, 0xE4}}) {
        SCOPED_TRACE(k.sent);
        SetChecked(c.mute, k.muted);
        // Moves the thumb somewhere else first, so that the slide under test is a real change of
        // position even if the slider already stood there. What this move sends is cleared on the
        // next line.
        Slide(c.slider, k.pos == 50 ? 51 : 50);
        Card().ClearCalls();
        Slide(c.slider, k.pos);
        ExpectSetThenGet(k.sent);
        EXPECT_EQ(Checked(c.mute), k.muted);
        // No reply is set for the get, so the byte just sent comes back unchanged and the row must
        // show the same position.
        EXPECT_EQ(Slider().GetPos(), k.pos);
        EXPECT_EQ(m_console->GetDlgItemText(c.label), std::to_string(k.pos));
    }
}

TEST_P(GainRowTest, TheMuteBoxSendsTheToggledBitWithTheSlidersLevel) {
    const auto& c = GetParam();
    AddRows();
    Select(kFxoRow);
    Slider().SetPos(37);
    Card().ClearCalls();
    Click(c.mute);
    // The level is sent along with the mute and not replaced by zero: 37 is 0x25, so the first
    // click sends 0xA5 and the second, with the bit cleared, sends 0x25 again.
    ExpectSetThenGet(0x80 | 37);
    EXPECT_TRUE(Checked(c.mute));
    Card().ClearCalls();
    Click(c.mute);
    ExpectSetThenGet(37);
    EXPECT_FALSE(Checked(c.mute));
}

TEST_P(GainRowTest, TheCardsReadBackIsWhatTheRowShows) {
    const auto& c = GetParam();
    AddRows();
    Select(kFxoRow);
    struct Case {
        uint8_t reply;
        bool muted;
        int pos;
    };
    // 0xE5 is the mute bit plus 0x65, a level of 101, and the row must show 100, the end of the
    // slider. 0x32 and 0x14 have no mute bit and read as 50 and 20.
    for (const Case& k : {Case{0x80, true, 0}, Case{0x32, false, 50}, Case{0xE5, true, 100},
                          Case{0x14, false, 20}}) {
        SCOPED_TRACE(static_cast<int>(k.reply));
        Card().SetReply(c.getCode, kFxoRow, k.reply);
        SetChecked(c.mute, false);
        // The slide sends 66, which none of the replies contains, so a row showing the expected
        // position must have taken it from the card.
        Slide(c.slider, 66);
        EXPECT_EQ(Checked(c.mute), k.muted);
        EXPECT_EQ(Slider().GetPos(), k.pos);
        EXPECT_EQ(m_console->GetDlgItemText(c.label), std::to_string(k.pos));
    }
}

// Arrow and page keys move the thumb: it and its label follow, and the card hears nothing
// until the mouse lets go of the slider or its Mute box is clicked.
TEST_P(GainRowTest, KeyboardMovesRedrawTheRowAndSendNothing) {
    const auto& c = GetParam();
    AddRows();
    Select(kFxoRow);
    std::string error;
    ASSERT_TRUE(Driver().Focus(c.slider, &error)) << error;
    QWidget* widget = m_console->ControlWidget(c.slider);
    ASSERT_NE(widget, nullptr);
    Card().ClearCalls();
    int expected = Slider().GetPos();
    // A step of 0 marks a key whose distance is not fixed by the test; for those just the match
    // between label and thumb is checked. The arrow keys must move by exactly one.
    for (const auto& [key, step] :
         {std::pair{Qt::Key_Right, 1}, std::pair{Qt::Key_Right, 1}, std::pair{Qt::Key_Left, -1},
          std::pair{Qt::Key_PageUp, 0}, std::pair{Qt::Key_End, 0}, std::pair{Qt::Key_Home, 0}}) {
        const int before = Slider().GetPos();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the position can be read at once
        // without running the event loop.
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
        if (step != 0) {
            expected = before + step;
            EXPECT_EQ(Slider().GetPos(), expected);
        }
        EXPECT_EQ(m_console->GetDlgItemText(c.label), std::to_string(Slider().GetPos()));
    }
    EXPECT_EQ(Slider().GetPos(), 0); // Home was last
    EXPECT_TRUE(Commands().empty());
    // The click on Mute sends the position that the keys left behind: level 0 with the mute bit
    // gives 0x80.
    Click(c.mute);
    ExpectSetThenGet(0x80);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GainRowTest,
    ::testing::Values(GainRowCase{"Mic", IDC_MIC_MUTE, IDC_MIC_SLIDER, IDC_MIC_GAIN_LABEL,
                                  CMD_SET_MIC_GAIN, CMD_GET_MIC_GAIN},
                      GainRowCase{"Spk", IDC_SPK_MUTE, IDC_SPK_SLIDER, IDC_SPK_GAIN_LABEL,
                                  CMD_SET_SPK_GAIN, CMD_GET_SPK_GAIN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsPanelTest, EchoCancellationSendsTheBoxesStateAndReadsNothingBack) {
    AddRows();
    Select(kFxsRow);
    // The box is not reset between the rounds, so each click toggles what the last one left. The
    // sequence 1, 0, 1 therefore relies on the box being clear at the start.
    for (const uint8_t expected : {uint8_t{1}, uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(expected);
        Card().ClearCalls();
        Click(IDC_ECHO_CANCEL);
        EXPECT_EQ(Checked(IDC_ECHO_CANCEL), expected == 1);
        const auto calls = Commands();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].code, CMD_SET_ECHO_CANCEL);
        EXPECT_EQ(calls[0].channel, kFxsRow);
        EXPECT_EQ(calls[0].request, Bytes{expected});
    }
}

// Either box sends both flags, built from nothing but the two boxes.
TEST_F(SettingsPanelTest, EitherDetectDtmfBoxSendsBothFlags) {
    AddRows();
    Select(kFxoRow);
    struct Case {
        int clicked;
        bool micAfter;
        bool spkAfter;
        uint8_t sent;
    };
    // The microphone flag is 0x10 and the speaker flag 0x01. In the second case the speaker box
    // starts checked and the click clears it, yet 0x10 is sent, because the microphone box is
    // still checked.
    const Case cases[] = {
        {IDC_DETECT_DTMF_MIC, true, false, 0x10}, {IDC_DETECT_DTMF_SPK, true, false, 0x10},
        {IDC_DETECT_DTMF_MIC, true, true, 0x11},  {IDC_DETECT_DTMF_SPK, true, true, 0x11},
        {IDC_DETECT_DTMF_MIC, false, true, 0x01}, {IDC_DETECT_DTMF_SPK, false, false, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.clicked) + " -> " + std::to_string(c.sent));
        // The clicked box starts opposite to its final state and the other one starts in it, so
        // that a single click leads to the wanted pair.
        SetChecked(IDC_DETECT_DTMF_MIC,
                   c.clicked == IDC_DETECT_DTMF_MIC ? !c.micAfter : c.micAfter);
        SetChecked(IDC_DETECT_DTMF_SPK,
                   c.clicked == IDC_DETECT_DTMF_SPK ? !c.spkAfter : c.spkAfter);
        m_console->SetDlgItemText(IDC_STATUS, kSentinel);
        Card().ClearCalls();
        Click(c.clicked);
        const auto calls = Commands();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].code, CMD_SET_DTMF_DETECT);
        EXPECT_EQ(calls[0].channel, kFxoRow);
        EXPECT_EQ(calls[0].request, Bytes{c.sent});
        EXPECT_TRUE(calls[0].replyNull);
        EXPECT_EQ(Status(), kSentinel);
    }
}

// The bridge sets detection through the same routine, with no click on either box.
TEST_F(SettingsPanelTest, ApplyDtmfDetectSendsWhatTheBoxesShowToTheSelectedChannel) {
    AddRows();
    Select(kFxsRow);
    SetChecked(IDC_DETECT_DTMF_MIC, false);
    SetChecked(IDC_DETECT_DTMF_SPK, true);
    Card().ClearCalls();
    m_console->SettingsPanel().ApplyDtmfDetect();
    auto calls = Commands();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].channel, kFxsRow);
    EXPECT_EQ(calls[0].request, Bytes{0x01});

    Select(-1);
    Card().ClearCalls();
    m_console->SettingsPanel().ApplyDtmfDetect();
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Status(), kNoSelection);
}

// A selection moved with the keyboard reads nothing back; the panel's next change goes to the
// newly selected channel all the same.
TEST_F(SettingsPanelTest, OnlyAMouseClickReadsBack) {
    AddRows();
    ClickRow(kFxsRow);
    // Drops the five reads of the mouse click, so that anything recorded from here on comes from
    // the moved selection.
    Card().ClearCalls();
    Select(kFxoRow);
    EXPECT_TRUE(Commands().empty());
    Click(IDC_ECHO_CANCEL);
    const auto calls = Commands();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].channel, kFxoRow);
}

} // namespace
} // namespace control_test
