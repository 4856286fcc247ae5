// The run's results as a TAP version 13 stream: the version line first, one test line per case
// as it ends (with a YAML block giving line, check, expected and seen of each check that did
// not hold, or the script error), and the plan last, since loops make the count known only at
// the end.
#pragma once

#include "script/core/RunResults.h"

#include <string>

std::string TapHeader(); // "TAP version 13\n"
// "ok 3 - FXS port 3\n", or "not ok ..." with its diagnostic block; a skipped case is
// "ok N - NAME # SKIP why".
std::string TapCase(const CRunResults& results, const CaseResult& result, int number);
std::string TapPlan(int count); // "1..N\n"
// An echo's text as TAP comment lines, so that it cannot be read as a test line.
std::string TapComment(const std::string& text);
