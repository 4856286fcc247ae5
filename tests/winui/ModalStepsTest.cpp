// The shared driver of modal steps on the dialog layer: steps reach nested runs, a step that
// never becomes ready fails the test instead of hanging it, and what stays open is cancelled.
#include "ModalSteps.h"
#include "TestDialog.h"
#include "winui/Driver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

constexpr int kOuterTemplate = 600;
constexpr int kInnerTemplate = 601;
constexpr int kMissingTemplate = 699;

DialogTemplate Numbered(int id) {
    DialogTemplate t = TestTemplate();
    t.id = id;
    return t;
}

// Its button runs a nested modal dialog, as the console's "..." runs the cadence dialog.
class COuterDialog : public CTestDialog {
public:
    COuterDialog() : CTestDialog(Numbered(kOuterTemplate)) {
        onNotify = [this](Notify code, int id) {
            if (code == Notify::BnClicked && id == ID_BUTTON) {
                CTestDialog inner(Numbered(kInnerTemplate), this);
                innerResult = inner.DoModal();
            }
        };
    }
    int innerResult = 0;
};

void Click(CDialog& dialog, int id) {
    std::string error;
    EXPECT_TRUE(CDialogDriver(dialog).Click(id, &error)) << error;
}

TEST(ModalStepsDriver, StepsReachANestedRunAndReturn) {
    COuterDialog outer;
    ModalSteps steps;
    steps.On(kOuterTemplate, [](CDialog& d) { Click(d, ID_BUTTON); })
        .On(kInnerTemplate, [](CDialog& d) { Click(d, IDOK); })
        .On(kOuterTemplate, [](CDialog& d) { Click(d, IDCANCEL); });
    steps.Start();
    EXPECT_EQ(outer.DoModal(), IDCANCEL);
    steps.WaitFinished();
    EXPECT_TRUE(steps.Finished());
    EXPECT_TRUE(steps.AllRan()) << steps.Ran();
    EXPECT_EQ(outer.innerResult, IDOK);
    EXPECT_EQ(steps.LeftOpen(), 0);
    EXPECT_EQ(steps.Error(), "");
}

TEST(ModalStepsDriver, PredicateStepsAreTriedUntilReady) {
    CTestDialog dialog(Numbered(kOuterTemplate));
    int tries = 0;
    ModalSteps steps;
    steps.Add([&] { return ++tries == 5; }).Then([&] { Click(dialog, IDOK); });
    steps.Start();
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(tries, 5);
    EXPECT_TRUE(steps.AllRan());
}

TEST(ModalStepsDriver, AStepThatNeverBecomesReadyFailsAndEndsTheRun) {
    CTestDialog dialog(Numbered(kOuterTemplate));
    ModalSteps steps;
    steps.On(kMissingTemplate, [](CDialog&) {});
    steps.Start();
    int result = 0;
    EXPECT_NONFATAL_FAILURE(result = dialog.DoModal(), "step 0 never became ready");
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(steps.Finished());
    EXPECT_EQ(steps.Ran(), 0u);
    EXPECT_EQ(steps.LeftOpen(), 0);
}

TEST(ModalStepsDriver, ADialogLeftOpenAfterTheLastStepIsCancelledAndCounted) {
    COuterDialog outer;
    ModalSteps steps;
    steps.On(kOuterTemplate, [](CDialog& d) { Click(d, ID_BUTTON); });
    steps.Start();
    EXPECT_EQ(outer.DoModal(), IDCANCEL);
    steps.WaitFinished();
    EXPECT_EQ(outer.innerResult, IDCANCEL);
    EXPECT_EQ(steps.LeftOpen(), 2); // the nested dialog and the one below it
    EXPECT_EQ(steps.Error(), "");
}

} // namespace
