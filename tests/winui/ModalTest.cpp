// Modal runs: results, the stack of running dialogs, the one below disabled, and the end
// of a run (window gone, controls detached, then PostNcDestroy).
#include "TestDialog.h"
#include "winui/Driver.h"

#include "CaseNames.h"
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs dialogs to their end and checks the result, the stack of running dialogs and the state left
// behind. DoModal blocks, so a test first posts its step with a zero timer, the dialog's own loop
// runs that step, and the checks of the outcome follow the DoModal call. CRunDialog, built on the
// small template made here, notes at PostNcDestroy what still exists, and can end itself while it
// initialises or start another modal run from its button. Several tests use a created, non-modal
// dialog instead, which ends through DestroyWindow.
DialogTemplate SmallTemplate(int id) {
    return {id,
            "Small",
            120,
            60,
            "Verdana",
            10,
            DialogSysMenu | DialogModalFrame,
            {{ControlKind::Edit, ID_EDIT, "", 10, 10, 60, 13, StyleTabStop},
             {ControlKind::PushButton, ID_BUTTON, "Nested", 10, 30, 40, 14, StyleTabStop},
             {ControlKind::DefPushButton, IDOK, "OK", 60, 40, 25, 14, StyleTabStop},
             {ControlKind::PushButton, IDCANCEL, "Cancel", 90, 40, 25, 14, StyleTabStop}}};
}

// Records, at its end, what a modal run leaves behind.
class CRunDialog : public CTestDialog {
public:
    explicit CRunDialog(int id, CDialog* parent = nullptr)
        : CTestDialog(SmallTemplate(id), parent) {}
    bool endInInit = false;
    // Starts as true so that a PostNcDestroy that never ran fails the test as well.
    bool windowAtPostNcDestroy = true;
    bool listAttachedAtPostNcDestroy = true;
    std::function<void()> onNested;

protected:
    bool OnInitDialog() override {
        CDialog::OnInitDialog();
        if (endInInit) {
            // 42 is neither IDOK nor IDCANCEL, so DoModal can return it only because of this call.
            EndDialog(42);
        }
        return true;
    }
    void PostNcDestroy() override {
        windowAtPostNcDestroy = IsWindowCreated();
        listAttachedAtPostNcDestroy = m_rich.IsAttached();
        // The base call adds "PostNcDestroy" to calls, which the tests read, so the override has
        // to pass the call on.
        CTestDialog::PostNcDestroy();
    }
    // A set onNested consumes the button's click by returning true. All other notifications, and
    // the button without a hook, go to CTestDialog as usual.
    bool RouteNotify(Notify code, int id) override {
        if (code == Notify::BnClicked && id == ID_BUTTON && onNested) {
            onNested();
            return true;
        }
        return CTestDialog::RouteNotify(code, id);
    }
};

// A zero timer fires only from an event loop, so the step waits until DoModal spins its own. Steps
// capture the test's locals by reference, so DoModal has to be called in the same scope.
void Post(std::function<void()> step) {
    QTimer::singleShot(0, std::move(step));
}

} // namespace

struct ResultCase {
    const char* key; // "Enter", "Esc", or "close"
    int result;
};

class ModalResult : public ::testing::TestWithParam<ResultCase> {};

// The step types before it closes, so the run shows both the result and whether the typed text was
// taken over.
TEST_P(ModalResult, EndsWithTheResultOfHowItWasClosed) {
    CRunDialog dialog(300);
    const std::string key = GetParam().key;
    Post([&] {
        EXPECT_EQ(CDialog::ActiveDialog(), &dialog);
        EXPECT_TRUE(dialog.Window()->isVisible());
        CDialogDriver driver(dialog);
        ASSERT_TRUE(driver.Type(ID_EDIT, "typed"));
        if (key == "close") {
            driver.CloseBox();
        } else {
            driver.Key(key);
        }
    });
    EXPECT_EQ(dialog.DoModal(), GetParam().result);
    EXPECT_FALSE(dialog.IsWindowCreated());
    EXPECT_FALSE(dialog.windowAtPostNcDestroy);
    EXPECT_EQ(dialog.calls.back(), "PostNcDestroy");
    EXPECT_EQ(CDialog::ActiveDialog(), nullptr);
    // Only OK transfers the edit into m_text. After Esc or the close box the typed text is dropped
    // and the member stays empty.
    EXPECT_EQ(dialog.m_text, GetParam().result == IDOK ? "typed" : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ModalResult,
                         ::testing::Values(ResultCase{"Enter", IDOK}, ResultCase{"Esc", IDCANCEL},
                                           ResultCase{"close", IDCANCEL}),
                         probix::test::NameBy([](const ResultCase& c) { return c.key; }));

TEST(Modal, EndDialogBeforeTheLoopStillEndsIt) {
    CRunDialog dialog(301);
    dialog.endInInit = true;
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_FALSE(dialog.IsWindowCreated());
    // EndDialog ends the run directly: neither OnOK nor OnCancel is logged.
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"PostNcDestroy"}));
}

