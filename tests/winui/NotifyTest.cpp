// What each control raises, driven the way a technician acts, and what it shows by then.
#include "TestDialog.h"
#include "winui/Driver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace {

using Event = CTestDialog::Event;

// Drives single controls of a created dialog and checks which notifications they raise, in what
// order, and what the control reads at that moment. Tests that care about the moment set onNotify
// and read the control inside it, since reading it after the action would not show which came
// first. The events list keeps every notification, and Of picks out one code. SetUp clears it
// because building the window may already have raised some, and tests clear it again after their
// own preparation. The last tests also cover controls without a window, and members that are bound
// again.
class Notifications : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dialog.Create());
        m_dialog.events.clear();
    }
    CTestDialog m_dialog;
    CDialogDriver m_driver{m_dialog};
};

} // namespace

TEST_F(Notifications, CheckBoxTogglesBeforeItsClickIsRaised) {
    std::vector<unsigned> seen;
    m_dialog.onNotify = [&](Notify code, int id) {
        if (code == Notify::BnClicked && id == ID_CHECK) {
            seen.push_back(m_dialog.IsDlgButtonChecked(ID_CHECK));
        }
    };
    ASSERT_TRUE(m_driver.Click(ID_CHECK));
    ASSERT_TRUE(m_driver.Click(ID_CHECK));
    EXPECT_EQ(seen, (std::vector<unsigned>{BST_CHECKED, BST_UNCHECKED}));
}

TEST_F(Notifications, RadiosOfOneGroupExcludeEachOtherAndCheckBeforeTheClick) {
    // Each entry is a snapshot of the three radios taken inside one click notification.
    std::vector<std::vector<unsigned>> seen;
    m_dialog.onNotify = [&](Notify code, int) {
        if (code == Notify::BnClicked) {
            seen.push_back({m_dialog.IsDlgButtonChecked(ID_RADIO1),
                            m_dialog.IsDlgButtonChecked(ID_RADIO2),
                            m_dialog.IsDlgButtonChecked(ID_RADIO3)});
        }
    };
    ASSERT_TRUE(m_driver.Click(ID_RADIO2));
    ASSERT_TRUE(m_driver.Click(ID_RADIO3));
    ASSERT_TRUE(m_driver.Click(ID_RADIO3)); // a checked radio stays checked
    // The third click changes nothing but is still raised, so its snapshot repeats the second.
    const std::vector<std::vector<unsigned>> expected{{0, 1, 0}, {0, 0, 1}, {0, 0, 1}};
    EXPECT_EQ(seen, expected);
    // The check box after the radios starts a group of its own: it is not switched off.
    m_dialog.CheckDlgButton(ID_CHECK, BST_CHECKED);
    ASSERT_TRUE(m_driver.Click(ID_RADIO1));
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(ID_CHECK), BST_CHECKED);
}

TEST_F(Notifications, CodeCanClearEveryRadioOfTheGroup) {
    ASSERT_TRUE(m_driver.Click(ID_RADIO2));
    // A click cannot lead to this state, as a checked radio stays checked when it is clicked. Only
    // code can leave the group with none chosen.
    m_dialog.CheckDlgButton(ID_RADIO2, BST_UNCHECKED);
    for (int id : {ID_RADIO1, ID_RADIO2, ID_RADIO3}) {
        EXPECT_EQ(m_dialog.IsDlgButtonChecked(id), BST_UNCHECKED) << id;
    }
    // The single click is the driver's own at the start.
    EXPECT_TRUE(m_dialog.Of(Notify::BnClicked).size() == 1) << "CheckDlgButton raises nothing";
}

TEST_F(Notifications, EditChangeIsRaisedForProgrammaticChangesToo) {
    m_dialog.SetDlgItemText(ID_READONLY, "1000:4000/0:0/0:0");
    // QLineEdit reports a text change only when the text differs, but the dialog has to raise
    // EnChange for every set, so two events are expected.
    m_dialog.SetDlgItemText(ID_READONLY, "1000:4000/0:0/0:0"); // the same text again
    EXPECT_EQ(m_dialog.Of(Notify::EnChange), (std::vector<Event>{{Notify::EnChange, ID_READONLY},
                                                                 {Notify::EnChange, ID_READONLY}}));
    EXPECT_EQ(m_dialog.GetDlgItemText(ID_READONLY), "1000:4000/0:0/0:0");
}

