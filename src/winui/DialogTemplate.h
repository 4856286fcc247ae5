// Dialogs are data: one template per dialog, transcribed from the dialog's design, from which
// the layer builds the widgets. Rectangles are in dialog units (see DialogUnits.h).
#pragma once

#include "winui/DialogIds.h"

#include <cstdint>
#include <vector>

enum class ControlKind {
    PushButton,
    DefPushButton,
    RadioButton, // auto radio button; a StyleGroup control starts a new group
    CheckBox,    // auto check box
    Edit,        // single-line, border, horizontal auto-scroll
    SunkenLabel, // text centred in a thin sunken edge
    StaticText,  // left-aligned; "&&" shows "&" unless StyleNoPrefix
    GroupBox,
    ListView,     // report view
    DropDownList, // no typing field; cy is the height of the opened list
    TrackBar,     // horizontal, no ticks
    RichEdit,     // multi-line, read-only text store
    StaticIcon,   // caption is ignored; shows the dialog's icon
};

// Style bits of a control.
enum ControlStyle : uint32_t {
    StyleNone = 0,
    StyleGroup = 1u << 0,    // starts a group (radio buttons)
    StyleTabStop = 1u << 1,  // takes the focus with Tab
    StyleReadOnly = 1u << 2, // edits
    StyleHidden = 1u << 3,   // created without the visible style
    StyleDisabled = 1u << 4, // starts disabled
    StyleNoPrefix = 1u << 5, // static text: "&" is shown as it stands
    StyleVScroll = 1u << 6,  // drop-down list, rich edit
    StyleHScroll = 1u << 7,  // rich edit
    StyleBorder = 1u << 8,
    StyleMultiline = 1u << 9,
};

// Style bits of a dialog.
enum DialogStyle : uint32_t {
    DialogNone = 0,
    DialogSysMenu = 1u << 0,
    DialogMinimizeBox = 1u << 1,
    DialogModalFrame = 1u << 2,
    DialogAppWindow = 1u << 3, // its own task-bar button
};

struct ControlTemplate {
    ControlKind kind;
    int id; // IDC_STATIC for controls the code never addresses
    const char* caption;
    int x, y, cx, cy; // dialog units
    uint32_t style;
};

struct DialogTemplate {
    int id; // resource id of the template (100, 102, 132, ...)
    const char* title;
    int cx, cy; // dialog units
    const char* fontFamily;
    int fontPointSize;
    uint32_t style;
    std::vector<ControlTemplate> controls; // template order = tab order
};
