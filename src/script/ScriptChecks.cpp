// The checks of the active window's controls and of the console's table, log and profile.
#include "script/ScriptSession.h"

#include "console/Console.h"
#include "script/core/LogLines.h"
#include "script/core/ScriptValues.h"

#include <QComboBox>
#include <QDialog>
#include <QSlider>

namespace {

// Answers the script's questions about what is on screen and in the console. CheckWindow looks at
// the active dialog, first as a whole and then control by control, using the live widget for
// values and the dialog template for the control's kind. CheckConsole reads the table, log,
// profile and whether the console has ended. Both turn the expected and found values into text for
// Report and return true even when they differ; false is left for questions that cannot be asked,
// such as an unknown control.
const ControlTemplate* FindControl(const CDialog& dialog, int id) {
    for (const ControlTemplate& c : dialog.Template().controls) {
        if (c.id == id) {
            return &c;
        }
    }
    return nullptr;
}

// A null control matches no kind, so callers can pass FindControl's result straight in.
bool IsKind(const ControlTemplate* c, std::initializer_list<ControlKind> kinds) {
    if (c == nullptr) {
        return false;
    }
    for (ControlKind k : kinds) {
        if (c->kind == k) {
            return true;
        }
    }
    return false;
}

std::string Number(int64_t n) {
    return std::to_string(n);
}

} // namespace

bool CScriptSession::CheckWindow(const ScriptCommand& cmd, CDialog& active) {
    const auto& a = cmd.args;
    // The dialog and title checks come first because their first argument is not a control id, and
    // the lookup below would reject them.
    if (cmd.verb == Verb::ExpectDialog) {
        Report(active.Template().id == a[0].number, Number(a[0].number),
               Number(active.Template().id));
        return true;
    }
    if (cmd.verb == Verb::ExpectTitle) {
        const std::string title = ToBytes(active.Window()->windowTitle());
        Report(title == a[0].text, VisibleText(a[0].text), VisibleText(title));
        return true;
    }
    // The other checks name a control: an id first (ExpectState has its word before it).
    const size_t idArg = cmd.verb == Verb::ExpectState ? 1 : 0;
    const int id = static_cast<int>(a[idArg].number);
    // Finding the widget here gives the control checks one shared error and lets the cases below
    // use it without a null test.
    QWidget* widget = active.ControlWidget(id);
    if (widget == nullptr) {
        return Error("unknown control " + Number(id) + " in dialog " +
                     Number(active.Template().id));
    }
    const ControlTemplate* control = FindControl(active, id);
    switch (cmd.verb) {
    case Verb::ExpectText: {
        // These kinds hold a list or a position, so their text is refused as a question instead of
        // being reported as a mismatch.
        if (IsKind(control,
                   {ControlKind::ListView, ControlKind::TrackBar, ControlKind::DropDownList})) {
            return Error("control " + Number(id) + " has no text to check");
        }
        const std::string got = active.GetDlgItemText(id);
        Report(got == a[1].text, VisibleText(a[1].text), VisibleText(got));
        return true;
    }
    case Verb::ExpectState: {
        const std::string& want = a[0].text;
        CWndControl* handle = active.GetDlgItem(id);
        std::string got;
        if (want == "enabled" || want == "disabled") {
            // A control without a handle reads as disabled, and in the next branch as hidden, so
            // no null pointer is followed.
            got = handle != nullptr && handle->IsWindowEnabled() ? "enabled" : "disabled";
        } else if (want == "visible" || want == "hidden") {
            got = handle != nullptr && handle->IsWindowVisible() ? "visible" : "hidden";
        } else {
            // Whatever word is left is treated as a question about the check mark, which only
            // these two kinds have.
            if (!IsKind(control, {ControlKind::CheckBox, ControlKind::RadioButton})) {
                return Error("control " + Number(id) + " is no check box or radio button");
            }
            // Anything but BST_CHECKED, including an indeterminate box, counts as unchecked.
            got = active.IsDlgButtonChecked(id) == BST_CHECKED ? "checked" : "unchecked";
        }
        Report(got == want, want, got);
        return true;
    }
    case Verb::ExpectChoice:
    case Verb::ExpectCount: {
        // qobject_cast gives null when the widget is of another class, so the cast is also the
        // test of the control's kind.
        auto* combo = qobject_cast<QComboBox*>(widget);
        if (combo == nullptr) {
            return Error("control " + Number(id) + " is no drop-down list");
        }
        // The choice is Qt's index: the first entry is 0, unlike table rows, which scripts count
        // from 1, and -1 means that nothing is chosen.
        const int64_t got = cmd.verb == Verb::ExpectChoice ? combo->currentIndex() : combo->count();
        Report(got == a[1].number, Number(a[1].number), Number(got));
        return true;
    }
    case Verb::ExpectSlider: {
        auto* slider = qobject_cast<QSlider*>(widget);
        if (slider == nullptr) {
            return Error("control " + Number(id) + " is no track bar");
        }
        std::string want = Number(a[1].number);
        std::string got = Number(slider->value());
        // Four arguments mean that the range was given too. Value 5 on a 0 to 10 slider then reads
        // "5 of 0 to 10" on both sides, so a wrong range fails the check even when the value is
        // right.
        if (cmd.given == 4) {
            want += " of " + Number(a[2].number) + " to " + Number(a[3].number);
            got += " of " + Number(slider->minimum()) + " to " + Number(slider->maximum());
        }
        Report(got == want, want, got);
        return true;
    }
    default:
        return Error("not a window check");
    }
}

