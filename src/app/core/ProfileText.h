// The profile's text, read and edited the way the platform's profile functions do it: names
// match in any case, values are trimmed, CR, LF and CRLF all end lines, and an edit touches one
// line only. Both functions take the file's bytes; a UTF-16 file (by its byte-order mark) is
// read and written as UTF-16, and one that is not valid UTF-16 reads as empty and is never
// rewritten.
#pragma once

#include <optional>
#include <string>

namespace profile_text {

// The value of the first matching key in the first matching section, trimmed of blanks and
// of one pair of enclosing double or single quotes; nullopt when the key is missing.
std::optional<std::string> FindValue(const std::string& file, const std::string& section,
                                     const std::string& key);

// The leading decimal integer with optional sign; 0 when there is none. Wraps at 32 bits as
// the platform's reader does.
int LeadingInt(const std::string& value);

// The file with the key set: its line rewritten up to its own line ending, or the key added at
// the end of its section, or the section added at the end. Every other byte is kept. New lines
// take the file's first line ending, CRLF when it has none. nullopt when a name or the value
// would break the file's structure (a line break anywhere, "=" in the key, "]" in the section,
// empty names), or when the file or the value has no form in the file's encoding.
std::optional<std::string> SetValue(const std::string& file, const std::string& section,
                                    const std::string& key, const std::string& value);

} // namespace profile_text
