// The profile's text: any file, any names and value. A written value reads back, a second
// identical write changes nothing, and the edit touches one line of the file only.
#include "app/core/ProfileEncoding.h"
#include "app/core/ProfileText.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

namespace {

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// A value that FindValue gives back unchanged: no outer blanks, no enclosing quotes.
bool ReadsBackAsIs(const std::string& value) {
    if (value.empty()) {
        return true;
    }
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (blank(value.front()) || blank(value.back())) {
        return false;
    }
    bool quoted = value.size() >= 2 && value.front() == value.back() &&
                  (value.front() == '"' || value.front() == '\'');
    return !quoted;
}

// Everything outside the bytes of one line is kept: what differs lies within a single line.
void CheckOneLineChanged(const std::string& before, const std::string& after) {
    size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) {
        ++prefix;
    }
    size_t suffix = 0;
    size_t room = std::min(before.size(), after.size()) - prefix;
    while (suffix < room &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    for (size_t i = prefix; i < before.size() - suffix; ++i) {
        if (IsLineBreak(before[i])) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    std::string section = in.ConsumeRandomLengthString(24);
    std::string key = in.ConsumeRandomLengthString(24);
    std::string value = in.ConsumeRandomLengthString(48);
    std::string file = in.ConsumeRemainingBytesAsString();

    (void)profile_text::LeadingInt(value);
    (void)profile_text::FindValue(file, section, key);

    auto decoded = profile_text::DecodeFile(file);
    if (decoded) {
        auto encoded = profile_text::EncodeFile(*decoded);
        if (!encoded || *encoded != file) {
            std::abort();
        }
    }

    auto written = profile_text::SetValue(file, section, key, value);
    if (!written) {
        return 0;
    }
    if (!decoded) {
        std::abort(); // a file that cannot be decoded is never rewritten
    }
    auto readBack = profile_text::FindValue(*written, section, key);
    if (!readBack || (ReadsBackAsIs(value) && *readBack != value)) {
        std::abort();
    }
    auto again = profile_text::SetValue(*written, section, key, value);
    if (!again || *again != *written) {
        std::abort();
    }
    auto after = profile_text::DecodeFile(*written);
    if (!after || after->encoding != decoded->encoding) {
        std::abort();
    }
    CheckOneLineChanged(decoded->text, after->text);
    return 0;
}
