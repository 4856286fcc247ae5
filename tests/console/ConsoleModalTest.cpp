/*
 * Runs the console through its real modal loop and checks what ends the run, what leaves it open
 * and how the About box opens above it. DoModal blocks, so a test first queues its actions and
 * checks in m_steps and then calls RunModal, which makes the console, adds a closing step and
 * starts the queue. The queued steps run inside the loop and reach the console through the
 * fixture, since it does not exist while they are being queued. The code after RunModal sees the
 * ended run.
 */
#include "ConsoleTest.h"
#include "ModalSteps.h"

#include "app/core/ResourceIds.h"
#include "winui/Driver.h"

#include "CaseNames.h"
#include <QDialog>
#include <QLabel>
#include <QWidget>

namespace console_test {
namespace {

// Runs the console modally while the steps act on it; a console still open after them is
// ended so that a failing test cannot hang the run.
class ConsoleModal : public ConsoleTest {
protected:
    int RunModal() {
        // Steps queued before this line captured the fixture and not the pointer, so they find the
        // console made here when they run.
        m_console = MakeConsole();
        // Looks again a while after the last step: a run that ended has left its loop by then.
        m_steps.Add([this, countdown = 100]() mutable {
            // The count is kept in the closure between calls: it starts at 100, so 99 calls answer
            // "not ready" and the 100th goes on to the check.
            if (--countdown > 0) {
                return false;
            }
            if (CDialog::ActiveDialog() == m_console.get()) {
                ADD_FAILURE() << "the console is still open after the last step";
                // -1 differs from the IDCANCEL that the tests expect, so a forced end also fails
                // their check of the result.
                m_console->EndDialog(-1);
            }
            return true;
        });
        m_steps.Start();
        const int result = m_console->DoModal();
        // Set only once DoModal has returned, so a step that still runs inside the loop reads
        // false.
        m_ended = true;
        return result;
    }
    // Waits until the console's modal loop runs (the first step may come before it).
    void WhenConsoleIsUp() {
        m_steps.Add([this] { return CDialog::ActiveDialog() == m_console.get(); });
    }
    // Only queues the check, at the place in the order where it is called. The text is captured by
    // value because the step runs later, within RunModal.
    void ExpectStillOpen(const std::string& after) {
        m_steps.Then([this, after] {
            EXPECT_FALSE(m_ended) << after;
            EXPECT_EQ(CDialog::ActiveDialog(), m_console.get()) << after;
            EXPECT_TRUE(m_console->Window() != nullptr && m_console->Window()->isVisible())
                << after;
        });
    }
    // Dereferences m_console, so it may be called only from a step or after RunModal has made the
    // console.
    CDialogDriver Driver() { return CDialogDriver(*m_console); }