TEST_F(Notifications, ChangeSeesTheNewText) {
    std::string seen;
    m_dialog.onNotify = [&](Notify code, int id) {
        if (code == Notify::EnChange && id == ID_EDIT) {
            seen = m_dialog.GetDlgItemText(ID_EDIT);
        }
    };
    ASSERT_TRUE(m_driver.Type(ID_EDIT, "*3#"));
    EXPECT_EQ(seen, "*3#");
}

TEST_F(Notifications, LeavingAnEditRaisesItsKillFocusOnce) {
    ASSERT_TRUE(m_driver.Type(ID_EDIT, "/tmp/a.pcm"));
    // Typing has raised notifications of its own, which would hide the order checked below.
    m_dialog.events.clear();
    ASSERT_TRUE(m_driver.Click(ID_BUTTON));
    // The edit loses the focus before the button's click is raised, so a handler that takes the
    // text at EnKillFocus is done when the click handler runs.
    EXPECT_EQ(m_dialog.events,
              (std::vector<Event>{{Notify::EnKillFocus, ID_EDIT}, {Notify::BnClicked, ID_BUTTON}}));
    m_dialog.events.clear();
    ASSERT_TRUE(m_driver.Click(ID_BUTTON));
    EXPECT_EQ(m_dialog.Of(Notify::EnKillFocus).size(), 0u) << "the button kept the focus";
}

TEST_F(Notifications, FocusMovingBetweenEditsEndsTheFirst) {
    ASSERT_TRUE(m_driver.Focus(ID_EDIT));
    m_dialog.events.clear();
    ASSERT_TRUE(m_driver.Focus(ID_EDIT2));
    EXPECT_EQ(m_dialog.Of(Notify::EnKillFocus),
              (std::vector<Event>{{Notify::EnKillFocus, ID_EDIT}}));
    EXPECT_EQ(QApplication::focusWidget(), m_dialog.ControlWidget(ID_EDIT2));
}

TEST_F(Notifications, ReadOnlyAndDisabledControlsRefuseTheTechnician) {
    std::string error;
    EXPECT_FALSE(m_driver.Type(ID_READONLY, "x", &error));
    EXPECT_NE(error.find("read-only"), std::string::npos);
    EXPECT_FALSE(m_driver.Click(ID_DISABLED, &error));
    EXPECT_NE(error.find("disabled"), std::string::npos);
    // An edit is not something Click can press, so it is refused although it is enabled.
    EXPECT_FALSE(m_driver.Click(ID_EDIT, &error));
    EXPECT_FALSE(m_driver.Click(4242, &error));
    EXPECT_NE(error.find("4242"), std::string::npos);
    EXPECT_EQ(m_dialog.GetDlgItemText(ID_READONLY), "fixed");
    EXPECT_TRUE(m_dialog.Of(Notify::BnClicked).empty());
    // The refusal depends on the state at the time of the click: once enabled, the same control
    // accepts it.
    m_dialog.EnableDlgItem(ID_DISABLED, true);
    EXPECT_TRUE(m_driver.Click(ID_DISABLED));
}

class ListNotifications : public Notifications {
protected:
    void SetUp() override {
        // The window has to exist first, because an unattached list ignores inserts and returns
        // -1.
        Notifications::SetUp();
        CListCtrl& list = m_dialog.m_list;
        list.SetExtendedStyle(CListCtrl::LVS_EX_GRIDLINES | CListCtrl::LVS_EX_FULLROWSELECT);
        list.InsertColumn(0, "No.", CListCtrl::LVCFMT_LEFT, 35);
        list.InsertColumn(1, "Type", CListCtrl::LVCFMT_LEFT, 45);
        for (int i = 0; i < 3; ++i) {
            list.InsertItem(i, std::to_string(i + 1));
            list.SetItemText(i, 1, "FXS");
        }
        // Filling the list belongs to the preparation, so anything it raised is dropped.
        m_dialog.events.clear();
    }
};

