/*
 * Checks how the console's notifications find their handlers, first on the tables alone and then
 * on an open window. The table tests hold the message map against the dialog template in both
 * directions: each entry needs a control that can raise it, and buttons need a click entry. The
 * window tests send clicks, text changes and raw notifications, and read the effect from the
 * status text and from the calls the fake card has recorded.
 */
#include "ConsoleTest.h"

#include "app/core/ResourceIds.h"
#include "console/ConsoleMessageMap.h"
#include "console/ConsoleTemplate.h"
#include "winui/Driver.h"

#include <set>

namespace console_test {
namespace {

// Gives the first control with this id, or null when the template has none, so callers check the
// result before using it.
const ControlTemplate* Find(int id) {
    for (const ControlTemplate& c : ConsoleTemplate().controls) {
        if (c.id == id) {
            return &c;
        }
    }
    return nullptr;
}

// Tells whether a kind of control can send a notification. A code without a case here ends in
// false, so a map entry with a new code fails the table test until its case is added.
bool Raises(ControlKind kind, Notify code) {
    switch (code) {
    case Notify::BnClicked:
        return kind == ControlKind::PushButton || kind == ControlKind::RadioButton ||
               kind == ControlKind::CheckBox;
    case Notify::EnChange:
    case Notify::EnKillFocus:
        return kind == ControlKind::Edit;
    case Notify::NmClick:
        return kind == ControlKind::ListView;
    case Notify::NmReleasedCapture:
    case Notify::NmCustomDraw:
        return kind == ControlKind::TrackBar;
    }
    return false;
}

// Every entry names a control of the window that can raise its notification, and none is
// routed twice (the first would hide the second).
TEST(ConsoleMessageMapTable, EveryEntryIsUniqueAndReachable) {
    // The key is the code together with the id: one control may have several entries as long as
    // their codes differ.
    std::set<std::pair<Notify, int>> seen;
    for (const auto& e : ConsoleMessageMap) {
        SCOPED_TRACE(::testing::Message() << "control " << e.id);
        EXPECT_TRUE(seen.insert({e.code, e.id}).second);
        const ControlTemplate* c = Find(e.id);
        // An assertion that stops the test, since the next line dereferences the pointer.
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(Raises(c->kind, e.code));
    }
    // The number of distinct entries; it has to be changed along with the map whenever an entry is
    // added or removed.
    EXPECT_EQ(seen.size(), 39u);
}

// Every button of the window but OK and Cancel (the dialog's own) has a click handler.
TEST(ConsoleMessageMapTable, EveryButtonIsWired) {
    for (const ControlTemplate& c : ConsoleTemplate().controls) {
        const bool button = c.kind == ControlKind::PushButton ||
                            c.kind == ControlKind::RadioButton || c.kind == ControlKind::CheckBox;
        if (!button || c.id == IDCANCEL) {
            continue;
        }
        const bool routed =
            std::any_of(std::begin(ConsoleMessageMap), std::end(ConsoleMessageMap),
                        [&](const auto& e) { return e.code == Notify::BnClicked && e.id == c.id; });
        EXPECT_TRUE(routed) << c.id << " \"" << c.caption << "\"";
    }
}

TEST(ConsoleMessageMapTable, TheFiveToneRadiosShareOneHandler) {
    for (int id :
         {IDC_NO_TONE, IDC_DIAL_TONE, IDC_BUSY_TONE, IDC_RINGBACK_TONE, IDC_CONGESTION_TONE}) {
        const auto it =
            std::find_if(std::begin(ConsoleMessageMap), std::end(ConsoleMessageMap),
                         [&](const auto& e) { return e.code == Notify::BnClicked && e.id == id; });
        // Guards the dereference below when a radio has no click entry at all.
        ASSERT_NE(it, std::end(ConsoleMessageMap)) << id;
        EXPECT_TRUE(it->handler == &CConsoleDlg::OnToneSelect) << id;
    }
}

TEST_F(ConsoleTest, AClickOnOpenReachesTheCard) {
    CConsole& dlg = OpenConsole();
    CDialogDriver driver(dlg);
    std::string error;
    ASSERT_TRUE(driver.Click(IDC_OPEN, &error)) << error;
    EXPECT_EQ(fake::FakeCard::Get().CountOf("open"), 1u);
}

TEST_F(ConsoleTest, UnroutedNotificationsDoNothing) {
    CConsole& dlg = OpenConsole();
    // A marker text: a handler that reported to the status line would overwrite it, as the cadence
    // handler does in the next test.
    dlg.SetDlgItemText(IDC_STATUS, "kept");
    dlg.Dispatch(Notify::EnChange, IDC_CALLER_ID); // edits other than the cadence are not watched
    dlg.Dispatch(Notify::BnClicked, IDC_STATUS);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_STATUS), "kept");
    // Counts the calls since the fixture's start, so opening the window must not have called the
    // card either.
    EXPECT_EQ(fake::FakeCard::Get().Calls().size(), 0u);
}

TEST_F(ConsoleTest, TheCadenceTextRunsItsHandlerOnEveryChange) {
    CConsole& dlg = OpenConsole();
    // The status already reads "No Selected Channel!" after opening, so without clearing it the
    // check below would pass even if the handler never ran.
    dlg.SetDlgItemText(IDC_STATUS, "");
    // This is the text the field holds from the start; setting it again must still run the
    // handler.
    dlg.SetDlgItemText(IDC_RING_STYLE_TEXT, "1000:4000/0:0/0:0");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_STATUS), "No Selected Channel!");
}

} // namespace
} // namespace console_test
