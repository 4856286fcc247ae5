// The simulated card's positions (--sim, PROBIX_SIM, a bench file's channels): any text. A list
// it takes has a position per word, 1 to 240 of them, that read back the same from their own
// text and reach the console as rows of the same kinds, in a channel list without a zero; a
// list it refuses changes nothing and names "no positions", or a position by number and word.
#include "card/Positions.h"
#include "card/core/ChannelList.h"
#include "card/core/TableTexts.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Words as a stream reads them in the "C" locale.
std::vector<std::string> Words(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    std::vector<std::string> words;
    size_t at = text.find_first_not_of(blanks);
    while (at != std::string_view::npos) {
        const size_t end = text.find_first_of(blanks, at);
        words.emplace_back(text.substr(at, end - at));
        at = end == std::string_view::npos ? end : text.find_first_not_of(blanks, end);
    }
    return words;
}

std::string TypeText(const sim::Position& p) {
    return p.IsFxs() ? TYPE_FXS : p.IsFxo() ? TYPE_FXO : TYPE_NULL;
}

void CheckRefusal(const std::vector<std::string>& words, const std::string& error) {
    if (error == "no positions") {
        if (!words.empty()) {
            std::abort();
        }
        return;
    }
    // "position N \"WORD\" why", N one past the positions taken.
    const std::string lead = "position ";
    size_t at = lead.size();
    size_t n = 0;
    while (error.rfind(lead, 0) == 0 && at < error.size() && error[at] >= '0' && error[at] <= '9' &&
           n <= 241) {
        n = n * 10 + static_cast<size_t>(error[at++] - '0');
    }
    if (n < 1 || n > words.size() || n > 241) {
        std::abort();
    }
    const std::string named = " \"" + words[n - 1] + "\" ";
    if (error.compare(at, named.size(), named) != 0 || error.size() == at + named.size()) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> words = Words(text);
    const std::vector<sim::Position> before = {{'O', 7}};
    std::vector<sim::Position> positions = before;
    std::string error;
    if (!sim::ParsePositions(text, &positions, &error)) {
        if (positions != before) {
            std::abort();
        }
        CheckRefusal(words, error);
        return 0;
    }
    if (positions.empty() || positions.size() > 240 || positions.size() != words.size()) {
        std::abort();
    }
    std::string again;
    for (const sim::Position& p : positions) {
        if ((p.type != 'S' && p.type != 'O' && p.type != 'X') ||
            (!p.IsEmpty() && p.initCode == 0)) {
            std::abort();
        }
        again += static_cast<char>(p.type) + std::to_string(p.initCode) + " ";
    }
    std::vector<sim::Position> reread;
    if (!sim::ParsePositions(again, &reread, nullptr) || reread != positions) {
        std::abort();
    }
    const std::string bytes = sim::ChannelListBytes(positions);
    if (bytes.size() != 2 * positions.size() || bytes.find('\0') != std::string::npos) {
        std::abort();
    }
    const std::vector<ChannelRow> rows = ParseChannelList(bytes.c_str());
    if (rows.size() != positions.size()) {
        std::abort();
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].type != TypeText(positions[i]) || rows[i].number != std::to_string(i + 1)) {
            std::abort();
        }
    }
    return 0;
}
