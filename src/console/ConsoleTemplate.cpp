#include "console/ConsoleTemplate.h"

namespace {

using K = ControlKind;

constexpr uint32_t kTab = StyleTabStop;
constexpr uint32_t kEdit = StyleTabStop | StyleBorder;

} // namespace

const DialogTemplate& ConsoleTemplate() {
    static const DialogTemplate t{
        IDD_CONSOLE,
        "Quenthar Vardex Probix",
        465,
        335,
        "Verdana",
        10,
        DialogSysMenu | DialogMinimizeBox | DialogModalFrame | DialogAppWindow,
        {
            {K::RadioButton, 1055, "No Tone", 166, 228, 41, 10, StyleGroup | kTab},
            {K::RadioButton, 1079, "Dial Tone", 207, 228, 41, 10, StyleNone},
            {K::RadioButton, 1057, "Busy Tone", 253, 228, 45, 10, StyleNone},
            {K::RadioButton, 1078, "Ring-back Tone", 166, 242, 63, 10, StyleNone},
            {K::RadioButton, 1083, "Congestion Tone", 230, 242, 67, 10, StyleNone},
            {K::SunkenLabel, 1048, "", 7, 315, 296, 13, StyleGroup},
            {K::DefPushButton, 1, "OK", 391, 314, 33, 14, kTab},
            {K::PushButton, 2, "Cancel", 425, 314, 33, 14, kTab},
            {K::ListView, 1000, "", 7, 7, 451, 152, StyleBorder | kTab},
            {K::SunkenLabel, 1001, "Ver", 94, 193, 35, 11, StyleNone},
            {K::GroupBox, IDC_STATIC, "FXO", 7, 217, 144, 32, StyleNone},
            {K::PushButton, 1003, "Offhook", 33, 227, 35, 14, kTab},
            {K::PushButton, 1004, "Hangup", 69, 227, 35, 14, kTab},
            {K::GroupBox, IDC_STATIC, "FXS", 7, 254, 144, 58, StyleNone},
            {K::GroupBox, IDC_STATIC, "AUDIO", 308, 183, 150, 129, StyleNone},
            {K::Edit, 1017, "", 315, 199, 122, 13, kEdit},
            {K::PushButton, 1019, "...", 438, 198, 14, 14, kTab},
            {K::PushButton, 1020, "Rec", 315, 214, 27, 14, kTab},
            {K::PushButton, 1021, "Stop", 342, 214, 27, 14, kTab},
            {K::PushButton, 1022, "Start Ring", 109, 279, 37, 14, kTab},
            {K::Edit, 1029, "", 51, 282, 57, 13, kEdit},
            {K::PushButton, 1030, "Stop Ring", 109, 293, 37, 14, kTab},
            {K::StaticText, IDC_STATIC, "Caller ID", 10, 286, 39, 8, StyleNone},
            {K::CheckBox, 1018, "Mute", 189, 261, 28, 11, kTab},
            {K::StaticText, IDC_STATIC, "Mic:", 166, 260, 15, 8, StyleNone},
            {K::TrackBar, 1031, "", 170, 272, 131, 10, kTab},
            {K::SunkenLabel, 1032, "0", 276, 261, 23, 11, StyleNone},
            {K::TrackBar, 1033, "", 170, 298, 131, 10, kTab},
            {K::SunkenLabel, 1034, "0", 276, 287, 23, 11, StyleNone},
            {K::CheckBox, 1035, "Mute", 189, 287, 28, 11, kTab},
            {K::StaticText, IDC_STATIC, "Spk:", 166, 286, 16, 8, StyleNone},
            {K::Edit, 1040, "", 315, 231, 122, 13, kEdit},
            {K::PushButton, 1041, "...", 438, 230, 14, 14, kTab},
            {K::PushButton, 1042, "Play", 314, 276, 27, 14, kTab},
            {K::PushButton, 1043, "Stop", 368, 276, 27, 14, kTab},
            {K::PushButton, 1044, "Echo Test", 314, 292, 40, 14, kTab},
            {K::PushButton, 1045, "Stop Test", 354, 292, 41, 14, kTab},
            {K::PushButton, 1046, "Open", 26, 191, 32, 14, kTab},
            {K::PushButton, 1047, "Close", 59, 191, 32, 14, StyleDisabled | kTab},
            {K::DropDownList, 1049, "", 60, 174, 70, 162, StyleVScroll | kTab},
            {K::Edit, 1051, "", 51, 295, 57, 13, kEdit},
            {K::Edit, 1052, "", 169, 210, 86, 14, kEdit},
            {K::PushButton, 1053, "Send DTMF", 255, 209, 40, 14, kTab},
            {K::StaticText, IDC_STATIC, "Country", 26, 177, 26, 8, StyleNone},
            {K::CheckBox, 1016, "Echo Cancellation", 226, 194, 70, 10, kTab},
            {K::StaticText, IDC_STATIC, "Caller Name", 10, 298, 40, 9, StyleNone},
            {K::StaticText, IDC_STATIC, "Ring Style", 11, 266, 37, 8, StyleNone},
            {K::Edit, 1036, "", 51, 265, 79, 13, StyleReadOnly | kEdit},
            {K::PushButton, 1080, "...", 132, 264, 14, 14, kTab},
            {K::PushButton, 1081, "Pause", 341, 276, 27, 14, kTab},
            {K::TrackBar, 1037, "", 312, 263, 139, 10, kTab},
            {K::SunkenLabel, 1038, "Len 00:00", 398, 248, 38, 11, StyleNone},
            {K::SunkenLabel, 1039, "Pos 00:00", 316, 248, 38, 11, StyleNone},
            {K::SunkenLabel, 1082, "Len 00:00", 398, 214, 38, 11, StyleNone},
            {K::PushButton, 1050, "Music 1", 399, 275, 54, 14, kTab},
            {K::RichEdit, 1058, "", 7, 102, 146, 61,
             StyleHidden | StyleReadOnly | StyleMultiline | StyleVScroll | StyleHScroll |
                 StyleBorder | kTab},
            {K::PushButton, 1056, "Music 2", 399, 292, 54, 14, kTab},
            {K::CheckBox, 1024, "Detect DTMF", 221, 261, 52, 11, kTab},
            {K::CheckBox, 1025, "Detect DTMF", 220, 287, 52, 11, kTab},
            {K::GroupBox, IDC_STATIC, "FXS && FXO", 160, 183, 144, 129, StyleNone},
            {K::PushButton, 1005, "Flash", 105, 227, 35, 14, kTab},
            {K::GroupBox, IDC_STATIC, "", 7, 163, 144, 50, StyleNone},
            {K::StaticText, IDC_STATIC, "Note: Dial \"*n#\" to connect to n channel!", 160, 163,
             140, 8, StyleNone},
        },
    };
    return t;
}
