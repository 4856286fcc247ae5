// A profile file's bytes as the text the store edits: as they are, or, for a file that starts
// with a UTF-16 byte-order mark, decoded into the 8-bit text of the program's strings.
#pragma once

#include <optional>
#include <string>

namespace profile_text {

enum class FileEncoding { Bytes, Utf16Le, Utf16Be };

struct FileText {
    FileEncoding encoding = FileEncoding::Bytes;
    std::string text; // without the byte-order mark
};

// nullopt when a UTF-16 file is not valid UTF-16 (an odd byte, a lone surrogate): such a file
// can be neither read nor rewritten without loss.
std::optional<FileText> DecodeFile(const std::string& bytes);

// The file's bytes, byte-order mark included; nullopt when the text has no UTF-16 form.
std::optional<std::string> EncodeFile(const FileText& file);

} // namespace profile_text
