// Opening the path of a sound file, to play or to record, only when it names a regular file.
#pragma once

#include <string>

namespace sim {

// open(2) with `flags` (and 0644 for a file it creates), kept only when the path is a regular
// file or a link to one: a FIFO or a device is refused without waiting for it, as a missing
// file is. The descriptor that is returned blocks as usual, and *size (when given) is the
// file's size at the open; -1 with *error set on failure.
int OpenRegularFile(const std::string& path, int flags, std::string* error,
                    long long* size = nullptr);

} // namespace sim
