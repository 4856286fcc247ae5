// Texts as the reports carry them. A name, a check or a seen value may hold any byte, while an
// XML document and a TAP stream must be valid UTF-8 without most control characters: what they
// cannot hold is shown as \xHH, the way the text lines show bytes.
#pragma once

#include <string>

// Valid UTF-8 stays as it is, tab and line feed included when keepLines; every other control
// byte, every byte of an invalid or overlong sequence, a surrogate and U+FFFE/U+FFFF become
// "\xHH" (one per byte).
std::string PrintableText(const std::string& text, bool keepLines);

// For XML character data and attribute values (double-quoted): PrintableText, then & < > " '
// as entities. In attributes line feeds and tabs are written as character references, since a
// parser would turn them into blanks.
std::string XmlText(const std::string& text);
std::string XmlAttribute(const std::string& text);

// A YAML single-quoted scalar (quotes included) on one line.
std::string YamlQuoted(const std::string& text);

// A TAP description: one line, with '#' escaped so that it is not read as a directive.
std::string TapDescription(const std::string& text);
