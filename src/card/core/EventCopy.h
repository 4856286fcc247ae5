// Moving an event off the card's thread: the payload is read during the callback and the
// record owns its copy, so the window's thread reads it later exactly as it was delivered.
#pragma once

#include "card/core/EventQueue.h"

#include <cstdint>

// Copies the version string and the ChannelList up to their zero, the caller-ID record's
// three texts; keeps the audio object's address and every value as they are. A payload whose
// address is null or cannot be read is an event without data (noData), with an empty copy.
EventRecord CopyEvent(uint32_t eventWord, uintptr_t argument);
// The argument to hand LogEvent and HandleEvent: the owned copy's address for a payload,
// otherwise the delivered value or address. Valid while the record lives.
uintptr_t RecordArgument(const EventRecord& record);
