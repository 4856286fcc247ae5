/*
 * Converts the card's positions from text to a list and from a list to the bytes of the channel
 * list. Parsing collects into a list of its own and hands it over only once each word has passed,
 * so a failure cannot leave the caller with half a set. The list is what joins the two directions:
 * the defaults can stand in for parsed text.
 */
#include "card/Positions.h"

#include <cctype>
#include <sstream>

namespace sim {

std::vector<Position> DefaultPositions() {
    std::vector<Position> p;
    for (int i = 0; i < 4; ++i) {
        p.push_back({'S', 2});
    }
    for (int i = 0; i < 3; ++i) {
        p.push_back({'O', 3});
    }
    p.push_back({'X', 0});
    return p;
}

bool ParsePositions(const std::string& text, std::vector<Position>* positions, std::string* error) {
    std::istringstream in(text);
    std::vector<Position> parsed;
    std::string word;
    // Only accepted words are in parsed, so its size plus one is the number of the word under
    // test: for "S2 Q1" the list holds one entry and the message names position 2.
    auto fail = [&](const std::string& why) {
        if (error != nullptr) {
            *error = "position " + std::to_string(parsed.size() + 1) + " \"" + word + "\" " + why;
        }
        return false;
    };
    while (in >> word) {
        const unsigned char letter = static_cast<unsigned char>(word[0]);
        if (letter != 'S' && letter != 'O' && letter != 'X') {
            return fail("has an unknown type letter (S FXS, O FXO, X no port)");
        }
        // At most three digits follow the letter, so code stays at or below 999 and cannot
        // overflow before the range check. "S0025" is refused for its length alone.
        if (word.size() < 2 || word.size() > 4) {
            return fail("needs a type letter and a code 0-255");
        }
        int code = 0;
        for (size_t i = 1; i < word.size(); ++i) {
            if (std::isdigit(static_cast<unsigned char>(word[i])) == 0) {
                return fail("has a code that is not a number");
            }
            code = code * 10 + (word[i] - '0');
        }
        if (code > 255) {
            return fail("has a code above 255");
        }
        Position pos{letter, static_cast<uint8_t>(code)};
        if (code == 0 && !pos.IsEmpty()) {
            return fail("is an FXS or FXO position, whose code must be 1-255");
        }
        if (parsed.size() == static_cast<size_t>(MAX_CHANNELS)) {
            return fail("is one more than the card's " + std::to_string(MAX_CHANNELS));
        }
        parsed.push_back(pos);
    }
    if (parsed.empty()) {
        if (error != nullptr) {
            *error = "no positions";
        }
        return false;
    }
    *positions = std::move(parsed);
    return true;
}

std::string ChannelListBytes(const std::vector<Position>& positions) {
    std::string bytes;
    bytes.reserve(positions.size() * 2);
    for (const Position& p : positions) {
        bytes.push_back(static_cast<char>(p.type));
        // "S2 X0" becomes 'S', 2, 'X', 0xFF.
        bytes.push_back(static_cast<char>(p.initCode == 0 ? 0xFF : p.initCode));
    }
    return bytes;
}

} // namespace sim
