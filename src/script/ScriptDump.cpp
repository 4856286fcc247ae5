// dump: what a technician sees, in text: the active window's controls, the "Ver" label, the
// channel table and the last lines of the event log.
#include "script/ScriptSession.h"

#include "app/core/ResourceIds.h"
#include "console/Console.h"
#include "script/core/LogLines.h"
#include "script/core/ScriptValues.h"

#include <QDialog>

#include <sstream>

namespace {

// Caps the log part of a dump. The heading above it still counts the whole log: with 25 lines
// stored it reads "log 25 lines" and ten follow.
constexpr size_t kDumpLogLines = 10;

// The switch has no default, so a kind without a case falls out of it and prints as "control".
const char* KindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::PushButton:
        return "button";
    case ControlKind::DefPushButton:
        return "default-button";
    case ControlKind::RadioButton:
        return "radio";
    case ControlKind::CheckBox:
        return "check-box";
    case ControlKind::Edit:
        return "edit";
    case ControlKind::SunkenLabel:
        return "label";
    case ControlKind::StaticText:
        return "text";
    case ControlKind::GroupBox:
        return "group-box";
    case ControlKind::ListView:
        return "list";
    case ControlKind::DropDownList:
        return "drop-down";
    case ControlKind::TrackBar:
        return "track-bar";
    case ControlKind::RichEdit:
        return "rich-edit";
    case ControlKind::StaticIcon:
        return "icon";
    }
    return "control";
}

} // namespace

// Gathers everything in one stream and hands it to the reporter as a single echo. The controls
// come from the active dialog, but the version, table and log come from the console, so a dump
// taken while another dialog is open shows both windows.
void CScriptSession::Dump(CDialog& active) const {
    std::ostringstream out;
    out << "dialog " << active.Template().id << " "
        << VisibleText(ToBytes(active.Window()->windowTitle())) << "\n";
    for (int id : active.ControlIds()) {
        // Stays "control" for an id the dialog reports but its template does not list. If the
        // template lists an id twice, the later entry decides.
        const char* kind = "control";
        for (const ControlTemplate& c : active.Template().controls) {
            if (c.id == id) {
                kind = KindName(c.kind);
            }
        }
        // An id without a control behind it is still printed, as "disabled" and "hidden".
        CWndControl* handle = active.GetDlgItem(id);
        const bool enabled = handle != nullptr && handle->IsWindowEnabled();
        const bool visible = handle != nullptr && handle->IsWindowVisible();
        out << "  " << id << " " << kind << " " << VisibleText(active.GetDlgItemText(id))
            << (enabled ? " enabled" : " disabled")
            << (active.IsDlgButtonChecked(id) == BST_CHECKED ? " checked" : "")
            << (visible ? " visible" : " hidden") << "\n";
    }
    out << "Ver " << VisibleText(m_console.GetDlgItemText(IDC_VERSION)) << "\n";

    const CListCtrl& table = m_console.View().Table();
    out << "table " << table.GetItemCount() << " rows\n";
    for (int c = 0; c < table.GetColumnCount(); ++c) {
        out << (c == 0 ? "  " : " | ") << table.GetColumnTitle(c);
    }
    out << "\n";
    for (int r = 0; r < table.GetItemCount(); ++r) {
        for (int c = 0; c < table.GetColumnCount(); ++c) {
            out << (c == 0 ? "  " : " | ") << VisibleText(table.GetItemText(r, c));
        }
        // GetNextItem from -1 finds the first selected row, so at most one row is marked; with no
        // selection it gives -1, which no row equals.
        out << (table.GetNextItem(-1, LVNI_SELECTED) == r ? "  (selected)" : "") << "\n";
    }

    const std::string& log = m_console.View().LogText();
    out << "log " << LogLineCount(log) << " lines\n";
    for (const std::string& line : LastLogLines(log, kDumpLogLines)) {
        out << "  " << VisibleText(line) << "\n";
    }
    std::string text = out.str();
    // There is a character to remove even for an empty table and log, since the dialog line has
    // been written by then.
    text.pop_back(); // the reporter ends the last line
    m_reporter->OnEcho(text);
}
