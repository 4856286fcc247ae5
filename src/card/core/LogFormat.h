// The event log's lines: "MM:SS-" from the local minute and second, the event's message, "\n".
#pragma once

#include "winui/Clock.h"

#include <cstdint>
#include <optional>
#include <string>

// The message of an event, or nothing for the types that are not logged. Payloads are read
// at the argument's address, so it must be valid while this runs.
std::optional<std::string> LogMessage(uint32_t eventWord, uintptr_t argument);
// The message of a payload event whose payload the card did not deliver (its address was null
// or unreadable): the event's name and "(no data)"; nothing for the other types.
std::optional<std::string> LogMessageWithoutData(uint32_t eventWord);
std::string LogPrefix(const LocalTime& time);
std::string LogLine(const LocalTime& time, const std::string& message);
