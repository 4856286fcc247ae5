// The verbs of the bench window: open it from the console's menu, click a row's buttons and
// keys through its view, type a line's caller ID, and read its rows and meters.
#include "script/ScriptSession.h"

#include "app/core/ErrorOutput.h"
#include "benchwin/BenchWindow.h"
#include "benchwin/SignalPane.h"
#include "console/Console.h"
#include "script/core/ScriptValues.h"

#include <QDialog>
#include <QPixmap>
#include <QTableView>

namespace {

// Drives the bench window as a user would and reads it back for checks. BenchWindowVerb opens it
// through the console's window menu or, once it is visible, acts on a row or compares its rows,
// cells and meters. KeepBenchShot and SaveBenchShot share m_endBenchShot: a picture kept while the
// window is up can be written later, after the window has gone. Rows are counted from 1 in scripts
// and from 0 in the model.
std::string ColumnTitles() {
    std::string titles;
    for (int c = 0; c < kColumnCount; ++c) {
        // Two titles A and B come out as "A", "B" with their quotes, ready to stand in an error
        // message.
        titles += (c == 0 ? "\"" : ", \"") + CBenchModel::ColumnTitle(c) + "\"";
    }
    return titles;
}

} // namespace

// Runs in stages: the console must be alive, opening is handled on its own because the window need
// not exist yet, and everything else needs a visible window. Actions then end in the shared error
// test and Settle, while checks return as soon as they have reported.
bool CScriptSession::BenchWindowVerb(const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    if (ConsoleEnded() || !m_console.IsWindowCreated()) {
        return Error("the console has ended, and its bench window with it");
    }
    if (cmd.verb == Verb::BenchWindowOpen) {
        // Through the console's window menu, as a technician opens it.
        if (CMenu* menu = m_console.GetSystemMenu()) {
            for (const CMenu::Item& item : menu->Items()) {
                // The entry is found by its exact text and run by its id, so the text comes from
                // BenchMenuText rather than being repeated here.
                if (item.text == BenchMenuText()) {
                    m_console.DispatchSysCommand(item.id, 0);
                    Settle();
                    return true;
                }
            }
        }
        return Error(std::string("the console's window menu has no ") + BenchMenuText() + " entry");
    }
    CBenchWindow* window = FindBenchWindow(m_console.Window());
    // A window that exists but is hidden counts as not open, so verbs never act on one the user
    // could not see.
    if (window == nullptr || !window->isVisible()) {
        return Error("the bench window is not open (bench-window open opens it)");
    }
    // These two verbs have no row argument: for ExpectBenchRows the first number is the expected
    // count, and reading it as a row would refuse a valid check.
    const bool byRow = cmd.verb != Verb::BenchWindowClose && cmd.verb != Verb::ExpectBenchRows;
    const int row = byRow ? static_cast<int>(a[0].number) - 1 : -1;
    if (byRow) {
        window->FitToCard(); // a card opened since the last refresh has its rows
        // With 2 rows, script row 3 is index 2 and is refused; the message adds the one back.
        if (row >= window->Model().rowCount()) {
            return Error("the bench window has no row " + std::to_string(row + 1) + " (it has " +
                         std::to_string(window->Model().rowCount()) + ")");
        }
    }
    std::string why;
    bool ok = true;
    switch (cmd.verb) {
    case Verb::BenchWindowClose:
        window->close();
        break;
    case Verb::BenchWindowClick:
        // A script that let the dialog open would wait in it for a person.
        if (a[1].text == "say" && !CFileDialog::HasAnswer()) {
            return Error("Say file... opens a file dialog: answer it first (file \"PATH\" "
                         "or file cancel)");
        }
        ok = window->ClickButton(row, a[1].text, &why);
        break;
    case Verb::BenchWindowKeypad:
        ok = window->PressKeys(row, a[1].text, &why);
        break;
    case Verb::BenchWindowType:
        // Any word other than number selects the name column.
        ok =
            window->TypeRingIn(row, a[1].text == "number" ? kColNumber : kColName, a[2].text, &why);
        break;
    case Verb::BenchWindowSignals:
        // As a person does: the row selected, the Signals box ticked.
        window->ShowRow(row);
        window->View()->setCurrentIndex(window->Model().index(row, kColNo));
        window->Signals()->SetShown(true);
        break;
    case Verb::ExpectBenchRows: {
        const int rows = window->Model().rowCount();
        Report(rows == a[0].number, std::to_string(a[0].number), std::to_string(rows));
        return true;
    }
    case Verb::ExpectBenchCell: {
        // A negative index means no such title; it is refused here before it can reach CellText.
        const int column = CBenchModel::ColumnOf(a[1].text);
        if (column < 0) {
            return Error("the bench window has no column " + VisibleText(a[1].text) +
                         " (its columns are " + ColumnTitles() + ")");
        }
        window->ShowRow(row);
        const std::string got = window->Model().CellText(row, column);
        Report(got == a[2].text, VisibleText(a[2].text), VisibleText(got));
        return true;
    }
    case Verb::ExpectBenchMeter: {
        const BenchRow& r = window->Model().Row(row);
        // "sends" reads the sent level and any other word the received one. Both bounds below are
        // included.
        const double got = a[1].text == "sends" ? r.sent.Level() : r.received.Level();
        Report(got >= static_cast<double>(a[2].number) && got <= static_cast<double>(a[3].number),
               std::to_string(a[2].number) + " to " + std::to_string(a[3].number) + " dBm0",
               LevelText(got));
        return true;
    }
    default:
        return Error("not a bench window verb");
    }
    if (!ok) {
        return Error(why);
    }
    Settle();
    return true;
}

// Does nothing without a path or a visible window, so it can be called whether or not a picture
// was asked for. A later call with the window up replaces the earlier picture.
void CScriptSession::KeepBenchShot() {
    if (m_options.benchShotPath.empty() || !m_console.IsWindowCreated()) {
        return;
    }
    CBenchWindow* window = FindBenchWindow(m_console.Window());
    if (window != nullptr && window->isVisible()) {
        m_endBenchShot = std::make_unique<QPixmap>(window->grab());
    }
}

bool CScriptSession::SaveBenchShot() {
    // A picture kept earlier wins over the present look of the window; only without one is it
    // grabbed now, which needs the window still open.
    if (m_endBenchShot == nullptr) {
        KeepBenchShot();
    }
    const std::string& path = m_options.benchShotPath;
    if (m_endBenchShot == nullptr) {
        PrintError("ERROR: cannot write the bench window's screenshot " + path +
                   ": the bench window is not open");
        return false;
    }
    // The format is given outright, so the file is PNG whatever its extension.
    if (!m_endBenchShot->save(QString::fromStdString(path), "PNG")) {
        PrintError("ERROR: cannot write the bench window's screenshot " + path);
        return false;
    }
    return true;
}
