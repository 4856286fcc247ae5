/*
 * Describes the About box as data: caption, size, font, frame and controls. The template is built
 * on the first call, and later callers get a reference to the same constant object.
 */
#include "app/AboutTemplate.h"
#include "app/core/ResourceIds.h"

const DialogTemplate& AboutTemplate() {
    static const DialogTemplate t{
        IDD_ABOUTBOX,
        "About Probix",
        235,
        55,
        "Verdana",
        10,
        DialogSysMenu | DialogModalFrame,
        {
            {ControlKind::StaticIcon, IDC_STATIC, "", 11, 17, 20, 20, StyleNone},
            {ControlKind::StaticText, IDC_STATIC, "Vardex Probix Version 1.0", 40, 10, 119, 8,
             StyleNoPrefix},
            {ControlKind::DefPushButton, IDOK, "OK", 178, 7, 50, 14, StyleGroup | StyleTabStop},
        },
    };
    return t;
}