TEST_F(ListNotifications, ClickOnARowSelectsItBeforeTheClickIsRaised) {
    // -2 is neither a row nor the -1 for no selection, so a click that was never raised fails the
    // check.
    int selectedAtClick = -2;
    m_dialog.onNotify = [&](Notify code, int) {
        if (code == Notify::NmClick) {
            // Starting from -1 searches from the first row on. The result is -1 when no row is
            // selected.
            selectedAtClick = m_dialog.m_list.GetNextItem(-1, LVNI_SELECTED);
        }
    };
    ASSERT_TRUE(m_driver.ClickRow(ID_LIST, 1));
    EXPECT_EQ(selectedAtClick, 1);
    EXPECT_EQ(m_dialog.Of(Notify::NmClick), (std::vector<Event>{{Notify::NmClick, ID_LIST}}));
}

TEST_F(ListNotifications, ClickOnTheEmptyAreaClearsTheSelectionAndIsRaised) {
    // Selects a row first, so that the click on the empty area has a selection to clear.
    ASSERT_TRUE(m_driver.ClickRow(ID_LIST, 2));
    int selectedAtClick = -2;
    m_dialog.onNotify = [&](Notify code, int) {
        if (code == Notify::NmClick) {
            selectedAtClick = m_dialog.m_list.GetNextItem(-1, LVNI_SELECTED);
        }
    };
    // Row -1 stands for the empty area below or beside the rows.
    ASSERT_TRUE(m_driver.ClickRow(ID_LIST, -1));
    EXPECT_EQ(selectedAtClick, -1);
    EXPECT_EQ(m_dialog.Of(Notify::NmClick).size(), 2u);
}

TEST_F(ListNotifications, KeyboardSelectionRaisesNoClick) {
    ASSERT_TRUE(m_driver.SelectRow(ID_LIST, 2));
    EXPECT_EQ(m_dialog.m_list.GetNextItem(-1, LVNI_SELECTED), 2);
    ASSERT_TRUE(m_driver.SelectRow(ID_LIST, -1));
    EXPECT_EQ(m_dialog.m_list.GetNextItem(-1, LVNI_SELECTED), -1);
    EXPECT_TRUE(m_dialog.Of(Notify::NmClick).empty());
    std::string error;
    // The list has rows 0 to 2, so 3 is the first row past the end.
    EXPECT_FALSE(m_driver.ClickRow(ID_LIST, 3, &error));
    EXPECT_FALSE(m_driver.SelectRow(ID_LIST, 7, &error));
}

TEST_F(ListNotifications, MissingRowsAndColumnsReadEmptyAndIgnoreWrites) {
    CListCtrl& list = m_dialog.m_list;
    // Row 3 and column 2 lie just past the three rows and two columns. A write there fails and
    // does not make the table grow.
    EXPECT_FALSE(list.SetItemText(3, 0, "x"));
    EXPECT_FALSE(list.SetItemText(0, 2, "x"));
    EXPECT_EQ(list.GetItemText(3, 0), "");
    EXPECT_EQ(list.GetItemText(-1, 0), "");
    EXPECT_EQ(list.GetItemText(0, 5), "");
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(1, 1), "FXS");
    EXPECT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(list.GetColumnTitle(1), "Type");
    EXPECT_EQ(list.GetColumnWidth(0), 35);
    EXPECT_EQ(list.GetColumnWidth(1), 45);
    // Cells keep the exact bytes the console wrote, control characters included.
    const std::string raw("\x09init\x0a", 6);
    ASSERT_TRUE(list.SetItemText(0, 1, raw));
    EXPECT_EQ(list.GetItemText(0, 1), raw);
}

