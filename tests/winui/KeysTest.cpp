// Enter, Esc, Tab and the close box, and where they are routed.
#include "TestDialog.h"
#include "winui/Driver.h"

#include "CaseNames.h"
#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Each test gets a freshly created dialog and a driver bound to it, sends a key or a click through
// the driver, and compares what the dialog logged. The calls list holds the handlers that ran, in
// order, and the events list holds the control notifications. The driver is declared after the
// dialog because it is built from it, and SetUp must have created the window before the driver can
// reach a control.
class Keys : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dialog.Create()); }
    CTestDialog m_dialog;
    CDialogDriver m_driver{m_dialog};
};

} // namespace

TEST_F(Keys, InitialFocusIsTheFirstTabStop) {
    EXPECT_EQ(QApplication::focusWidget(), m_dialog.ControlWidget(ID_RADIO1));
}

struct EnterCase {
    int focusId; // where the focus is when Enter is pressed
};

class EnterAnywhere : public Keys, public ::testing::WithParamInterface<int> {};

TEST_P(EnterAnywhere, RunsOnOKAndNothingElse) {
    // With the base OnOK the dialog would end here, and the check below that the window is still
    // there could not hold.
    m_dialog.okDoesNothing = true; // as the console's OnOK
    ASSERT_TRUE(m_driver.Focus(GetParam()));
    // Moving the focus raises notifications of its own, such as EnKillFocus when an edit is left,
    // so they are dropped before the key.
    m_dialog.events.clear();
    ASSERT_TRUE(m_driver.Key("Enter"));
    EXPECT_EQ(m_dialog.calls, (std::vector<std::string>{"OnOK"}));
    EXPECT_TRUE(m_dialog.IsWindowCreated()) << "the window stays open";
    // With the focus on ID_BUTTON or IDCANCEL, a click event from that id would mean that Enter
    // pressed the focused button. A click of IDOK is allowed.
    for (const auto& e : m_dialog.events) {
        EXPECT_FALSE(e.code == Notify::BnClicked && e.id != IDOK) << "Enter clicked " << e.id;
    }
}

INSTANTIATE_TEST_SUITE_P(Focus, EnterAnywhere,
                         ::testing::Values(ID_EDIT, ID_READONLY, ID_BUTTON, IDCANCEL, ID_CHECK,
                                           ID_LIST, ID_COMBO, ID_SLIDER),
                         probix::test::NameBy([](int id) {
                             return "control " + std::to_string(id);
                         }));

TEST_F(Keys, EnterWithTheBaseOnOKTakesTheDataAndEnds) {
    m_dialog.SetDlgItemText(ID_EDIT, "taken");
    ASSERT_TRUE(m_driver.Key("Enter"));
    EXPECT_EQ(m_dialog.m_text, "taken");
    EXPECT_EQ(m_dialog.ModalResult(), IDOK);
    EXPECT_FALSE(m_dialog.IsWindowCreated());
    EXPECT_EQ(m_dialog.calls, (std::vector<std::string>{"OnOK", "PostNcDestroy"}));
}

TEST_F(Keys, EscRunsOnCancel) {
    ASSERT_TRUE(m_driver.Focus(ID_EDIT));
    ASSERT_TRUE(m_driver.Key("Esc"));
    EXPECT_EQ(m_dialog.calls, (std::vector<std::string>{"OnCancel", "PostNcDestroy"}));
    EXPECT_EQ(m_dialog.ModalResult(), IDCANCEL);
}

TEST_F(Keys, CloseBoxGoesThroughTheSystemCommand) {
    m_driver.CloseBox();
    // The system command comes first and leads to OnCancel, so a dialog that handles SC_CLOSE
    // itself sees it before anything ends.
    EXPECT_EQ(m_dialog.calls, (std::vector<std::string>{"sys " + std::to_string(SC_CLOSE),
                                                        "OnCancel", "PostNcDestroy"}));
}

struct ButtonCase {
    int id;
    bool routeOk;
    std::vector<std::string> calls;
};

class ButtonsOneAndTwo : public Keys, public ::testing::WithParamInterface<ButtonCase> {};

// A routed IDOK is consumed by the map, so OnOK never runs and calls stays empty. IDCANCEL still
// ends the dialog, since okDoesNothing touches OnOK alone.
TEST_P(ButtonsOneAndTwo, RunTheirDefaultUnlessTheMapRoutesThem) {
    m_dialog.routeOk = GetParam().routeOk;
    m_dialog.okDoesNothing = true;
    ASSERT_TRUE(m_driver.Click(GetParam().id));
    EXPECT_EQ(m_dialog.calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonsOneAndTwo,
    ::testing::Values(ButtonCase{IDOK, false, {"OnOK"}}, ButtonCase{IDOK, true, {}},
                      ButtonCase{IDCANCEL, false, {"OnCancel", "PostNcDestroy"}},
                      ButtonCase{ID_BUTTON, false, {}}),
    probix::test::NameBy([](const ButtonCase& c) {
        return std::to_string(c.id) + (c.routeOk ? " routed" : " direct");
    }));

TEST_F(Keys, TabFollowsTheTemplateOrderPastDisabledControls) {
    ASSERT_TRUE(m_driver.Focus(ID_BUTTON));
    ASSERT_TRUE(m_driver.Key("Tab"));
    EXPECT_EQ(QApplication::focusWidget(), m_dialog.ControlWidget(IDOK)); // ID_DISABLED skipped
    ASSERT_TRUE(m_driver.Focus(ID_EDIT));
    m_dialog.events.clear();
    ASSERT_TRUE(m_driver.Key("Tab"));
    EXPECT_EQ(QApplication::focusWidget(), m_dialog.ControlWidget(ID_EDIT2));
    // Tab from edit to edit must end the first one exactly once.
    EXPECT_EQ(m_dialog.Of(Notify::EnKillFocus),
              (std::vector<CTestDialog::Event>{{Notify::EnKillFocus, ID_EDIT}}));
}

TEST_F(Keys, UnknownKeyIsRefused) {
    std::string error;
    EXPECT_FALSE(m_driver.Key("F13", &error));
    EXPECT_NE(error.find("F13"), std::string::npos);
}