// None of these checks needs a control or an active dialog, so it takes only the command.
bool CScriptSession::CheckConsole(const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    switch (cmd.verb) {
    case Verb::ExpectRows: {
        const auto rows = static_cast<int64_t>(Table().rows.size());
        Report(rows == a[0].number, Number(a[0].number), Number(rows));
        return true;
    }
    case Verb::ExpectCell: {
        // One copy serves the title search and the cell, so both come from the same state of the
        // table.
        const TableCopy table = Table();
        int column = static_cast<int>(a[1].number);
        // A negative number marks a column given by its title. The loop does not stop at a match,
        // so of two equal titles the last one is used.
        if (column < 0) {
            for (size_t i = 0; i < table.titles.size(); ++i) {
                if (table.titles[i] == a[1].text) {
                    column = static_cast<int>(i);
                }
            }
            if (column < 0) {
                return Error("the table has no column " + VisibleText(a[1].text));
            }
        }
        // The unsigned cast lets one comparison catch both ends: row 0 becomes -1 and wraps to a
        // huge value, which is past any table. A row that is not there is a failed check, whereas
        // an unknown column is an error.
        const auto row = static_cast<size_t>(a[0].number - 1);
        if (row >= table.rows.size()) {
            Report(false, VisibleText(a[2].text), "no row " + Number(a[0].number));
            return true;
        }
        const std::vector<std::string>& cells = table.rows[row];
        // The bound test keeps a row with fewer cells than titles from being read past its end.
        const std::string got =
            static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)] : "";
        Report(got == a[2].text, VisibleText(a[2].text), VisibleText(got));
        return true;
    }
    case Verb::ExpectSelectedRow: {
        // Index 2 is reported as row 3, and an index of -1 would read as 0.
        const int got = Table().selected + 1;
        Report(got == a[0].number, Number(a[0].number), Number(got));
        return true;
    }
    case Verb::ExpectLog: {
        std::string message;
        // A log without a message is a failed check rather than an error, with "an empty log"
        // shown as the value found.
        if (!LastLogMessage(m_console.View().LogText(), &message)) {
            Report(false, VisibleText(a[0].text), "an empty log");
            return true;
        }
        Report(message == a[0].text, VisibleText(a[0].text), VisibleText(message));
        return true;
    }
    case Verb::ExpectLogLines: {
        const auto got = static_cast<int64_t>(LogLineCount(m_console.View().LogText()));
        Report(got == a[0].number, Number(a[0].number), Number(got));
        return true;
    }
    case Verb::ExpectProfile: {
        CWinApp* app = AfxGetApp();
        const std::string got =
            app != nullptr
                ? app->Profile().GetProfileString("Default", a[0].text, "")
                : CProfile(m_options.profilePath).GetProfileString("Default", a[0].text, "");
        Report(got == a[1].text, VisibleText(a[1].text), VisibleText(got));
        return true;
    }
    case Verb::ExpectClosed: {
        // An open console is an ordinary failed check, so a script can wait for the console to end
        // with a time limit.
        const bool closed = ConsoleEnded();
        Report(closed, "closed", closed ? "closed" : "open");
        return true;
    }
    default:
        return Error("not a console check");
    }
}
