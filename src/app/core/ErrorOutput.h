// What the program writes on standard error: one line per message, each starting with
// "probix: " so that it stands apart from a script's report and from other programs' lines in
// a CI log.
#pragma once

#include <string>

// "probix: MESSAGE\n"
std::string ErrorLine(const std::string& message);

// Writes ErrorLine(message) on standard error in one write, so that lines from two threads
// never interleave.
void PrintError(const std::string& message);
