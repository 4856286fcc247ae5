// The run's results as a JUnit XML document, the form CI servers read: one testsuite for the
// script, one testcase per test case, a failure with every check that did not hold (line,
// check, expected and seen), an error for the script error that stopped the run, a skipped
// case for a loop over no channel.
#pragma once

#include "script/core/RunResults.h"

#include <string>

std::string JUnitReport(const CRunResults& results);

// "line 12: expected "FXS" got "NULL" (expect cell 3 "Type" "FXS")", with the file before
// the line when it is not the script itself (an included file).
std::string FailureText(const CRunResults& results, const CheckOutcome& check);
std::string ErrorText(const CRunResults& results, const ScriptFault& error);