// The outer step clicks the button, the click reaches onNested, and that posts a second step and
// blocks in the inner DoModal. The second step runs in the inner loop and ends it with Enter,
// after which everything unwinds back into the outer step, and Esc ends the outer run.
TEST(Modal, NestedRunStacksAndDisablesTheOneBelow) {
    CRunDialog outer(310);
    CRunDialog inner(311, &outer);
    std::vector<size_t> depths;
    bool outerEnabledDuringInner = true;
    bool outerClickRefused = false;
    outer.onNested = [&] {
        // Must be posted before the inner DoModal, which does not return until this step has ended
        // it.
        Post([&] {
            depths.push_back(CDialog::ModalStack().size());
            EXPECT_EQ(CDialog::ActiveDialog(), &inner);
            outerEnabledDuringInner = outer.Window()->isEnabled();
            std::string error;
            outerClickRefused = !CDialogDriver(outer).Click(ID_BUTTON, &error);
            // Keys go to the dialog on top, whichever driver sends them.
            CDialogDriver(outer).Key("Enter");
        });
        EXPECT_EQ(inner.DoModal(), IDOK);
        depths.push_back(CDialog::ModalStack().size());
    };
    Post([&] {
        depths.push_back(CDialog::ModalStack().size());
        CDialogDriver driver(outer);
        ASSERT_TRUE(driver.Focus(ID_EDIT));
        // Click returns only after onNested, and so the whole inner run, has finished. The checks
        // below therefore see the outer dialog enabled again.
        ASSERT_TRUE(driver.Click(ID_BUTTON)); // runs the inner dialog to its end
        EXPECT_TRUE(outer.Window()->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), outer.ControlWidget(ID_BUTTON))
            << "the focus comes back to where it was";
        driver.Key("Esc");
    });
    EXPECT_EQ(outer.DoModal(), IDCANCEL);
    // One dialog runs before the click, two during the inner run, and one again once it has
    // returned.
    EXPECT_EQ(depths, (std::vector<size_t>{1, 2, 1}));
    EXPECT_FALSE(outerEnabledDuringInner);
    EXPECT_TRUE(outerClickRefused);
    EXPECT_EQ(inner.calls, (std::vector<std::string>{"OnOK", "PostNcDestroy"}));
}

TEST(Modal, MessageBoxOverANestedDialogOverACreatedOne) {
    CTestDialog console;
    ASSERT_TRUE(console.Create());
    CRunDialog cadence(312);
    std::vector<CDialog*> stackSeen;
    int topTemplate = -1;
    cadence.onNested = [&] {
        Post([&] {
            stackSeen = CDialog::ModalStack();
            // The id is copied now because the message box is gone by the time the checks run.
            topTemplate = CDialog::ActiveDialog()->Template().id;
            // The driver belongs to the console, yet Enter closes the message box, since that is
            // the dialog on top.
            CDialogDriver(console).Key("Enter");
        });
        AfxMessageBox("nested");
    };
    Post([&] {
        ASSERT_TRUE(CDialogDriver(cadence).Click(ID_BUTTON));
        // The message box has been closed by now, so this Enter reaches the cadence dialog and
        // gives the IDOK below.
        CDialogDriver(cadence).Key("Enter");
    });
    EXPECT_EQ(cadence.DoModal(), IDOK);
    // A created dialog counts in the stack too: the console at the bottom, the cadence dialog
    // above it and the message box on top.
    ASSERT_EQ(stackSeen.size(), 3u);
    EXPECT_EQ(stackSeen[0], &console);
    EXPECT_EQ(stackSeen[1], &cadence);
    EXPECT_EQ(topTemplate, IDD_MESSAGE_BOX);
    // The console was never ended, so it is the active dialog again after the modal run.
    EXPECT_EQ(CDialog::ActiveDialog(), &console);
    EXPECT_TRUE(console.Window()->isEnabled());
}

TEST(Modal, ControlsAreDetachedBeforePostNcDestroy) {
    CTestDialog full;
    ASSERT_TRUE(full.Create());
    EXPECT_TRUE(full.m_rich.IsAttached());
    full.m_rich.ReplaceSel("kept\n");
    full.DestroyWindow();
    EXPECT_FALSE(full.m_rich.IsAttached());
    EXPECT_EQ(full.m_rich.GetText(), "kept\n") << "the text lives in the object";
    EXPECT_EQ(CDialog::ActiveDialog(), nullptr);
    full.DestroyWindow(); // a second time does nothing
    EXPECT_EQ(full.calls, (std::vector<std::string>{"PostNcDestroy"}));
}

TEST(Modal, DestroyedFromItsOwnHandlerIsSafe) {
    CTestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.onNotify = [&](Notify code, int id) {
        if (code == Notify::BnClicked && id == ID_BUTTON) {
            // The clicked button is still handling its click here, so its widget must outlive the
            // handler.
            dialog.DestroyWindow();
        }
    };
    ASSERT_TRUE(CDialogDriver(dialog).Click(ID_BUTTON));
    EXPECT_FALSE(dialog.IsWindowCreated());
    // Runs the deferred deletions now, so that the window is really deleted inside this test.
    // PostNcDestroy must still have run only once.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"PostNcDestroy"}));
}

TEST(Modal, WorkAfterDestroyRunsOnceTheEndHasFinished) {
    // A modal run and a created dialog's DestroyWindow: the work sees PostNcDestroy done and
    // the window gone, and runs only at the next end.
    for (const bool modal : {true, false}) {
        CRunDialog dialog(320);
        std::vector<std::string> seen;
        // The work notes the last logged call and whether the window exists at the moment it runs,
        // which gives two entries each time.
        dialog.AfterDestroy([&] {
            seen.push_back(dialog.calls.empty() ? "none" : dialog.calls.back());
            seen.push_back(dialog.IsWindowCreated() ? "window" : "no window");
        });
        if (modal) {
            Post([&] {
                EXPECT_TRUE(seen.empty());
                dialog.EndDialog(IDCANCEL);
            });
            EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        } else {
            ASSERT_TRUE(dialog.Create());
            EXPECT_TRUE(seen.empty());
            dialog.DestroyWindow();
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"PostNcDestroy", "no window"})) << modal;
        // A second run of the same dialog must not repeat the work: seen would then hold four
        // entries instead of two.
        dialog.endInInit = true;
        EXPECT_EQ(dialog.DoModal(), 42);
        EXPECT_EQ(seen.size(), 2u) << "the work ran once";
    }
}
