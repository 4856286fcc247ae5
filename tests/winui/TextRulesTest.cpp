#include "winui/FileFilter.h"
#include "winui/TextPrefix.h"
#include "winui/UIntText.h"

#include "CaseNames.h"
#include <gtest/gtest.h>

struct PrefixCase {
    const char* caption;
    const char* shown;
};

class MnemonicPrefix : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(MnemonicPrefix, DoubleAmpersandShowsOneSingleMarksMnemonic) {
    EXPECT_EQ(StripMnemonicPrefix(GetParam().caption), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MnemonicPrefix,
    ::testing::Values(PrefixCase{"FXS && FXO", "FXS & FXO"},
                      PrefixCase{"&About Probix...", "About Probix..."}, PrefixCase{"&&&x", "&x"},
                      PrefixCase{"a&", "a"}, PrefixCase{"&&&&", "&&"}, PrefixCase{"", ""},
                      PrefixCase{"Note: Dial \"*n#\"", "Note: Dial \"*n#\""}),
    probix::test::NameByIndexed([](const PrefixCase& c) { return c.caption; }));

// The value counts only when ok is true; the zeros in the failing rows are not compared.
struct ParseCase {
    const char* text;
    bool ok;
    uint32_t value;
};

class UnsignedField : public ::testing::TestWithParam<ParseCase> {};

TEST_P(UnsignedField, AcceptsOnlyBlankFramedDecimalsIn32Bits) {
    // A start value that no row expects, so a write on failure would show.
    uint32_t value = 12345;
    EXPECT_EQ(ParseUInt32(GetParam().text, value), GetParam().ok) << GetParam().text;
    EXPECT_EQ(value, GetParam().ok ? GetParam().value : 12345u) << "untouched on failure";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnsignedField,
                         ::testing::Values(ParseCase{"0", true, 0}, ParseCase{"1000", true, 1000},
                                           ParseCase{"  42\t", true, 42}, ParseCase{"007", true, 7},
                                           ParseCase{"4294967295", true, 4294967295u},
                                           ParseCase{"4294967296", false, 0},
                                           ParseCase{"99999999999999999999", false, 0},
                                           ParseCase{"", false, 0}, ParseCase{"   ", false, 0},
                                           ParseCase{"-1", false, 0}, ParseCase{"+1", false, 0},
                                           ParseCase{"1 2", false, 0}, ParseCase{"12a", false, 0},
                                           ParseCase{"0x10", false, 0}, ParseCase{"1.5", false, 0}),
                         probix::test::NameByIndexed([](const ParseCase& c) { return c.text; }));

TEST(WholeNumberPrompt, NamesTheRange) {
    EXPECT_EQ(WholeNumberPrompt(0, 4294967295u), "Enter a whole number from 0 to 4294967295.");
    EXPECT_EQ(WholeNumberPrompt(0, 65535), "Enter a whole number from 0 to 65535.");
}

struct FilterCase {
    const char* filter;
    std::vector<std::string> entries;
};

class FileFilterTranslation : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilterTranslation, GivesOneEntryPerPair) {
    EXPECT_EQ(TranslateFileFilter(GetParam().filter), GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileFilterTranslation,
    ::testing::Values(FilterCase{"PCM Raw File (*.pcm)|*.pcm|Wave File (*.wav)|*.wav||",
                                 {"PCM Raw File (*.pcm)", "Wave File (*.wav)"}},
                      // The patterns field decides, whatever the name says.
                      FilterCase{"Audio (*.x)|*.pcm;*.wav||", {"Audio (*.pcm *.wav)"}},
                      FilterCase{"All Files|*.*||", {"All Files (*.*)"}},
                      FilterCase{"Only name||", {}}, FilterCase{"", {}},
                      FilterCase{"A|*.a|B|*.b", {"A (*.a)", "B (*.b)"}}),
    probix::test::NameByIndexed([](const FilterCase& c) { return c.filter; }));
