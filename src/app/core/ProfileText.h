// The profile's text, read and edited the way the platform's profile functions do it: names
// match in any case, values are trimmed, and an edit touches one line only.
#pragma once

#include <optional>
#include <string>

namespace profile_text {

// The value of the first matching key in the first matching section, trimmed of blanks and
// of one pair of enclosing double quotes; nullopt when the key is missing.
std::optional<std::string> FindValue(const std::string& text, const std::string& section,
                                     const std::string& key);

// The leading decimal integer with optional sign; 0 when there is none. Wraps at 32 bits as
// the platform's reader does.
int LeadingInt(const std::string& value);

// The text with the key set: its line rewritten, or the key added at the end of its section,
// or the section added at the end. Every other byte is kept. New lines take the file's first
// line ending, CRLF when it has none. nullopt when a name or the value would break the file's
// structure (a line break anywhere, "=" in the key, "]" in the section, empty names).
std::optional<std::string> SetValue(const std::string& text, const std::string& section,
                                    const std::string& key, const std::string& value);

} // namespace profile_text