TEST_F(ListNotifications, InsertPastTheEndAppendsAndDeleteAllEmpties) {
    CListCtrl& list = m_dialog.m_list;
    // The return value is the index the row really got, 3 after the rows 0 to 2, not the 99 asked
    // for.
    EXPECT_EQ(list.InsertItem(99, "x"), 3);
    EXPECT_EQ(list.InsertItem(0, "first"), 0);
    // The insert at 0 moved the old first row down by one.
    EXPECT_EQ(list.GetItemText(1, 0), "1");
    // Selects a row so that the check below shows that emptying the list drops the selection too.
    list.SetSelectedRow(1);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
}

// An editor knows a cell again by its stamp: it moves with the row, an edit keeps it, and any
// set or new cell (a new column, a table made anew) has one that no cell had before.
TEST_F(ListNotifications, ACellsStampMovesWithItsRowAndIsNewForEachSetOrNewCell) {
    CListCtrl& list = m_dialog.m_list;
    // Reads a stamp through EditItemText without changing the text. For a missing cell the
    // callback does not run and the result stays empty.
    const auto stamp = [&](int row, int column) {
        std::optional<uint64_t> got;
        list.EditItemText(row, column, [&](std::string&, uint64_t s) { got = s; });
        return got;
    };
    // Holds the stamps met so far. insert().second is true only for a value not yet in the set, so
    // each such check means that no earlier cell had this stamp.
    std::set<std::optional<uint64_t>> seen;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            EXPECT_TRUE(seen.insert(stamp(row, column)).second);
        }
    }
    const std::optional<uint64_t> first = stamp(0, 1);
    ASSERT_EQ(list.InsertItem(0, "new"), 0);
    // The new row 0 pushed the old cell (0, 1) down to (1, 1), and its stamp went with it.
    EXPECT_EQ(stamp(1, 1), first);
    ASSERT_TRUE(list.EditItemText(1, 1, [](std::string& cell) { cell += "!"; }));
    EXPECT_EQ(list.GetItemText(1, 1), "FXS!");
    EXPECT_EQ(stamp(1, 1), first);
    // Nobody has written to column 1 of the new row, but its empty cell already has a stamp of its
    // own.
    EXPECT_TRUE(seen.insert(stamp(0, 1)).second);

    ASSERT_TRUE(list.SetItemText(1, 1, "FXS!")); // the same text
    // The text is unchanged, yet the set counts as a new cell content and replaces the stamp.
    EXPECT_TRUE(seen.insert(stamp(1, 1)).second);
    list.InsertColumn(2, "Line", CListCtrl::LVCFMT_LEFT, 45);
    EXPECT_TRUE(seen.insert(stamp(2, 2)).second);
    ASSERT_TRUE(list.DeleteAllItems());
    list.InsertItem(0, "1");
    // The table was emptied and filled again, and the cell at the same place does not get an
    // earlier stamp back.
    EXPECT_TRUE(seen.insert(stamp(0, 1)).second);
    // One row and three columns are left, so row 1 and column 3 do not exist.
    EXPECT_EQ(stamp(1, 0), std::nullopt);
    EXPECT_EQ(stamp(0, 3), std::nullopt);
    // A missing cell would have entered the set as an empty value and passed its first check, so
    // this confirms that every stamp above came from a real cell.
    EXPECT_EQ(seen.count(std::nullopt), 0u);
}

TEST_F(Notifications, SlidingRaisesCustomDrawThenReleasedCapture) {
    m_dialog.m_slider.SetRange(0, 100);
    m_dialog.m_slider.SetPos(50);
    // SetPos raises a redraw itself, so the preparation is cleared away.
    m_dialog.events.clear();
    std::vector<int> posAtDraw;
    m_dialog.onNotify = [&](Notify code, int) {
        if (code == Notify::NmCustomDraw) {
            posAtDraw.push_back(m_dialog.m_slider.GetPos());
        }
    };
    ASSERT_TRUE(m_driver.Slide(ID_SLIDER, 80));
    EXPECT_EQ(m_dialog.m_slider.GetPos(), 80);
    ASSERT_FALSE(m_dialog.events.empty());
    EXPECT_EQ(m_dialog.events.back(), (Event{Notify::NmReleasedCapture, ID_SLIDER}));
    // The number of redraws on the way is left open, but the release has to come once and last.
    EXPECT_EQ(m_dialog.Of(Notify::NmReleasedCapture).size(), 1u);
    ASSERT_FALSE(posAtDraw.empty());
    // The last redraw must already see the final position, so that a handler drawing the value
    // shows 80.
    EXPECT_EQ(posAtDraw.back(), 80);
}

