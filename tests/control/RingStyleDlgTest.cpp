#include "ControlWindow.h"
#include "ModalSteps.h"

#include "app/core/ResourceIds.h"
#include "control/RingStyleDlg.h"
#include "control/RingStyleTemplate.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace control_test {
namespace {

using Bytes = std::vector<uint8_t>;

// The order is that of the record, ring before pause for each of the three pairs. Code that walks
// this array reaches all six edit fields, so a field added to the dialog has to be added here to
// be read or overwritten by the tests.
constexpr int kFieldIds[] = {IDC_FIRST_RING,   IDC_FIRST_PAUSE, IDC_SECOND_RING,
                             IDC_SECOND_PAUSE, IDC_THIRD_RING,  IDC_THIRD_PAUSE};

// The result is keyed by control id, so a comparison with an expected map does not depend on the
// order of reading. The texts are copies, which lets a step hand them to the test body after the
// dialog is gone.
std::map<int, std::string> FieldTexts(CDialog& dialog) {
    std::map<int, std::string> texts;
    for (int id : kFieldIds) {
        texts[id] = dialog.GetDlgItemText(id);
    }
    return texts;
}

// A failure here is an EXPECT and not an ASSERT, so the step carries on to its closing click.
// Leaving the step early would keep the modal dialog open and hold up the test that waits for it.
void TypeInto(CDialog& dialog, int id, const std::string& text) {
    std::string error;
    EXPECT_TRUE(CDialogDriver(dialog).Type(id, text, &error)) << error;
}

void ClickIn(CDialog& dialog, int id) {
    std::string error;
    EXPECT_TRUE(CDialogDriver(dialog).Click(id, &error)) << error;
}

// Each member gets a value of its own, so two swapped members cannot cancel out. The record
// alternates ring and pause, and the second half assigns the three rings before the three pauses
// to show that GetCadence puts them back in alternating order. 65535 is the largest value a 16-bit
// field can hold.
TEST(RingStyleDlgMembersTest, StartAtZeroAndMapRingPauseRecordOntoGroupedMembers) {
    CRingStyleDlg dialog;
    EXPECT_EQ(dialog.GetCadence(), RingCadence{});
    dialog.SetCadence(RingCadence{1, 2, 3, 4, 5, 65535});
    EXPECT_EQ(dialog.m_ring1, 1u);
    EXPECT_EQ(dialog.m_pause1, 2u);
    EXPECT_EQ(dialog.m_ring2, 3u);
    EXPECT_EQ(dialog.m_pause2, 4u);
    EXPECT_EQ(dialog.m_ring3, 5u);
    EXPECT_EQ(dialog.m_pause3, 65535u);
    dialog.m_ring1 = 11;
    dialog.m_ring2 = 13;
    dialog.m_ring3 = 15;
    dialog.m_pause1 = 12;
    dialog.m_pause2 = 14;
    dialog.m_pause3 = 16;
    EXPECT_EQ(dialog.GetCadence(), (RingCadence{11, 12, 13, 14, 15, 16}));
}

TEST(RingStyleTemplateTest, FieldsAndButtonsInTabOrder) {
    const DialogTemplate& t = RingStyleTemplate();
    EXPECT_EQ(t.id, IDD_RING_STYLE);
    EXPECT_STREQ(t.title, "Setup Ring Style");
    EXPECT_EQ(t.cx, 234);
    EXPECT_EQ(t.cy, 147);
    EXPECT_STREQ(t.fontFamily, "Verdana");
    EXPECT_EQ(t.fontPointSize, 10);
    // This has to stop the test on failure, because controls[0] is read further down and must
    // exist.
    ASSERT_EQ(t.controls.size(), 22u);
    std::vector<int> addressable;
    for (const auto& c : t.controls) {
        // Controls with IDC_STATIC are left out because they share that id and no code can address
        // one of them by it. Of the 22 controls 8 remain: the two buttons, then the six fields in
        // record order.
        if (c.id != IDC_STATIC) {
            addressable.push_back(c.id);
        }
    }
    EXPECT_EQ(addressable,
              (std::vector<int>{IDOK, IDCANCEL, IDC_FIRST_RING, IDC_FIRST_PAUSE, IDC_SECOND_RING,
                                IDC_SECOND_PAUSE, IDC_THIRD_RING, IDC_THIRD_PAUSE}));
    EXPECT_EQ(t.controls[0].kind, ControlKind::DefPushButton);
}

class RingStyleDlgTest : public ControlWindow {
protected:
    // Clicks "..." and runs the steps inside the dialog; returns when the dialog has ended.
    void RunCadenceDialog(ModalSteps& steps) {
        // The steps have to be armed before the click, since the click brings up the modal dialog
        // that they are there to drive. Started afterwards, they would have nobody to close the
        // dialog for the click to return.
        steps.Start();
        Click(IDC_RING_STYLE);
        steps.WaitFinished();
        // An ASSERT in a helper ends the helper and not the test that called it, so the caller's
        // own checks still run and may report further failures that follow from this one.
        ASSERT_TRUE(steps.Finished());
        EXPECT_EQ(steps.Error(), "");
        EXPECT_TRUE(steps.AllRan()) << steps.Ran() << " steps ran";
        EXPECT_EQ(steps.LeftOpen(), 0) << "a dialog stayed open after the last step";
        // With the dialog ended, the console window must be the active dialog again; otherwise a
        // later click would be aimed at the wrong window.
        EXPECT_EQ(CDialog::ActiveDialog(), m_console.get());
    }
    std::string CadenceText() const { return m_console->GetDlgItemText(IDC_RING_STYLE_TEXT); }
};

TEST_F(RingStyleDlgTest, OpensShowingTheStartUpCadenceInFieldOrder) {
    std::map<int, std::string> shown;
    bool okHasFocus = false;
    ModalSteps steps(m_console.get());
    steps.On(IDD_RING_STYLE, [&](CDialog& d) {
        shown = FieldTexts(d);
        okHasFocus = d.ControlWidget(IDOK) != nullptr && d.ControlWidget(IDOK)->hasFocus();
        ClickIn(d, IDCANCEL);
    });
    RunCadenceDialog(steps);
    EXPECT_EQ(shown, (std::map<int, std::string>{{IDC_FIRST_RING, "1000"},
                                                 {IDC_FIRST_PAUSE, "4000"},
                                                 {IDC_SECOND_RING, "0"},
                                                 {IDC_SECOND_PAUSE, "0"},
                                                 {IDC_THIRD_RING, "0"},
                                                 {IDC_THIRD_PAUSE, "0"}}));
}

TEST_F(RingStyleDlgTest, OkSendsTheNewCadenceToTheSelectedFxsChannelOnly) {
    AddRows();
    Select(kFxsRow);
    m_console->SetDlgItemText(IDC_STATUS, "previous text");
    ModalSteps steps(m_console.get());
    steps.On(IDD_RING_STYLE, [&](CDialog& d) {
        TypeInto(d, IDC_FIRST_RING, "2000");
        ClickIn(d, IDOK);
    });
    RunCadenceDialog(steps);
    EXPECT_EQ(CadenceText(), "2000:4000/0:0/0:0");
    EXPECT_EQ(m_console->View().Cadence(), (RingCadence{2000, 4000, 0, 0, 0, 0}));
    const auto calls = Commands();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, CMD_SET_RING_CADENCE);
    EXPECT_EQ(calls[0].channel, kFxsRow);
    EXPECT_EQ(calls[0].request, (Bytes{0xD0, 0x07, 0xA0, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(calls[0].requestLength, 12u);
    EXPECT_EQ(Status(), "previous text");

    // Selecting another FXS channel does not hand it the cadence.
    fake::FakeCard::Get().ClearCalls();
    Select(1);
    std::string error;
    ASSERT_TRUE(Driver().ClickRow(IDC_CHANNEL_TABLE, 1, &error)) << error;
    for (const auto& call : Commands()) {
        EXPECT_NE(call.code, CMD_SET_RING_CADENCE);
    }
}

TEST_F(RingStyleDlgTest, OkWithAnFxoRowSelectedChangesTheCadenceButSendsNothing) {
    AddRows();
    Select(kFxoRow);
    ModalSteps steps(m_console.get());
    steps.On(IDD_RING_STYLE, [&](CDialog& d) {
        TypeInto(d, IDC_FIRST_RING, "2000");
        ClickIn(d, IDOK);
    });
    RunCadenceDialog(steps);
    EXPECT_EQ(CadenceText(), "2000:4000/0:0/0:0");
    EXPECT_EQ(m_console->View().Cadence(), (RingCadence{2000, 4000, 0, 0, 0, 0}));
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Status(), "Channel Type Dismatch! FXS");
}

// The text is set again even when it reads the same, so the selected channel still gets the
// cadence.
TEST_F(RingStyleDlgTest, OkWithoutEditsSendsTheCurrentCadenceAgain) {
    AddRows();
    Select(kFxsRow);
    ModalSteps steps(m_console.get());
    steps.On(IDD_RING_STYLE, [&](CDialog& d) { ClickIn(d, IDOK); });
    RunCadenceDialog(steps);
    EXPECT_EQ(CadenceText(), "1000:4000/0:0/0:0");
    const auto calls = Commands();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, CMD_SET_RING_CADENCE);
    EXPECT_EQ(calls[0].request, (Bytes{0xE8, 0x03, 0xA0, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Every field typed in the dialog lands in its own place of the record, and the next
// opening shows each value back in the field it came from.
TEST_F(RingStyleDlgTest, EachFieldMapsToItsCadenceValueBothWays) {
    AddRows();
    Select(kFxsRow);
    const std::map<int, std::string> typed = {{IDC_FIRST_RING, "11"},  {IDC_FIRST_PAUSE, "12"},
                                              {IDC_SECOND_RING, "13"}, {IDC_SECOND_PAUSE, "14"},
                                              {IDC_THIRD_RING, "15"},  {IDC_THIRD_PAUSE, "65535"}};
    std::map<int, std::string> shownAgain;
    ModalSteps steps(m_console.get());
    steps.On(IDD_RING_STYLE, [&](CDialog& d) {
        for (const auto& [id, text] : typed) {
            TypeInto(d, id, text);
        }
        ClickIn(d, IDOK);
    });
    RunCadenceDialog(steps);
    EXPECT_EQ(m_console->View().Cadence(), (RingCadence{11, 12, 13, 14, 15, 65535}));
    EXPECT_EQ(CadenceText(), "11:12/13:14/15:65535");
    const auto calls = Commands();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].request, (Bytes{11, 0, 12, 0, 13, 0, 14, 0, 15, 0, 0xFF, 0xFF}));

    ModalSteps again(m_console.get());
    again.On(IDD_RING_STYLE, [&](CDialog& d) {
        shownAgain = FieldTexts(d);
        ClickIn(d, IDCANCEL);
    });
    RunCadenceDialog(again);
    EXPECT_EQ(shownAgain, typed);
}

// Each way out other than OK leaves the cadence, its text and the card as they were.
struct DismissCase {
    const char* name;
    std::function<void(CDialog&)> dismiss;
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name in
// its messages; without it a struct holding a std::function would be shown as raw bytes.
void PrintTo(const DismissCase& c, std::ostream* os) {
    *os << c.name;
}

class RingStyleDismissTest : public RingStyleDlgTest,
                             public ::testing::WithParamInterface<DismissCase> {};

TEST_P(RingStyleDismissTest, ChangesNothingAfterEdits) {
    AddRows();
    Select(kFxsRow);
    ModalSteps steps(m_console.get());
    steps.On(IDD_RING_STYLE, [&](CDialog& d) {
        for (int id : kFieldIds) {
            TypeInto(d, id, "777");
        }
        GetParam().dismiss(d);
    });
    RunCadenceDialog(steps);
    EXPECT_EQ(CadenceText(), "1000:4000/0:0/0:0");
    EXPECT_EQ(m_console->View().Cadence(), (RingCadence{1000, 4000, 0, 0, 0, 0}));
    EXPECT_TRUE(Commands().empty());
}

// The last lambda makes the test name from the case name. Those names must be unique in the suite
// and built from letters and digits, or GoogleTest rejects them.
INSTANTIATE_TEST_SUITE_P(
    Ways, RingStyleDismissTest,
    ::testing::Values(DismissCase{"CancelButton", [](CDialog& d) { ClickIn(d, IDCANCEL); }},
                      DismissCase{"EscKey",
                                  [](CDialog& d) {
                                      std::string error;
                                      EXPECT_TRUE(CDialogDriver(d).Key("Esc", &error)) << error;
                                  }},
                      DismissCase{"CloseBox", [](CDialog& d) { CDialogDriver(d).CloseBox(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A field the exchange refuses keeps the dialog open behind a prompt; the cadence is
// untouched until an OK succeeds.
struct BadFieldCase {
    const char* name;
    int field;
    std::string text;
    std::string promptMentions; // empty: the prompt's wording is the exchange's own
};

void PrintTo(const BadFieldCase& c, std::ostream* os) {
    *os << c.name;
}

class RingStyleBadFieldTest : public RingStyleDlgTest,
                              public ::testing::WithParamInterface<BadFieldCase> {};

TEST_P(RingStyleBadFieldTest, KeepsTheDialogOpenWithAPromptThenCancelChangesNothing) {
    const auto& c = GetParam();
    AddRows();
    Select(kFxsRow);
    std::string prompt;
    bool stillOpen = false;
    ModalSteps steps(m_console.get());
    steps
        .On(IDD_RING_STYLE,
            [&](CDialog& d) {
                TypeInto(d, IDC_FIRST_RING, "3000");
                TypeInto(d, c.field, c.text);
                ClickIn(d, IDOK);
            })
        .On(IDD_MESSAGE_BOX,
            [&](CDialog& box) {
                prompt = box.GetDlgItemText(IDC_MESSAGE_TEXT);
                ClickIn(box, IDOK);
            })
        .On(IDD_RING_STYLE, [&](CDialog& d) {
            stillOpen = true;
            EXPECT_EQ(d.GetDlgItemText(c.field), c.text);
            ClickIn(d, IDCANCEL);
        });
    RunCadenceDialog(steps);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(prompt.empty());
    if (!c.promptMentions.empty()) {
        EXPECT_NE(prompt.find(c.promptMentions), std::string::npos) << prompt;
    }
    EXPECT_EQ(m_console->View().Cadence(), (RingCadence{1000, 4000, 0, 0, 0, 0}));
    EXPECT_EQ(CadenceText(), "1000:4000/0:0/0:0");
    EXPECT_TRUE(Commands().empty());
}

// The range cases sit just past the limit: 65535 is accepted in the mapping test above and 65536
// is refused here. Cut to 16 bits, 65536 would become 0 and 70000 would become 4464, both
// plausible cadence values. 4294967296 is 2 to the power of 32 and would turn into 0 in a 32-bit
// conversion, before any range check could notice it.
INSTANTIATE_TEST_SUITE_P(
    Fields, RingStyleBadFieldTest,
    ::testing::Values(BadFieldCase{"Letters", IDC_SECOND_RING, "abc", ""},
                      BadFieldCase{"TrailingLetter", IDC_FIRST_PAUSE, "12x", ""},
                      BadFieldCase{"Negative", IDC_THIRD_PAUSE, "-5", ""},
                      BadFieldCase{"Empty", IDC_THIRD_RING, "", ""},
                      // Above 16 bits: refused rather than cut to a cadence nobody typed.
                      BadFieldCase{"JustTooLarge", IDC_SECOND_PAUSE, "65536", "65535"},
                      BadFieldCase{"FirstRingTooLarge", IDC_FIRST_RING, "70000", "65535"},
                      BadFieldCase{"BeyondThirtyTwoBits", IDC_THIRD_PAUSE, "4294967296", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RingStyleDlgTest, AfterAPromptACorrectedFieldIsTaken) {
    AddRows();
    Select(kFxsRow);
    ModalSteps steps(m_console.get());
    steps
        .On(IDD_RING_STYLE,
            [&](CDialog& d) {
                TypeInto(d, IDC_SECOND_RING, "99999");
                ClickIn(d, IDOK);
            })
        .On(IDD_MESSAGE_BOX, [&](CDialog& box) { ClickIn(box, IDOK); })
        .On(IDD_RING_STYLE, [&](CDialog& d) {
            TypeInto(d, IDC_SECOND_RING, "500");
            ClickIn(d, IDOK);
        });
    RunCadenceDialog(steps);
    EXPECT_EQ(m_console->View().Cadence(), (RingCadence{1000, 4000, 500, 0, 0, 0}));
    EXPECT_EQ(CadenceText(), "1000:4000/500:0/0:0");
    ASSERT_EQ(Commands().size(), 1u);
}

} // namespace
} // namespace control_test
