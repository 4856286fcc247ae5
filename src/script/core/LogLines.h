// Reading the event log's text the way checks see it: lines end in "\n" and start with the
// "MM:SS-" time prefix.
#pragma once

#include <string>
#include <vector>

size_t LogLineCount(const std::string& log);
// The last line without its time prefix and line feed; false when the log is empty.
bool LastLogMessage(const std::string& log, std::string* message);
// The last count lines, whole (prefix included, line feed removed), oldest first.
std::vector<std::string> LastLogLines(const std::string& log, size_t count);
