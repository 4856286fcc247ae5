#include "ControlWindow.h"
#include "app/core/ResourceIds.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace control_test {
namespace {

using Bytes = std::vector<uint8_t>;

const char kNoSelection[] = "No Selected Channel!";
// Put into the status before a click, so that a click which writes no status can be told from one
// which writes an empty or repeated message.
const char kSentinel[] = "previous text";

class LineActionsTest : public ControlWindow {};

TEST_F(LineActionsTest, StartUpLeavesTheCadenceTextAndNoSelectionMessage) {
    EXPECT_EQ(Status(), kNoSelection);
    EXPECT_EQ(m_console->GetDlgItemText(IDC_RING_STYLE_TEXT), "1000:4000/0:0/0:0");
    EXPECT_EQ(m_console->View().Cadence(), (RingCadence{1000, 4000, 0, 0, 0, 0}));
}

TEST_F(LineActionsTest, GainLabelsFollowTheirSlidersFromStartUp) {
    struct Case {
        int slider;
        int label;
    };
    for (const Case c :
         {Case{IDC_MIC_SLIDER, IDC_MIC_GAIN_LABEL}, Case{IDC_SPK_SLIDER, IDC_SPK_GAIN_LABEL}}) {
        SCOPED_TRACE(c.slider);
        EXPECT_EQ(m_console->GetDlgItemText(c.label), "50");
        std::string error;
        ASSERT_TRUE(Driver().Slide(c.slider, 73, &error)) << error;
        EXPECT_EQ(m_console->GetDlgItemText(c.label), "73");
        ASSERT_TRUE(Driver().Slide(c.slider, 0, &error)) << error;
        // Zero must appear as the digit "0", not as an empty label.
        EXPECT_EQ(m_console->GetDlgItemText(c.label), "0");
    }
}

// Each button against each kind of selection: the command goes to the selected row of the
// button's type only, and a refusal names the type that was wanted.
struct ButtonCase {
    const char* name;
    int button;
    std::string filter;
    uint8_t code;
    uint32_t requestLength;
};

// googletest finds this by argument-dependent lookup and prints the name for a parameter; without
// it the parameter would be shown as raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class LineButtonTest : public ControlWindow, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(LineButtonTest, SendsOnlyToASelectedRowOfItsType) {
    const auto& c = GetParam();
    AddRows();
    struct Selection {
        int row;
        std::string type;
    };
    const Selection selections[] = {
        {-1, ""}, {kNullRow, "NULL"}, {kFxsRow, "FXS"}, {kFxoRow, "FXO"}};
    for (const auto& s : selections) {
        SCOPED_TRACE("selected " + (s.row < 0 ? std::string("none") : s.type));
        Select(s.row);
        m_console->SetDlgItemText(IDC_STATUS, kSentinel);
        // Cleared after the row is selected, so the calls checked below come from the click alone.
        fake::FakeCard::Get().ClearCalls();
        Click(c.button);
        const auto calls = Commands();
        if (s.row < 0) {
            EXPECT_EQ(Status(), kNoSelection);
            EXPECT_TRUE(calls.empty());
        } else if (s.type != c.filter) {
            EXPECT_EQ(Status(), "Channel Type Dismatch! " + c.filter);
            EXPECT_TRUE(calls.empty());
        } else {
            EXPECT_EQ(Status(), kSentinel);
            // An assertion that ends the test here, since the lines below index the first call.
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].code, c.code);
            EXPECT_EQ(calls[0].channel, s.row);
            EXPECT_EQ(calls[0].requestLength, c.requestLength);
            // A command without a payload must pass a null request, not a pointer with length 0.
            // Of the five buttons, StartRing alone has a payload: 64 number bytes, 64 name bytes,
            // 8 stamp bytes and a closing zero make 137.
            EXPECT_EQ(calls[0].requestNull, c.requestLength == 0);
            EXPECT_TRUE(calls[0].replyNull);
            EXPECT_EQ(calls[0].replyLength, 0u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, LineButtonTest,
                         ::testing::Values(ButtonCase{"Offhook", IDC_OFFHOOK, "FXO", 0x02, 0},
                                           ButtonCase{"Hangup", IDC_HANGUP, "FXO", 0x01, 0},
                                           ButtonCase{"Flash", IDC_FLASH, "FXO", 0x03, 0},
                                           ButtonCase{"StartRing", IDC_START_RING, "FXS", 0x13,
                                                      137},
                                           ButtonCase{"StopRing", IDC_STOP_RING, "FXS", 0x12, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineActionsTest, FxoRefusalsDoNotChangeTheTable) {
    AddRows();
    Select(kFxsRow);
    Click(IDC_OFFHOOK);
    EXPECT_EQ(m_console->CardLink().Table().GetItemText(kFxsRow, 2), "");
    EXPECT_EQ(m_console->CardLink().Table().GetItemText(kFxsRow, 1), "FXS");
}

TEST_F(LineActionsTest, StartRingStoresCallerIdAndNameWhateverIsSelected) {
    AddRows();
    struct Case {
        int row;
        std::string number;
        std::string name;
    };
    const Case cases[] = {{-1, "5551234", "Bench Phone"},
                          {kFxoRow, "200", "FXO row"},
                          {kNullRow, "", "empty number"},
                          {kFxsRow, "42", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Select(c.row);
        Type(IDC_CALLER_ID, c.number);
        Type(IDC_CALLER_NAME, c.name);
        Click(IDC_START_RING);
        EXPECT_EQ(m_app.GetProfileString("Default", "CallerID", "<missing>"), c.number);
        EXPECT_EQ(m_app.GetProfileString("Default", "CallerName", "<missing>"), c.name);
        EXPECT_EQ(m_console->LineActions().CallerId(), c.number);
        EXPECT_EQ(m_console->LineActions().CallerName(), c.name);
    }
}

std::string Field(const Bytes& r, size_t offset, size_t length) {
    return std::string(r.begin() + offset, r.begin() + offset + length);
}

TEST_F(LineActionsTest, StartRingSendsTheTypedTextsStampedWithTheLocalClock) {
    AddRows();
    Select(kFxsRow);
    Type(IDC_CALLER_ID, "0123456789");
    Type(IDC_CALLER_NAME, "Line Test");
    Click(IDC_START_RING);
    const auto calls = Commands();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].request.size(), 137u);
    // Ten digits and 54 zeros fill the 64 bytes of the number field; below, nine characters and 55
    // zeros fill the name field.
    EXPECT_EQ(Field(calls[0].request, 0, 64), "0123456789" + std::string(54, '\0'));
    EXPECT_EQ(Field(calls[0].request, 64, 64), "Line Test" + std::string(55, '\0'));
    EXPECT_EQ(Field(calls[0].request, 128, 8), "07030905");
    EXPECT_EQ(calls[0].request[136], 0);
}

// Two clicks must give exactly two commands, so a separate cadence command before or after either
// one would break the count.
TEST_F(LineActionsTest, StartRingSendsNoCadence) {
    AddRows();
    Select(kFxsRow);
    Click(IDC_START_RING);
    Click(IDC_STOP_RING);
    const auto calls = Commands();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].code, CMD_START_RING);
    EXPECT_EQ(calls[1].code, CMD_STOP_RING);
}

