#include "app/core/ProfileEncoding.h"

#include <cerrno>
#include <iconv.h>

namespace profile_text {
namespace {

// The program's 8-bit strings are UTF-8: Qt 6 converts its texts to and from the local 8-bit
// encoding as UTF-8 on this platform.
constexpr const char* kProgramText = "UTF-8";

const std::string kBomLe = "\xFF\xFE";
const std::string kBomBe = "\xFE\xFF";

const char* Utf16Name(FileEncoding encoding) {
    return encoding == FileEncoding::Utf16Le ? "UTF-16LE" : "UTF-16BE";
}

// iconv rejects lone surrogates and incomplete characters, which is what makes a failed
// conversion mean "this file would not survive a rewrite".
std::optional<std::string> Convert(const std::string& in, const char* from, const char* to) {
    const iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    std::string out;
    std::string chunk(4096, '\0');
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    bool ok = true;
    for (;;) {
        char* outPtr = chunk.data();
        size_t outLeft = chunk.size();
        const size_t r = ::iconv(cd, inLeft > 0 ? &inPtr : nullptr, &inLeft, &outPtr, &outLeft);
        out.append(chunk.data(), chunk.size() - outLeft);
        if (r != static_cast<size_t>(-1)) {
            if (inLeft == 0) {
                break;
            }
            continue;
        }
        if (errno != E2BIG) {
            ok = false;
            break;
        }
    }
    ::iconv_close(cd);
    if (!ok) {
        return std::nullopt;
    }
    return out;
}

} // namespace

std::optional<FileText> DecodeFile(const std::string& bytes) {
    FileText file;
    if (bytes.compare(0, 2, kBomLe) == 0) {
        file.encoding = FileEncoding::Utf16Le;
    } else if (bytes.compare(0, 2, kBomBe) == 0) {
        file.encoding = FileEncoding::Utf16Be;
    } else {
        file.text = bytes;
        return file;
    }
    auto text = Convert(bytes.substr(2), Utf16Name(file.encoding), kProgramText);
    if (!text) {
        return std::nullopt;
    }
    file.text = std::move(*text);
    return file;
}

std::optional<std::string> EncodeFile(const FileText& file) {
    if (file.encoding == FileEncoding::Bytes) {
        return file.text;
    }
    auto body = Convert(file.text, kProgramText, Utf16Name(file.encoding));
    if (!body) {
        return std::nullopt;
    }
    return (file.encoding == FileEncoding::Utf16Le ? kBomLe : kBomBe) + *body;
}

} // namespace profile_text
