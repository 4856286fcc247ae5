// The console window as designed, control by control in tab order: what the window built
// from its template must show.
#pragma once

#include "winui/DialogTemplate.h"

#include <array>

namespace console_test {

// One control of the design. The rows are initialised by position, so the order of these fields
// must match the columns of the table. The layout tests use a row twice: as it stands against the
// template entry with the same index, and converted to pixels against the widget that was built.
struct DesignedControl {
    // IDC_STATIC is shared by the labels and group boxes that the program never addresses. It
    // identifies none of them, so they are looked up by kind, caption and place; other ids are
    // looked up directly.
    int id;
    // Decides which widget class is expected, whether Tab stops at the control, and how its size
    // is compared.
    ControlKind kind;
    // The text as the template holds it, with "&&" still doubled for one visible ampersand. It is
    // not always what a running window shows, since set-up replaces some of these texts, such as
    // the two gain labels' "0".
    const char* caption;
    // Position and size, not two corners: Open starts at 26 and is 32 wide, so it ends at 58, one
    // unit before Close at 59. For the drop-down, cy is the height with the list open.
    int x, y, cx, cy; // dialog units
};

using K = ControlKind;

// The order carries meaning: it is compared index by index with the template and also gives the
// expected tab order, so a new control goes where Tab should reach it. The size must be kept in
// step with the rows. One row too many does not compile, while one too few leaves a zeroed entry
// at the end whose caption is a null pointer. The event log overlaps the lower part of the channel
// table, which works because it stays hidden.
inline constexpr std::array<DesignedControl, 63> kConsoleDesign = {{
    {IDC_NO_TONE, K::RadioButton, "No Tone", 166, 228, 41, 10},
    {IDC_DIAL_TONE, K::RadioButton, "Dial Tone", 207, 228, 41, 10},
    {IDC_BUSY_TONE, K::RadioButton, "Busy Tone", 253, 228, 45, 10},
    {IDC_RINGBACK_TONE, K::RadioButton, "Ring-back Tone", 166, 242, 63, 10},
    {IDC_CONGESTION_TONE, K::RadioButton, "Congestion Tone", 230, 242, 67, 10},
    {IDC_STATUS, K::SunkenLabel, "", 7, 315, 296, 13},
    {IDOK, K::DefPushButton, "OK", 391, 314, 33, 14},
    {IDCANCEL, K::PushButton, "Cancel", 425, 314, 33, 14},
    {IDC_CHANNEL_TABLE, K::ListView, "", 7, 7, 451, 152},
    {IDC_VERSION, K::SunkenLabel, "Ver", 94, 193, 35, 11},
    {IDC_STATIC, K::GroupBox, "FXO", 7, 217, 144, 32},
    {IDC_OFFHOOK, K::PushButton, "Offhook", 33, 227, 35, 14},
    {IDC_HANGUP, K::PushButton, "Hangup", 69, 227, 35, 14},
    {IDC_STATIC, K::GroupBox, "FXS", 7, 254, 144, 58},
    {IDC_STATIC, K::GroupBox, "AUDIO", 308, 183, 150, 129},
    {IDC_REC_PATH, K::Edit, "", 315, 199, 122, 13},
    {IDC_BROWSE_REC, K::PushButton, "...", 438, 198, 14, 14},
    {IDC_REC, K::PushButton, "Rec", 315, 214, 27, 14},
    {IDC_STOP_REC, K::PushButton, "Stop", 342, 214, 27, 14},
    {IDC_START_RING, K::PushButton, "Start Ring", 109, 279, 37, 14},
    {IDC_CALLER_ID, K::Edit, "", 51, 282, 57, 13},
    {IDC_STOP_RING, K::PushButton, "Stop Ring", 109, 293, 37, 14},
    {IDC_STATIC, K::StaticText, "Caller ID", 10, 286, 39, 8},
    {IDC_MIC_MUTE, K::CheckBox, "Mute", 189, 261, 28, 11},
    {IDC_STATIC, K::StaticText, "Mic:", 166, 260, 15, 8},
    {IDC_MIC_SLIDER, K::TrackBar, "", 170, 272, 131, 10},
    {IDC_MIC_GAIN_LABEL, K::SunkenLabel, "0", 276, 261, 23, 11},
    {IDC_SPK_SLIDER, K::TrackBar, "", 170, 298, 131, 10},
    {IDC_SPK_GAIN_LABEL, K::SunkenLabel, "0", 276, 287, 23, 11},
    {IDC_SPK_MUTE, K::CheckBox, "Mute", 189, 287, 28, 11},
    {IDC_STATIC, K::StaticText, "Spk:", 166, 286, 16, 8},
    {IDC_PLAY_PATH, K::Edit, "", 315, 231, 122, 13},
    {IDC_BROWSE_PLAY, K::PushButton, "...", 438, 230, 14, 14},
    {IDC_PLAY, K::PushButton, "Play", 314, 276, 27, 14},
    {IDC_STOP_PLAY, K::PushButton, "Stop", 368, 276, 27, 14},
    {IDC_ECHO_TEST, K::PushButton, "Echo Test", 314, 292, 40, 14},
    {IDC_STOP_TEST, K::PushButton, "Stop Test", 354, 292, 41, 14},
    {IDC_OPEN, K::PushButton, "Open", 26, 191, 32, 14},
    {IDC_CLOSE, K::PushButton, "Close", 59, 191, 32, 14},
    {IDC_COUNTRY, K::DropDownList, "", 60, 174, 70, 162},
    {IDC_CALLER_NAME, K::Edit, "", 51, 295, 57, 13},
    {IDC_DTMF_DIGITS, K::Edit, "", 169, 210, 86, 14},
    {IDC_SEND_DTMF, K::PushButton, "Send DTMF", 255, 209, 40, 14},
    {IDC_STATIC, K::StaticText, "Country", 26, 177, 26, 8},
    {IDC_ECHO_CANCEL, K::CheckBox, "Echo Cancellation", 226, 194, 70, 10},
    {IDC_STATIC, K::StaticText, "Caller Name", 10, 298, 40, 9},
    {IDC_STATIC, K::StaticText, "Ring Style", 11, 266, 37, 8},
    {IDC_RING_STYLE_TEXT, K::Edit, "", 51, 265, 79, 13},
    {IDC_RING_STYLE, K::PushButton, "...", 132, 264, 14, 14},
    {IDC_PAUSE, K::PushButton, "Pause", 341, 276, 27, 14},
    {IDC_POS_SLIDER, K::TrackBar, "", 312, 263, 139, 10},
    {IDC_PLAY_LENGTH, K::SunkenLabel, "Len 00:00", 398, 248, 38, 11},
    {IDC_PLAY_POSITION, K::SunkenLabel, "Pos 00:00", 316, 248, 38, 11},
    {IDC_REC_LENGTH, K::SunkenLabel, "Len 00:00", 398, 214, 38, 11},
    {IDC_MUSIC1, K::PushButton, "Music 1", 399, 275, 54, 14},
    {IDC_EVENT_LOG, K::RichEdit, "", 7, 102, 146, 61},
    {IDC_MUSIC2, K::PushButton, "Music 2", 399, 292, 54, 14},
    {IDC_DETECT_DTMF_MIC, K::CheckBox, "Detect DTMF", 221, 261, 52, 11},
    {IDC_DETECT_DTMF_SPK, K::CheckBox, "Detect DTMF", 220, 287, 52, 11},
    {IDC_STATIC, K::GroupBox, "FXS && FXO", 160, 183, 144, 129},
    {IDC_FLASH, K::PushButton, "Flash", 105, 227, 35, 14},
    {IDC_STATIC, K::GroupBox, "", 7, 163, 144, 50},
    {IDC_STATIC, K::StaticText, "Note: Dial \"*n#\" to connect to n channel!", 160, 163, 140, 8},
}};

} // namespace console_test
