#include "script/core/CheckReport.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckReportTest, FailLineAndSummary) {
    CCheckReport report;
    report.Pass();
    EXPECT_EQ(report.Fail(12, "\"FXS\"", "\"FXO\""), "FAIL line 12: expected \"FXS\" got \"FXO\"");
    report.Pass();
    EXPECT_EQ(report.Fail(4, "seized", "idle", "expect line 5 seized"),
              "FAIL line 4: expected seized got idle (expect line 5 seized)");
    EXPECT_EQ(report.Summary(), "2 passed, 2 failed");
}

TEST(CheckReportTest, ExitCodeTellsErrorsFromFailures) {
    CCheckReport none;
    EXPECT_EQ(none.Exit(), CCheckReport::AllPassed);
    EXPECT_EQ(none.Summary(), "0 passed, 0 failed");

    CCheckReport passed;
    passed.Pass();
    EXPECT_EQ(passed.Exit(), 0);

    CCheckReport failed;
    failed.Pass();
    failed.Fail(3, "1", "2");
    EXPECT_EQ(failed.Exit(), 1);

    // An error outweighs failures seen before it.
    CCheckReport error;
    error.Fail(3, "1", "2");
    EXPECT_EQ(error.Error(7, "unknown control 9999"), "ERROR line 7: unknown control 9999");
    EXPECT_EQ(error.Exit(), 2);
    EXPECT_TRUE(error.HasError());
    EXPECT_EQ(error.Error(0, "cannot read the script x.pbx"),
              "ERROR: cannot read the script x.pbx");
}

} // namespace
