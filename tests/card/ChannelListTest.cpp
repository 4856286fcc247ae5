/*
 * Checks ParseChannelList, which turns the card's list of two-byte entries into table rows. An
 * entry is a type letter followed by a code; its position gives the row's number, counted from 1,
 * and letter and code together choose the note.
 */
#include "card/core/ChannelList.h"

#include <gtest/gtest.h>

namespace {

TEST(ChannelLists, RowsWithTypeAndNote) {
    const auto rows = ParseChannelList("S\x02O\x03X\x05");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].number, "1");
    EXPECT_EQ(rows[0].type, "FXS");
    EXPECT_EQ(rows[0].note, "Initialize FXS Successful!");
    EXPECT_EQ(rows[1].number, "2");
    EXPECT_EQ(rows[1].type, "FXO");
    EXPECT_EQ(rows[1].note, "Initialize FXO Successful!");
    EXPECT_EQ(rows[2].number, "3");
    EXPECT_EQ(rows[2].type, "NULL");
    EXPECT_EQ(rows[2].note, "");
}

TEST(ChannelLists, CountIsHalfTheLengthRoundedDown) {
    EXPECT_EQ(ParseChannelList("").size(), 0u);
    // A lone letter has no code, so it makes no row; the five bytes below make two rows and the
    // last letter is dropped.
    EXPECT_EQ(ParseChannelList("S").size(), 0u);
    EXPECT_EQ(ParseChannelList("S\x02O\x03S").size(), 2u);
}

TEST(ChannelLists, CodesWithoutTextShowTheType) {
    // 0x0a has a text of its own, while the other three codes fall back to the type's name. 0x85
    // is negative where char is signed, so it also covers a code with the top bit set.
    const auto rows = ParseChannelList("S\x01O\x0cS\x85O\x0a");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].note, "FXS");
    EXPECT_EQ(rows[1].note, "FXO");
    EXPECT_EQ(rows[2].note, "FXS");
    EXPECT_EQ(rows[3].note, "Initialize Fail!");
}

// A letter other than S or O still makes a row. Its note stays empty even for 0x0a, which gives an
// FXO row a failure text.
TEST(ChannelLists, NullRowsGetNoNoteWhateverTheirCode) {
    const auto rows = ParseChannelList("X\x02Z\x0a");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].note, "");
    EXPECT_EQ(rows[1].note, "");
}

TEST(ChannelLists, AtMost240Rows) {
    std::string list;
    for (int i = 0; i < 250; ++i) {
        list += "O\x03";
    }
    const auto rows = ParseChannelList(list.c_str());
    ASSERT_EQ(rows.size(), 240u);
    EXPECT_EQ(rows.back().number, "240");
}

} // namespace
