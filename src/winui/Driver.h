// Drives a dialog the way a technician would, through the widgets, so that every
// notification the real interaction raises is raised (a click on a check box toggles it and
// then notifies; typing into an edit raises its change; moving the focus raises the kill-focus
// of the edit that had it). Used by the script runner and by window tests.
#pragma once

#include <string>

class CDialog;

class CDialogDriver {
public:
    explicit CDialogDriver(CDialog& dialog) : m_dialog(dialog) {}

    // Each returns false (and fills *error when given) when the control is missing or of the
    // wrong kind, or disabled where a technician could not act on it.
    bool Click(int id, std::string* error = nullptr); // button, check box, radio
    bool Type(int id, const std::string& text, std::string* error = nullptr); // edit
    bool Focus(int id, std::string* error = nullptr);
    bool Choose(int id, int index, std::string* error = nullptr); // drop-down list
    bool Slide(int id, int pos, std::string* error = nullptr);    // drag the thumb, release
    // A mouse click on row (0-based) of a list view; -1 clicks its empty area.
    bool ClickRow(int id, int row, std::string* error = nullptr);
    // Moves the selection with the keyboard (no click notification); -1 clears it.
    bool SelectRow(int id, int row, std::string* error = nullptr);
    bool Key(const std::string& key, std::string* error = nullptr); // "Enter", "Esc", "Tab"
    void CloseBox();                                                // the caption's close button

private:
    CDialog& m_dialog;
};