// A release handler that moves the thumb (a card's read-back) has the last word.
TEST_F(Notifications, APositionSetOnReleaseStays) {
    m_dialog.m_slider.SetRange(0, 100);
    m_dialog.m_slider.SetPos(50);
    m_dialog.onNotify = [&](Notify code, int) {
        if (code == Notify::NmReleasedCapture) {
            m_dialog.m_slider.SetPos(20);
        }
    };
    ASSERT_TRUE(m_driver.Slide(ID_SLIDER, 80));
    // Slide must not write its own 80 again after the release handler has set 20.
    EXPECT_EQ(m_dialog.m_slider.GetPos(), 20);
}

TEST_F(Notifications, SetPosClampsAndAlwaysRedraws) {
    CSliderCtrl& slider = m_dialog.m_slider;
    slider.SetRange(0, 100);
    m_dialog.events.clear();
    slider.SetPos(150);
    EXPECT_EQ(slider.GetPos(), 100);
    slider.SetPos(100); // unchanged, still redrawn
    slider.SetPos(-5);
    EXPECT_EQ(slider.GetPos(), 0);
    // One redraw for each SetPos: 150 clamped to 100, 100 again, and -5 clamped to 0. No release
    // follows, so a handler of NmReleasedCapture hears only of a user's slide, not of code.
    EXPECT_EQ(m_dialog.Of(Notify::NmCustomDraw).size(), 3u);
    EXPECT_TRUE(m_dialog.Of(Notify::NmReleasedCapture).empty());
    EXPECT_EQ(slider.GetRangeMin(), 0);
    EXPECT_EQ(slider.GetRangeMax(), 100);
}

TEST_F(Notifications, KeyboardMoveOfATrackBarOnlyRedraws) {
    m_dialog.m_slider.SetRange(0, 100);
    m_dialog.m_slider.SetPos(10);
    ASSERT_TRUE(m_driver.Focus(ID_SLIDER));
    m_dialog.events.clear();
    // The key goes straight to the widget, not through the driver, and moves the thumb by a single
    // step from 10 to 11.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(m_dialog.ControlWidget(ID_SLIDER), &right);
    EXPECT_EQ(m_dialog.m_slider.GetPos(), 11);
    EXPECT_EQ(m_dialog.events, (std::vector<Event>{{Notify::NmCustomDraw, ID_SLIDER}}));
}

TEST_F(Notifications, DropDownListSelection) {
    CComboBox& combo = m_dialog.m_combo;
    combo.ResetContent();
    EXPECT_EQ(combo.AddString("ARGENTINA"), 0);
    EXPECT_EQ(combo.AddString("AUSTRALIA"), 1);
    // A QComboBox on its own selects the first item added to an empty list, so this must be undone
    // or prevented.
    EXPECT_EQ(combo.GetCurSel(), -1) << "adding selects nothing";
    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_EQ(combo.GetLBText(1), "AUSTRALIA");
    // With two entries, index 2 is past the end. That clears the selection made before and returns
    // -1.
    EXPECT_EQ(combo.SetCurSel(2), -1);
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.GetLBText(5), "");
    ASSERT_TRUE(m_driver.Choose(ID_COMBO, 0));
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_EQ(combo.GetCount(), 2);
    // The driver refuses an entry that does not exist instead of clearing the selection.
    EXPECT_FALSE(m_driver.Choose(ID_COMBO, 2));
}

