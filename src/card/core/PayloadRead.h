// Reading a payload at an address the card handed over, without trusting it: a null or
// unmapped address is a payload that is not there, never a crash on the card's thread. The
// kernel does the copy (process_vm_readv on this process), so a bad address is an error code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// SIZE bytes at ADDRESS, or nothing when any of them cannot be read.
std::optional<std::vector<uint8_t>> ReadPayloadBytes(uintptr_t address, size_t size);

// The text at ADDRESS with its zero, or nothing when its start cannot be read. A text that
// runs into unreadable memory or past LIMIT bytes ends there (a zero is added).
std::optional<std::vector<uint8_t>> ReadPayloadString(uintptr_t address, size_t limit);
