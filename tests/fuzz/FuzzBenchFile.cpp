// The bench-file reader: any text, applied to a bench that records each change. The text
// applies whole, or names one of its lines in a message of one line, and the changes made
// before that line are those the lines before it make alone (a line number counts lines).
// With the positions kept from the command line none is set; no change is asked of a port or
// a tone that is not there.
#include "script/core/BenchFile.h"

#include "../support/RecordingBench.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

const std::string kName = "fuzz.ini";

size_t Lines(std::string_view text) {
    size_t lines = 0;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

// The lines before that one, with their line breaks.
std::string_view Before(std::string_view text, size_t line) {
    size_t end = 0;
    for (size_t n = 1; n < line; ++n) {
        end = text.find('\n', end) + 1;
    }
    return text.substr(0, end);
}

// The line a message names: "fuzz.ini:LINE: why".
size_t NamedLine(const std::string& error) {
    if (error.rfind(kName + ":", 0) != 0 || error.find('\n') != std::string::npos) {
        std::abort();
    }
    size_t at = kName.size() + 1;
    size_t line = 0;
    while (at < error.size() && error[at] >= '0' && error[at] <= '9' && line < 1000000000) {
        line = line * 10 + static_cast<size_t>(error[at++] - '0');
    }
    if (error.compare(at, 2, ": ") != 0 || error.size() == at + 2) {
        std::abort();
    }
    return line;
}

void Check(std::string_view text, bool keepPositions) {
    BenchFileOptions options;
    options.keepPositions = keepPositions;
    RecordingBench bench;
    std::string error;
    if (!ApplyBenchText(kName, text, bench, bench, options, &error)) {
        const size_t line = NamedLine(error);
        if (line < 1 || line > Lines(text)) {
            std::abort();
        }
        RecordingBench before;
        std::string none;
        if (!ApplyBenchText(kName, Before(text, line), before, before, options, &none) ||
            before.changes != bench.changes) {
            std::abort();
        }
    } else if (!error.empty()) {
        std::abort();
    }
    if (bench.misdirected != 0) {
        std::abort();
    }
    for (const std::string& change : bench.changes) {
        if (keepPositions && change.rfind("channels", 0) == 0) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(text, false);
    Check(text, true);
    return 0;
}