TEST_F(Notifications, DropDownListFilledAtOnceSelectsNothingAndAppends) {
    CComboBox& combo = m_dialog.m_combo;
    combo.ResetContent();
    const char* const first[] = {"ARGENTINA", "AUSTRALIA"};
    const char* const more[] = {"AUSTRIA", "BELGIUM", "BRAZIL"};
    m_dialog.events.clear();
    // AddStrings returns the index of the last entry, 1 after two strings. Adding nothing gives 1
    // again, and three more give 4.
    EXPECT_EQ(combo.AddStrings(first), 1);
    EXPECT_EQ(combo.GetCurSel(), -1) << "adding selects nothing";
    EXPECT_EQ(combo.AddStrings({}), 1);
    ASSERT_EQ(combo.SetCurSel(1), 1);
    EXPECT_EQ(combo.AddStrings(more), 4);
    EXPECT_EQ(combo.GetCurSel(), 1) << "a selection stays where it was";
    EXPECT_EQ(combo.GetCount(), 5);
    EXPECT_EQ(combo.GetLBText(0), "ARGENTINA");
    EXPECT_EQ(combo.GetLBText(2), "AUSTRIA");
    EXPECT_EQ(combo.GetLBText(4), "BRAZIL");
    EXPECT_TRUE(m_dialog.events.empty()) << "filling the list tells the dialog nothing";
}

TEST_F(Notifications, DropDownListOpensWithTheScrollBarItsStyleAsks) {
    auto* combo = static_cast<QComboBox*>(m_dialog.ControlWidget(ID_COMBO));
    const char* const names[] = {"ARGENTINA", "AUSTRALIA"};
    m_dialog.m_combo.AddStrings(names);
    // The list is opened so that the scroll bar policy is read as the technician meets it, and it
    // is closed again before the dialog goes.
    combo->showPopup();
    EXPECT_EQ(combo->view()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    combo->hidePopup();
}

TEST(UnattachedControls, DoNothingAndReadEmpty) {
    CListCtrl list;
    CComboBox combo;
    CSliderCtrl slider;
    EXPECT_EQ(list.InsertItem(0, "x"), -1);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(combo.AddString("x"), -1);
    const char* const names[] = {"x"};
    EXPECT_EQ(combo.AddStrings(names), -1);
    EXPECT_EQ(combo.GetCurSel(), -1);
    slider.SetPos(5);
    // Without a window the position is not kept for later: it is dropped and reads 0.
    EXPECT_EQ(slider.GetPos(), 0);
    EXPECT_FALSE(list.IsAttached());
}

TEST(ControlLifetime, ControlsAreDetachedWhenTheWindowGoes) {
    CTestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(dialog.m_list.IsAttached());
    CWndControl* handle = dialog.GetDlgItem(ID_EDIT);
    ASSERT_NE(handle, nullptr);
    handle->SetWindowText("via handle");
    EXPECT_EQ(dialog.GetDlgItemText(ID_EDIT), "via handle");
    dialog.DestroyWindow();
    EXPECT_FALSE(dialog.m_list.IsAttached());
    // The handle outlives the window and can still be asked, but it is detached. A new lookup by
    // id gives null from now on.
    EXPECT_FALSE(handle->IsAttached());
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"PostNcDestroy"}));
    EXPECT_EQ(dialog.GetDlgItem(ID_EDIT), nullptr);
    // A window built again binds the same members anew.
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(dialog.m_list.IsAttached());
}

TEST_F(ListNotifications, EmptyAreaClickWorksWhenRowsFillTheView) {
    CListCtrl& list = m_dialog.m_list;
    // With the three rows from SetUp this makes 240.
    for (int i = 3; i < 240; ++i) {
        list.InsertItem(i, std::to_string(i + 1));
    }
    // Six columns of 150 pixels and the first two of 35 and 45 make 980 pixels, so the columns
    // leave no free space beside them either.
    for (int c = 2; c < 8; ++c) {
        list.InsertColumn(c, "Col", CListCtrl::LVCFMT_LEFT, 150);
    }
    // Row 200 lies far below the first rows shown, so the click has to work on a scrolled list
    // too.
    ASSERT_TRUE(m_driver.ClickRow(ID_LIST, 200));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 200);
    // No bare area is in view, and the click must still clear the selection and be raised like any
    // other.
    ASSERT_TRUE(m_driver.ClickRow(ID_LIST, -1));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
    EXPECT_EQ(m_dialog.Of(Notify::NmClick).size(), 2u);
}