    ModalSteps m_steps;
    bool m_ended = false;
};

// One way to end the run. The lambdas in the case list capture nothing, which lets them convert to
// this plain function pointer.
struct EndCase {
    const char* name;
    void (*act)(CDialogDriver&);
};

class ConsoleEnds : public ConsoleModal, public ::testing::WithParamInterface<EndCase> {};

// Cancel, Esc and the close box end the run; the window's last act closes the card.
TEST_P(ConsoleEnds, EndsTheRunAndClosesTheCard) {
    WhenConsoleIsUp();
    m_steps.Then([this] {
        CDialogDriver driver = Driver();
        GetParam().act(driver);
    });
    // Blocks until the queued act has ended the loop; the checks below then look at a console
    // whose window is gone but whose object the fixture still owns.
    EXPECT_EQ(RunModal(), IDCANCEL);
    EXPECT_FALSE(m_console->IsWindowCreated());
    EXPECT_EQ(fake::FakeCard::Get().CountOf("close"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleEnds,
    ::testing::Values(EndCase{"cancelButton", [](CDialogDriver& d) { d.Click(IDCANCEL); }},
                      EndCase{"escKey", [](CDialogDriver& d) { d.Key("Esc"); }},
                      EndCase{"closeBox", [](CDialogDriver& d) { d.CloseBox(); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct StayCase {
    const char* name;
    void (*act)(CDialogDriver&);
};

class ConsoleStays : public ConsoleModal, public ::testing::WithParamInterface<StayCase> {};

// The act must not end the run, so the test ends it itself with Esc; without that step the closing
// step of RunModal would report a console still open.
TEST_P(ConsoleStays, EnterAndOkLeaveItOpen) {
    WhenConsoleIsUp();
    m_steps.Then([this] {
        CDialogDriver driver = Driver();
        GetParam().act(driver);
    });
    ExpectStillOpen(GetParam().name);
    m_steps.Then([this] { Driver().Key("Esc"); });
    EXPECT_EQ(RunModal(), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleStays,
    ::testing::Values(StayCase{"okButton", [](CDialogDriver& d) { d.Click(IDOK); }},
                      StayCase{"enterKey", [](CDialogDriver& d) { d.Key("Enter"); }},
                      StayCase{"enterInCallerId",
                               [](CDialogDriver& d) {
                                   // Enter is also tried after typing into an edit and, below,
                                   // with the focus set on one, not just on the window as it
                                   // opened.
                                   d.Type(IDC_CALLER_ID, "555");
                                   d.Key("Enter");
                               }},
                      StayCase{"enterInPlayPath",
                               [](CDialogDriver& d) {
                                   d.Focus(IDC_PLAY_PATH);
                                   d.Key("Enter");
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// Gathers the text of each label at any depth below the window, which must exist already. The
// caller searches the list, so the order of the labels does not matter.
std::vector<std::string> LabelTexts(const CDialog& dialog) {
    std::vector<std::string> texts;
    for (const QLabel* label : dialog.Window()->findChildren<QLabel*>()) {
        texts.push_back(label->text().toStdString());
    }
    return texts;
}

class ConsoleAbout : public ConsoleModal, public ::testing::WithParamInterface<unsigned> {};

// The low four bits of a system command are the system's own: any of them opens the box.
TEST_P(ConsoleAbout, OpensTheAboutBoxAndReturnsOnOk) {
    const unsigned command = GetParam();
    WhenConsoleIsUp();
    // The second round shows that the box can be opened again after it was closed with OK.
    for (int round = 0; round < 2; ++round) {
        m_steps.Then([this, command] { m_console->DispatchSysCommand(command, 0); });
        // The box runs its own modal loop above the console, so this step acts on it from within
        // that loop. Until the box is the active dialog the step returns false and is tried again.
        m_steps.Add([this] {
            CDialog* top = CDialog::ActiveDialog();
            if (top == nullptr || top == m_console.get()) {
                return false;
            }
            EXPECT_EQ(top->Template().id, IDD_ABOUTBOX);
            EXPECT_EQ(top->Template().title, std::string("About Probix"));
            EXPECT_EQ(CDialog::ModalStack().size(), 2u);
            const auto labels = LabelTexts(*top);
            EXPECT_NE(std::find(labels.begin(), labels.end(), "Vardex Probix Version 1.0"),
                      labels.end());
            // Comes last because it closes the dialog that top points to.
            CDialogDriver(*top).Click(IDOK);
            return true;
        });
        ExpectStillOpen("after the About box");
    }
    m_steps.Then([this] { Driver().Click(IDCANCEL); });
    EXPECT_EQ(RunModal(), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Commands, ConsoleAbout,
                         ::testing::Values(IDM_ABOUTBOX, IDM_ABOUTBOX | 0x3u, IDM_ABOUTBOX | 0xFu),
                         probix::test::NameBy([](unsigned id) {
                             return "command " + std::to_string(id);
                         }));

TEST_F(ConsoleModal, OtherSystemCommandsKeepTheirDefaultHandling) {
    WhenConsoleIsUp();
    // Adding 0x10 leaves the low four bits alone and changes those above them, so this is a
    // different command and not another form of the About one.
    m_steps.Then([this] { m_console->DispatchSysCommand(IDM_ABOUTBOX + 0x10, 0); });
    ExpectStillOpen("after an unknown system command");
    m_steps.Then([this] { m_console->DispatchSysCommand(SC_CLOSE, 0); });
    EXPECT_EQ(RunModal(), IDCANCEL);
}

} // namespace
} // namespace console_test
