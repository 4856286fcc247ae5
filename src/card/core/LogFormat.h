// The event log's lines: "MM:SS-" from the local minute and second, the event's message, "\n".
#pragma once

#include "clock/Clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Appends the message of an event to `out`; false, with nothing appended, for the types that
// are not logged. Payloads are read at the argument's address, so it must be valid while this
// runs. With noData, the message of a payload event whose payload the card did not deliver
// (its address was null or unreadable): the event's name and "(no data)".
bool AppendLogMessage(std::string& out, uint32_t eventWord, uintptr_t argument, bool noData);
// The same, as a string of its own.
std::optional<std::string> LogMessage(uint32_t eventWord, uintptr_t argument);
std::optional<std::string> LogMessageWithoutData(uint32_t eventWord);
std::string LogPrefix(const LocalTime& time);
std::string LogLine(const LocalTime& time, const std::string& message);

// The prefix for a reading of the wall clock, formatted anew only when the reading falls in
// another second than the one before: a busy card logs many lines a second.
class CLogStamp {
public:
    std::string_view PrefixAt(const WallReading& reading);

private:
    bool m_valid = false;
    bool m_virtual = false;
    int64_t m_second = 0;
    std::string m_prefix;
};
