// What a row says about its port and which buttons it offers, for every state of each port.
#include "benchwin/core/RowTexts.h"

#include <gtest/gtest.h>

namespace {

using vardex::LineState;
using vardex::PhoneState;
using vardex::PortKind;

// ringOn is the moment within a ring: for a ringing telephone true reads "Ringing (bell)" and
// false "Ringing (pause)". The line field keeps its default.
vardex::PortView Phone(PhoneState state, bool ringOn = false) {
    vardex::PortView v;
    v.kind = PortKind::Fxs;
    v.phone = state;
    v.ringOn = ringOn;
    return v;
}

vardex::PortView Line(LineState state, bool ringOn = false) {
    vardex::PortView v;
    v.kind = PortKind::Fxo;
    v.line = state;
    v.ringOn = ringOn;
    return v;
}

// Joins the captions in the order RowButtons gives them, with "(off)" after a disabled one, so one
// string checks order, wording and enabling together. A port without buttons gives an empty
// string.
std::string Captions(const vardex::PortView& view) {
    std::string out;
    for (const ButtonFace& f : RowButtons(view)) {
        out += (out.empty() ? "" : " ") + f.caption + (f.enabled ? "" : "(off)");
    }
    return out;
}

struct RowCase {
    vardex::PortView view;
    const char* state;
    const char* buttons;
};

TEST(RowTexts, StateAndButtonsFollowThePort) {
    // The two Ringing cases of each port differ in ringOn alone: the state's text changes and the
    // buttons do not. The default PortView is a position with no port, which has neither text nor
    // buttons.
    const RowCase cases[] = {
        {Phone(PhoneState::Idle), "Idle", "Lift Flash(off) Say file..."},
        {Phone(PhoneState::Ringing, true), "Ringing (bell)", "Lift Flash(off) Say file..."},
        {Phone(PhoneState::Ringing, false), "Ringing (pause)", "Lift Flash(off) Say file..."},
        {Phone(PhoneState::Offhook), "Off hook", "Hang up Flash Say file..."},
        {Line(LineState::Idle), "Idle", "Ring in Stop(off) Unready"},
        {Line(LineState::Ringing, true), "Ringing (ring)", "Ring in(off) Stop Unready"},
        {Line(LineState::Ringing, false), "Ringing (pause)", "Ring in(off) Stop Unready"},
        {Line(LineState::Seized), "Seized", "Ring in(off) Stop Unready"},
        {Line(LineState::Unready), "Unready", "Ring in(off) Stop(off) Ready"},
        {vardex::PortView{}, "", ""},
    };
    for (const RowCase& c : cases) {
        EXPECT_EQ(StateText(c.view), c.state);
        EXPECT_EQ(Captions(c.view), c.buttons) << c.state;
    }
    EXPECT_EQ(PortText(PortKind::Fxs), "Telephone");
    EXPECT_EQ(PortText(PortKind::Fxo), "Line");
    EXPECT_EQ(PortText(PortKind::None), "");
}

// A script names a button by what it reads now: "hangup" is no button of an idle telephone.
TEST(RowTexts, ScriptWordsNameTheFacesAsTheyRead) {
    const std::vector<ButtonFace> idle = RowButtons(Phone(PhoneState::Idle));
    // ASSERT ends the test here on null, since the next line reads through the pointer.
    ASSERT_NE(FindButton(idle, "lift"), nullptr);
    EXPECT_EQ(FindButton(idle, "lift")->button, BenchButton::Hook);
    EXPECT_EQ(FindButton(idle, "hangup"), nullptr);
    EXPECT_EQ(FindButton(idle, "say")->button, BenchButton::Say);
    const std::vector<ButtonFace> offhook = RowButtons(Phone(PhoneState::Offhook));
    // The same Hook button that "lift" found above: the word follows the caption, while the
    // button's identity stays.
    EXPECT_EQ(FindButton(offhook, "hangup")->button, BenchButton::Hook);
    EXPECT_EQ(FindButton(offhook, "lift"), nullptr);
    const std::vector<ButtonFace> unready = RowButtons(Line(LineState::Unready));
    EXPECT_EQ(FindButton(unready, "ready")->button, BenchButton::Readiness);
    EXPECT_EQ(FindButton(unready, "unready"), nullptr);
    // The temporary list lives until the end of the whole expression, so the result is read while
    // the list still exists. To keep the pointer longer, hold the list in a variable, as idle is
    // above.
    EXPECT_EQ(FindButton(RowButtons(Line(LineState::Idle)), "ring")->button, BenchButton::RingIn);
    EXPECT_EQ(FindButton(RowButtons(Line(LineState::Idle)), "lift"), nullptr);
}

TEST(RowTexts, ListenFollowsTheOutputAndTheRowThatPlays) {
    const auto idle = Phone(PhoneState::Idle);
    // The first flag says there is a sound output, the second that this row is the one playing.
    // Indexing with [0] needs a row with a port, as the list is empty without one.
    EXPECT_EQ(ListenButtons(idle, true, false)[0].caption, "Listen");
    EXPECT_TRUE(ListenButtons(idle, true, false)[0].enabled);
    EXPECT_EQ(ListenButtons(Line(LineState::Seized), true, true)[0].caption, "Listening");
    EXPECT_FALSE(ListenButtons(idle, false, false)[0].enabled);
    EXPECT_TRUE(ListenButtons(vardex::PortView{}, true, false).empty());
    EXPECT_NE(FindButton(ListenButtons(idle, true, true), "listen"), nullptr);
}

} // namespace
