// The statuses the simulated card returns. Open and close use the console's table of
// messages; command statuses are the card's own (the console never acts on them).
#pragma once

#include <cstdint>

namespace sim {

// QV_DeviceIoOpen / QV_DeviceIoClose
inline constexpr uint32_t kOpenOk = 0;
inline constexpr uint32_t kOpenBadPointers = 1; // "Memory Map Error!": no params or callback
inline constexpr uint32_t kOpenBadMode = 3;     // "Device Version Error!": mode other than 1
inline constexpr uint32_t kOpenBadSettings = 6; // "Device Communicate Error!": country, block
inline constexpr uint32_t kCloseNotOpen = 5;    // "Device Have Not Opened!"
inline constexpr uint32_t kAlreadyOpen = 9;     // "Device Is Busy Now!"

// QV_DeviceIoControl
inline constexpr uint32_t kCmdOk = 0;
inline constexpr uint32_t kCmdUnknown = 1;   // no such command code
inline constexpr uint32_t kCmdNoChannel = 2; // past the positions, or an empty position
inline constexpr uint32_t kCmdWrongType = 3; // the command is not for this channel's type
inline constexpr uint32_t kCmdBadLength = 4; // request or reply of the wrong size
inline constexpr uint32_t kCmdNotOpen = 5;   // the card is closed
inline constexpr uint32_t kCmdBadValue = 6;  // a value the command does not take
inline constexpr uint32_t kCmdBusy = 9;      // e.g. ringing a telephone that is off-hook

} // namespace sim
