/*
 * Feeds TokenizeLine a table of script lines and checks either the words it splits out or the
 * reason it gives for refusing. Each table row becomes one gtest case, reached through GetParam. A
 * good row lists the expected words, each with its text after escapes are resolved and whether it
 * stood in quotes; a bad row lists the exact error text. The rows together fix the rules for
 * blanks, comments, quotes and backslash escapes.
 */
#include "script/core/ScriptToken.h"

#include "CaseNames.h"
#include <gtest/gtest.h>

namespace {

struct TokenCase {
    const char* line;
    std::vector<std::pair<std::string, bool>> tokens; // text, quoted
};

// gtest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of TokenCase;
// a failure then shows the script line.
void PrintTo(const TokenCase& c, std::ostream* os) {
    *os << c.line;
}

class TokenizeTest : public testing::TestWithParam<TokenCase> {};

TEST_P(TokenizeTest, SplitsWordsAndResolvesEscapes) {
    const TokenCase& c = GetParam();
    std::vector<ScriptToken> tokens;
    std::string error;
    ASSERT_TRUE(TokenizeLine(c.line, &tokens, &error)) << error;
    // Has to stop the test on a mismatch, because the loop indexes both lists by the same i.
    ASSERT_EQ(tokens.size(), c.tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_EQ(tokens[i].text, c.tokens[i].first) << "word " << i;
        EXPECT_EQ(tokens[i].quoted, c.tokens[i].second) << "word " << i;
    }
}

// An unquoted # ends the line even straight after a word, so 1046# gives 1046, while a # in quotes
// stays text. Quotes with nothing between them still make a word. The \x41\x7a\x00 row needs the
// explicit length 3, or the expected string would stop before its NUL.
INSTANTIATE_TEST_SUITE_P(
    Lines, TokenizeTest,
    testing::Values(TokenCase{"", {}}, TokenCase{"   \t ", {}}, TokenCase{"# a comment", {}},
                    TokenCase{"click 1046", {{"click", false}, {"1046", false}}},
                    TokenCase{"\tclick\t 1046  ", {{"click", false}, {"1046", false}}},
                    TokenCase{"click 1046\r", {{"click", false}, {"1046", false}}},
                    TokenCase{"click 1046 # open it", {{"click", false}, {"1046", false}}},
                    TokenCase{"click 1046# no blank needed", {{"click", false}, {"1046", false}}},
                    TokenCase{"type 1029 \"# not a comment\"",
                              {{"type", false}, {"1029", false}, {"# not a comment", true}}},
                    TokenCase{"expect log \"\"", {{"expect", false}, {"log", false}, {"", true}}},
                    TokenCase{R"(x "a\"b")", {{"x", false}, {"a\"b", true}}},
                    TokenCase{R"(x "a\\b")", {{"x", false}, {"a\\b", true}}},
                    TokenCase{R"(x "1\n2\t3")", {{"x", false}, {"1\n2\t3", true}}},
                    TokenCase{R"(x "\x41\x7a\x00")",
                              {{"x", false}, {std::string("Az\0", 3), true}}},
                    TokenCase{R"(x "\xff")", {{"x", false}, {"\xff", true}}},
                    TokenCase{R"(x "a b" "c")", {{"x", false}, {"a b", true}, {"c", true}}},
                    TokenCase{R"(x "a"# c)", {{"x", false}, {"a", true}}}),
    probix::test::IndexedPrintedName());

struct BadCase {
    const char* line;
    const char* error;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.line;
}

class TokenizeErrorTest : public testing::TestWithParam<BadCase> {};

TEST_P(TokenizeErrorTest, RefusesWithReason) {
    std::vector<ScriptToken> tokens;
    std::string error;
    EXPECT_FALSE(TokenizeLine(GetParam().line, &tokens, &error));
    // Compared whole, so a change of wording in the tokenizer has to be made here too.
    EXPECT_EQ(error, GetParam().error);
}

// In "abc\" the backslash escapes the last quote, so the string never closes; a backslash that
// ends the line counts as unterminated too, not as an unknown escape. Quotes may neither open
// inside a word, as in ab"c", nor be followed directly by more of one, as in "ab"c.
INSTANTIATE_TEST_SUITE_P(
    Lines, TokenizeErrorTest,
    testing::Values(BadCase{R"(type 1 "abc)", "unterminated string"},
                    BadCase{R"(type 1 "abc\")", "unterminated string"},
                    BadCase{R"(type 1 "abc\)", "unterminated string"},
                    BadCase{R"(type 1 "\q")", "unknown escape \\q"},
                    BadCase{R"(type 1 "\x4")", "\\x needs two hexadecimal digits"},
                    BadCase{R"(type 1 "\xG0")", "\\x needs two hexadecimal digits"},
                    BadCase{R"(type 1 ab"c")", "a quote inside a word"},
                    BadCase{R"(type 1 "ab"c)", "a closing quote must end the word"}),
    probix::test::IndexedPrintedName());

} // namespace
