/*
 * Makes any bytes fit for XML, YAML and TAP output. PrintableText runs first in every format,
 * using ValidSequence to tell characters from stray bytes, and each format then adds its own
 * escapes to the result. That order lets the escaping loops go byte by byte: the bytes of a
 * multi-byte character are 0x80 or higher and never equal a character being escaped.
 */
#include "script/core/ReportText.h"

#include <cstdint>

namespace {

void AppendHex(std::string* out, unsigned char byte) {
    static const char digits[] = "0123456789ABCDEF";
    *out += "\\x";
    *out += digits[byte >> 4];
    *out += digits[byte & 0xF];
}

// The length of the valid UTF-8 sequence at text[i] that XML 1.0 allows, or 0.
size_t ValidSequence(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    uint32_t code = 0;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // Must precede the loop, which reads the following bytes: a sequence cut off by the end of the
    // text is invalid.
    if (i + length > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        // Each following byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC.
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF || code == 0xFFFE || code == 0xFFFF) {
        return 0;
    }
    return length;
}

} // namespace

std::string PrintableText(const std::string& text, bool keepLines) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Tested before ValidSequence, which accepts every byte below 0x80, control characters
        // included.
        const bool control = c < 0x20 || c == 0x7F;
        if (control && !(keepLines && (c == '\n' || c == '\t'))) {
            AppendHex(&out, c);
            ++i;
            continue;
        }
        const size_t length = ValidSequence(text, i);
        // Only one byte is consumed, and the next is judged afresh: E2 82 followed by "A" gives
        // "\xE2\x82A", so the letter survives.
        if (length == 0) {
            AppendHex(&out, c);
            ++i;
            continue;
        }
        out.append(text, i, length);
        i += length;
    }
    return out;
}

namespace {

std::string Escaped(const std::string& text, bool attribute) {
    std::string out;
    for (char c : PrintableText(text, true)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '\n':
            out += attribute ? "&#10;" : "\n";
            break;
        case '\t':
            out += attribute ? "&#9;" : "\t";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

} // namespace

std::string XmlText(const std::string& text) {
    return Escaped(text, false);
}

std::string XmlAttribute(const std::string& text) {
    return Escaped(text, true);
}

std::string YamlQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : PrintableText(text, false)) {
        out += c;
        // A quote inside the scalar is doubled: it's becomes 'it''s'.
        if (c == '\'') {
            out += '\'';
        }
    }
    return out + "'";
}

std::string TapDescription(const std::string& text) {
    std::string out;
    for (char c : PrintableText(text, false)) {
        if (c == '#') {
            out += '\\';
        }
        out += c;
    }
    return out;
}
