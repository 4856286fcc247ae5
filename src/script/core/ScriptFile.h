// Reading a script file whole. Anything that is not a script is refused before it is read
// (a folder), or while it is (a device or pipe that never ends, a file past the size limit),
// so that a wrong path is an error rather than an empty run or an exhausted memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Past any script a person writes, well below what would strain the machine.
inline constexpr size_t kMaxScriptBytes = size_t{16} << 20;

// The file's text in *text; or why it cannot be a script ("it is a folder", ...).
std::optional<std::string> ReadScriptFile(const std::string& path, std::string* text,
                                          size_t limit = kMaxScriptBytes);
