// The console window as designed, control by control in tab order: what the window built
// from its template must show.
#pragma once

#include "winui/DialogTemplate.h"

#include <array>

namespace console_test {

struct DesignedControl {
    int id;
    ControlKind kind;
    const char* caption;
    int x, y, cx, cy; // dialog units
};

using K = ControlKind;

inline constexpr std::array<DesignedControl, 63> kConsoleDesign = {{
    {1055, K::RadioButton, "No Tone", 166, 228, 41, 10},
    {1079, K::RadioButton, "Dial Tone", 207, 228, 41, 10},
    {1057, K::RadioButton, "Busy Tone", 253, 228, 45, 10},
    {1078, K::RadioButton, "Ring-back Tone", 166, 242, 63, 10},
    {1083, K::RadioButton, "Congestion Tone", 230, 242, 67, 10},
    {1048, K::SunkenLabel, "", 7, 315, 296, 13},
    {1, K::DefPushButton, "OK", 391, 314, 33, 14},
    {2, K::PushButton, "Cancel", 425, 314, 33, 14},
    {1000, K::ListView, "", 7, 7, 451, 152},
    {1001, K::SunkenLabel, "Ver", 94, 193, 35, 11},
    {IDC_STATIC, K::GroupBox, "FXO", 7, 217, 144, 32},
    {1003, K::PushButton, "Offhook", 33, 227, 35, 14},
    {1004, K::PushButton, "Hangup", 69, 227, 35, 14},
    {IDC_STATIC, K::GroupBox, "FXS", 7, 254, 144, 58},
    {IDC_STATIC, K::GroupBox, "AUDIO", 308, 183, 150, 129},
    {1017, K::Edit, "", 315, 199, 122, 13},
    {1019, K::PushButton, "...", 438, 198, 14, 14},
    {1020, K::PushButton, "Rec", 315, 214, 27, 14},
    {1021, K::PushButton, "Stop", 342, 214, 27, 14},
    {1022, K::PushButton, "Start Ring", 109, 279, 37, 14},
    {1029, K::Edit, "", 51, 282, 57, 13},
    {1030, K::PushButton, "Stop Ring", 109, 293, 37, 14},
    {IDC_STATIC, K::StaticText, "Caller ID", 10, 286, 39, 8},
    {1018, K::CheckBox, "Mute", 189, 261, 28, 11},
    {IDC_STATIC, K::StaticText, "Mic:", 166, 260, 15, 8},
    {1031, K::TrackBar, "", 170, 272, 131, 10},
    {1032, K::SunkenLabel, "0", 276, 261, 23, 11},
    {1033, K::TrackBar, "", 170, 298, 131, 10},
    {1034, K::SunkenLabel, "0", 276, 287, 23, 11},
    {1035, K::CheckBox, "Mute", 189, 287, 28, 11},
    {IDC_STATIC, K::StaticText, "Spk:", 166, 286, 16, 8},
    {1040, K::Edit, "", 315, 231, 122, 13},
    {1041, K::PushButton, "...", 438, 230, 14, 14},
    {1042, K::PushButton, "Play", 314, 276, 27, 14},
    {1043, K::PushButton, "Stop", 368, 276, 27, 14},
    {1044, K::PushButton, "Echo Test", 314, 292, 40, 14},
    {1045, K::PushButton, "Stop Test", 354, 292, 41, 14},
    {1046, K::PushButton, "Open", 26, 191, 32, 14},
    {1047, K::PushButton, "Close", 59, 191, 32, 14},
    {1049, K::DropDownList, "", 60, 174, 70, 162},
    {1051, K::Edit, "", 51, 295, 57, 13},
    {1052, K::Edit, "", 169, 210, 86, 14},
    {1053, K::PushButton, "Send DTMF", 255, 209, 40, 14},
    {IDC_STATIC, K::StaticText, "Country", 26, 177, 26, 8},
    {1016, K::CheckBox, "Echo Cancellation", 226, 194, 70, 10},
    {IDC_STATIC, K::StaticText, "Caller Name", 10, 298, 40, 9},
    {IDC_STATIC, K::StaticText, "Ring Style", 11, 266, 37, 8},
    {1036, K::Edit, "", 51, 265, 79, 13},
    {1080, K::PushButton, "...", 132, 264, 14, 14},
    {1081, K::PushButton, "Pause", 341, 276, 27, 14},
    {1037, K::TrackBar, "", 312, 263, 139, 10},
    {1038, K::SunkenLabel, "Len 00:00", 398, 248, 38, 11},
    {1039, K::SunkenLabel, "Pos 00:00", 316, 248, 38, 11},
    {1082, K::SunkenLabel, "Len 00:00", 398, 214, 38, 11},
    {1050, K::PushButton, "Music 1", 399, 275, 54, 14},
    {1058, K::RichEdit, "", 7, 102, 146, 61},
    {1056, K::PushButton, "Music 2", 399, 292, 54, 14},
    {1024, K::CheckBox, "Detect DTMF", 221, 261, 52, 11},
    {1025, K::CheckBox, "Detect DTMF", 220, 287, 52, 11},
    {IDC_STATIC, K::GroupBox, "FXS && FXO", 160, 183, 144, 129},
    {1005, K::PushButton, "Flash", 105, 227, 35, 14},
    {IDC_STATIC, K::GroupBox, "", 7, 163, 144, 50},
    {IDC_STATIC, K::StaticText, "Note: Dial \"*n#\" to connect to n channel!", 160, 163, 140, 8},
}};

} // namespace console_test
