#include "CardWindow.h"
#include "app/core/ResourceIds.h"

#include <ostream>

namespace {

struct SelectionCase {
    // Becomes part of the test's name, so it must be unique and limited to letters, digits and
    // underscores.
    const char* name;
    int row; // -1: nothing selected
    const char* filter;
    int result;
    const char* status; // nullptr: the status line keeps what it showed
};

void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.name;
}

class SelectedChannel : public CardWindow, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectedChannel, RowOfTheRightTypeOrAMessage) {
    const SelectionCase& c = GetParam();
    OpenWithChannels("S\x02O\x03X\x02");
    m_console->CardLink().Table().SetSelectedRow(c.row);
    m_console->SetDlgItemText(IDC_STATUS, "as it was");
    EXPECT_EQ(m_console->CardLink().GetSelectedChannel(c.filter), c.result);
    EXPECT_EQ(Status(), c.status != nullptr ? c.status : "as it was");
}

// The filter is appended to the mismatch text, so an empty filter leaves a blank at the end. An
// empty filter takes FXS and FXO rows but not a NULL row, which is refused even when "NULL" is
// asked for.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SelectedChannel,
    ::testing::Values(SelectionCase{"NoneAny", -1, "", -1, "No Selected Channel!"},
                      SelectionCase{"NoneFxs", -1, "FXS", -1, "No Selected Channel!"},
                      SelectionCase{"FxsAny", 0, "", 0, nullptr},
                      SelectionCase{"FxsFxs", 0, "FXS", 0, nullptr},
                      SelectionCase{"FxsFxo", 0, "FXO", -1, "Channel Type Dismatch! FXO"},
                      SelectionCase{"FxoAny", 1, "", 1, nullptr},
                      SelectionCase{"FxoFxo", 1, "FXO", 1, nullptr},
                      SelectionCase{"FxoFxs", 1, "FXS", -1, "Channel Type Dismatch! FXS"},
                      SelectionCase{"NullAny", 2, "", -1, "Channel Type Dismatch! "},
                      SelectionCase{"NullNull", 2, "NULL", -1, "Channel Type Dismatch! NULL"},
                      // Compared whole and case-sensitively.
                      SelectionCase{"FxsLowerCase", 0, "fxs", -1, "Channel Type Dismatch! fxs"},
                      SelectionCase{"FxsPrefix", 0, "FX", -1, "Channel Type Dismatch! FX"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardWindow, SelectionReadsTheTypeCellAsItStandsNow) {
    OpenWithChannels("S\x02");
    m_console->CardLink().Table().SetSelectedRow(0);
    m_console->CardLink().Table().SetItemText(0, COL_TYPE, "FXO");
    EXPECT_EQ(m_console->CardLink().GetSelectedChannel("FXO"), 0);
    EXPECT_EQ(m_console->CardLink().GetSelectedChannel("FXS"), -1);
}

TEST_F(CardWindow, AudioSlotOutsideTheChannelsIsEmpty) {
    EXPECT_EQ(m_console->View().AudioSlot(-1), nullptr);
    EXPECT_EQ(m_console->View().AudioSlot(240), nullptr);
}

} // namespace
