// The profile's file on disk: reading it whole, and replacing it under a lock. A write
// resolves symbolic links so that the link stays and its target changes, refuses a read-only
// file or folder, and goes through one temporary file per profile (".NAME.tmp" beside the
// target) renamed over it, so that a reader sees the old profile or the new one and a killed
// writer leaves at most that one file, which the next write takes over.
#pragma once

#include <functional>
#include <string>

namespace profile_file {

enum class ReadResult { Ok, Missing, Failed };

// *why, when given, says why a read failed.
ReadResult Read(const std::string& path, std::string* text, std::string* why = nullptr);

// The file a write to PATH changes: the end of its chain of symbolic links, or PATH itself.
std::string WriteTarget(const std::string& path);

// The one temporary file a write to TARGET uses.
std::string TempPath(const std::string& target);

// Changes the text of the file in a text -> text edit that returns false (with *why) to give
// up. The read, the edit and the rename hold an exclusive lock on the temporary file, so that
// two programs writing one profile never lose each other's changes.
using Edit = std::function<bool(std::string& text, std::string* why)>;
bool Update(const std::string& path, const Edit& edit, std::string* why);

} // namespace profile_file
