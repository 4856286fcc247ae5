// The rich edit's text store: selection semantics and capacity trimming. The text lives in
// the object, so no window is needed.
#include "winui/Dialog.h"

#include "CaseNames.h"
#include <gtest/gtest.h>

namespace {

// ReplaceSel writes at the selection as it stands, so the caret is put at the end afterwards,
// ready for the next call. The length is read after the insertion because the insertion changes
// it.
void Append(CRichEditCtrl& edit, const std::string& text) {
    edit.ReplaceSel(text);
    edit.SetSel(edit.GetTextLength(), edit.GetTextLength());
}

} // namespace

TEST(RichEdit, AppendsAtTheCaretTheWayTheLogWritesLines) {
    CRichEditCtrl edit;
    Append(edit, "one\n");
    Append(edit, "two\n");
    EXPECT_EQ(edit.GetText(), "one\ntwo\n");
    EXPECT_EQ(edit.GetTextLength(), 8);
}

// One row: start and end go to SetSel unchanged on the text "abcdef", and result is the whole text
// after the replacement.
struct SelCase {
    long start, end;
    const char* replacement;
    const char* result;
};

class RichEditSelection : public ::testing::TestWithParam<SelCase> {};

TEST_P(RichEditSelection, ReplacesTheSelectionAsAnEditControlDoes) {
    CRichEditCtrl edit;
    edit.ReplaceSel("abcdef");
    edit.SetSel(GetParam().start, GetParam().end);
    edit.ReplaceSel(GetParam().replacement);
    EXPECT_EQ(edit.GetText(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RichEditSelection,
    ::testing::Values(SelCase{1, 3, "X", "aXdef"}, SelCase{3, 1, "X", "aXdef"}, // reversed
                      SelCase{0, -1, "all", "all"}, SelCase{2, 2, "+", "ab+cdef"},
                      SelCase{100, 200, "!", "abcdef!"}, // clamped
                      SelCase{-1, 0, "<", "abcdef<"}),
    probix::test::NameByIndexed([](const SelCase& c) {
        return std::to_string(c.start) + " " + std::to_string(c.end) + " " + c.replacement;
    })); // deselect

TEST(RichEdit, CaretFollowsTheInsertion) {
    CRichEditCtrl edit;
    edit.ReplaceSel("ad");
    edit.SetSel(1, 1);
    edit.ReplaceSel("b");
    // No SetSel comes between the two insertions. The caret must have moved from 1 to 2 after "b";
    // had it stayed at 1, the text would be "acbd".
    edit.ReplaceSel("c");
    EXPECT_EQ(edit.GetText(), "abcd");
}

TEST(RichEditCapacity, DropsWholeOldestLinesOnly) {
    CRichEditCtrl edit;
    edit.SetCapacity(20);
    Append(edit, "line-1\n"); // 7 bytes each
    Append(edit, "line-2\n");
    Append(edit, "line-3\n"); // 21 > 20
    // Dropping one byte would be enough for the limit, but the whole first line goes: 21 - 7 = 14
    // bytes.
    EXPECT_EQ(edit.GetText(), "line-2\nline-3\n");
    Append(edit, "line-4\n");
    EXPECT_EQ(edit.GetText(), "line-3\nline-4\n");
}

TEST(RichEditCapacity, StaysWithinCapacityAndKeepsTheNewestLine) {
    CRichEditCtrl edit;
    edit.SetCapacity(1000);
    // Lines are 21 to 23 bytes long, so the text fills up after fewer than 50 of them and the
    // checks hold both before and during trimming.
    for (int i = 0; i < 500; ++i) {
        const std::string line = "MSG: CH" + std::to_string(i) + " LINE_HANGUP\n";
        Append(edit, line);
        ASSERT_LE(edit.GetText().size(), 1000u);
        ASSERT_GE(edit.GetText().size(), line.size());
        ASSERT_EQ(edit.GetText().substr(edit.GetText().size() - line.size()), line);
        ASSERT_EQ(edit.GetText().find("MSG: "), 0u) << "a cut line at the start";
    }
}

TEST(RichEditCapacity, SelectionMovesWithTheText) {
    CRichEditCtrl edit;
    edit.SetCapacity(20);
    Append(edit, "aaaaaa\n");
    Append(edit, "bbbbbb\n");
    Append(edit, "cccccc\n"); // drops "aaaaaa\n"
    // The caret stayed at the end: the next line still goes after the last.
    edit.ReplaceSel("d");
    EXPECT_EQ(edit.GetText(), "bbbbbb\ncccccc\nd");
}

TEST(RichEditCapacity, OneLineLongerThanTheCapacityIsKept) {
    CRichEditCtrl edit;
    edit.SetCapacity(5);
    Append(edit, "0123456789");
    EXPECT_EQ(edit.GetText(), "0123456789");
    // The added newline ends the long line, which can now be dropped as a whole: 13 bytes less 11
    // leaves "x\n".
    Append(edit, "\nx\n");
    EXPECT_EQ(edit.GetText(), "x\n");
}

// SetCapacity is not called, so this checks the default: 1000 lines of 11 bytes all stay.
TEST(RichEditCapacity, ZeroMeansNoLimit) {
    CRichEditCtrl edit;
    for (int i = 0; i < 1000; ++i) {
        Append(edit, "0123456789\n");
    }
    EXPECT_EQ(edit.GetTextLength(), 11000);
}
