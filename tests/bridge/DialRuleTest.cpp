/*
 * Runs DialTarget over a table of dialled texts and row counts. Each DialCase pairs a text and a
 * number of rows with the channel index expected, counted from 0, or with nullopt when the text
 * names no channel. The one parameterized test compares the result with that target, and CaseName
 * turns each case into the name under which it is reported.
 */
#include "bridge/core/DialRule.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

struct DialCase {
    std::string text;
    int rows;
    std::optional<int> target;
};

// gtest finds this operator through the namespace of DialCase and uses it to print the case when a
// check fails.
std::ostream& operator<<(std::ostream& os, const DialCase& c) {
    return os << '"' << c.text << "\" on " << c.rows << " rows";
}

// gtest wants unique parameter names made of letters, digits and underscores, so the other dial
// characters are spelled out: "*-3#" on 8 rows becomes StarMinus3Hash_8rows. The row count keeps
// "*3#" on 8, 2 and 3 rows apart.
std::string CaseName(const ::testing::TestParamInfo<DialCase>& info) {
    std::string name;
    for (char ch : info.param.text) {
        name += ch == '*'   ? std::string("Star")
                : ch == '#' ? std::string("Hash")
                : ch == '-' ? std::string("Minus")
                            : std::string(1, ch);
    }
    return (name.empty() ? "Empty" : name) + "_" + std::to_string(info.param.rows) + "rows";
}

class DialRule : public ::testing::TestWithParam<DialCase> {};

TEST_P(DialRule, NamesTheChannel) {
    EXPECT_EQ(DialTarget(GetParam().text, GetParam().rows), GetParam().target);
}

// 429496729603 is 100 * 2^32 + 3: cut to 32 bits it would name channel index 2.
INSTANTIATE_TEST_SUITE_P(
    Texts, DialRule,
    ::testing::Values(
        DialCase{"*", 8, std::nullopt}, DialCase{"*3", 8, std::nullopt}, DialCase{"*3#", 8, 2},
        DialCase{"*1#", 8, 0}, DialCase{"*8#", 8, 7}, DialCase{"*9#", 8, std::nullopt},
        DialCase{"*3#", 2, std::nullopt}, DialCase{"*3#", 3, 2}, DialCase{"*12#", 12, 11},
        DialCase{"*12#", 11, std::nullopt}, DialCase{"*03#", 8, 2}, DialCase{"*3A#", 8, 2},
        DialCase{"*3#5#", 8, 2}, DialCase{"3#", 8, std::nullopt}, DialCase{"*0#", 8, std::nullopt},
        DialCase{"*#", 8, std::nullopt}, DialCase{"*A#", 8, std::nullopt},
        DialCase{"**3#", 8, std::nullopt}, DialCase{"*-3#", 8, std::nullopt},
        DialCase{"#", 8, std::nullopt}, DialCase{"", 8, std::nullopt},
        DialCase{"*3#A", 8, std::nullopt}, DialCase{"*240#", 240, 239},
        DialCase{"*241#", 240, std::nullopt}, DialCase{"*4294967295#", 240, std::nullopt},
        DialCase{"*4294967296#", 240, std::nullopt}, DialCase{"*429496729603#", 240, std::nullopt},
        DialCase{"*000000000003#", 8, 2}),
    CaseName);

} // namespace
