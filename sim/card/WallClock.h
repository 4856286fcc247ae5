// The local wall clock that stamps caller-ID records ("MMDDhhmm"). Seconds count since the
// epoch read as local time, so a broken-down UTC reading of them gives the local fields.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

int64_t LocalSecondsNow();
std::string StampMMDDhhmm(int64_t localSeconds);

} // namespace sim