// The edits take at most 64 bytes, so what the record carries is what the technician sees,
// and a multi-byte character is never cut in half on the way.
TEST_F(LineActionsTest, OverlongTextsAreSentAsTheEditsShowThem) {
    AddRows();
    Select(kFxsRow);
    Type(IDC_CALLER_ID, std::string(70, '9'));
    // 63 letters and a two-byte character make 65 bytes, one more than fits, so the whole
    // character has to go and the name ends after the 63 letters.
    Type(IDC_CALLER_NAME, std::string(63, 'n') + "\xC3\xA4" + "tail");
    Click(IDC_START_RING);
    const std::string shownNumber = m_console->GetDlgItemText(IDC_CALLER_ID);
    const std::string shownName = m_console->GetDlgItemText(IDC_CALLER_NAME);
    EXPECT_LE(shownNumber.size(), 64u);
    EXPECT_LE(shownName.size(), 64u);
    const auto calls = Commands();
    ASSERT_EQ(calls.size(), 1u);
    const Bytes& r = calls[0].request;
    EXPECT_EQ(Field(r, 0, 64), shownNumber + std::string(64 - shownNumber.size(), '\0'));
    EXPECT_EQ(Field(r, 64, 64), shownName + std::string(64 - shownName.size(), '\0'));
    EXPECT_EQ(Field(r, 64, 63), std::string(63, 'n'));
    // Offset 127 is the last byte of the name field (64 + 63), where the first half of the
    // two-byte character would land.
    EXPECT_NE(r[127], 0xC3) << "half a character was sent";
}

} // namespace
} // namespace control_test
