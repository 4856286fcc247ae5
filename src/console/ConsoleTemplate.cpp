#include "console/ConsoleTemplate.h"
#include "app/core/ResourceIds.h"

namespace {

using K = ControlKind;

// Marks a control that Tab stops at. Labels, group boxes and the last four tone radios go without
// it, so Tab passes over them.
constexpr uint32_t kTab = StyleTabStop;
// The cadence field adds StyleReadOnly to this, so the user changes it through the ring style
// dialog and not by typing.
constexpr uint32_t kEdit = StyleTabStop | StyleBorder;

} // namespace

// Builds the template on the first call and returns the same object afterwards, so the reference
// stays valid until the program ends. The object is const and shared: a state that changes while
// the window runs, such as Close becoming enabled, belongs to the control and not to this data.
const DialogTemplate& ConsoleTemplate() {
    // StyleGroup on No Tone opens the radio group and the one on the status label ends it, so the
    // five tone radios must stay between them. Places depend on the neighbours: Offhook starts at
    // 33 and is 35 wide, so it ends at 68, and Hangup starts at 69. The event log starts hidden;
    // its area, 102 to 163 from the top, overlaps the channel table, 7 to 159. Entries with
    // IDC_STATIC share one id, so code cannot pick one out by it.
    static const DialogTemplate t{
        IDD_CONSOLE,
        "Quenthar Vardex Probix",
        465,
        335,
        "Verdana",
        10,
        DialogSysMenu | DialogMinimizeBox | DialogModalFrame | DialogAppWindow,
        {
            {K::RadioButton, IDC_NO_TONE, "No Tone", 166, 228, 41, 10, StyleGroup | kTab},
            {K::RadioButton, IDC_DIAL_TONE, "Dial Tone", 207, 228, 41, 10, StyleNone},
            {K::RadioButton, IDC_BUSY_TONE, "Busy Tone", 253, 228, 45, 10, StyleNone},
            {K::RadioButton, IDC_RINGBACK_TONE, "Ring-back Tone", 166, 242, 63, 10, StyleNone},
            {K::RadioButton, IDC_CONGESTION_TONE, "Congestion Tone", 230, 242, 67, 10, StyleNone},
            {K::SunkenLabel, IDC_STATUS, "", 7, 315, 296, 13, StyleGroup},
            {K::DefPushButton, IDOK, "OK", 391, 314, 33, 14, kTab},
            {K::PushButton, IDCANCEL, "Cancel", 425, 314, 33, 14, kTab},
            {K::ListView, IDC_CHANNEL_TABLE, "", 7, 7, 451, 152, StyleBorder | kTab},
            {K::SunkenLabel, IDC_VERSION, "Ver", 94, 193, 35, 11, StyleNone},
            {K::GroupBox, IDC_STATIC, "FXO", 7, 217, 144, 32, StyleNone},
            {K::PushButton, IDC_OFFHOOK, "Offhook", 33, 227, 35, 14, kTab},
            {K::PushButton, IDC_HANGUP, "Hangup", 69, 227, 35, 14, kTab},
            {K::GroupBox, IDC_STATIC, "FXS", 7, 254, 144, 58, StyleNone},
            {K::GroupBox, IDC_STATIC, "AUDIO", 308, 183, 150, 129, StyleNone},
            {K::Edit, IDC_REC_PATH, "", 315, 199, 122, 13, kEdit},
            {K::PushButton, IDC_BROWSE_REC, "...", 438, 198, 14, 14, kTab},
            {K::PushButton, IDC_REC, "Rec", 315, 214, 27, 14, kTab},
            {K::PushButton, IDC_STOP_REC, "Stop", 342, 214, 27, 14, kTab},
            {K::PushButton, IDC_START_RING, "Start Ring", 109, 279, 37, 14, kTab},
            {K::Edit, IDC_CALLER_ID, "", 51, 282, 57, 13, kEdit},
            {K::PushButton, IDC_STOP_RING, "Stop Ring", 109, 293, 37, 14, kTab},
            {K::StaticText, IDC_STATIC, "Caller ID", 10, 286, 39, 8, StyleNone},
            {K::CheckBox, IDC_MIC_MUTE, "Mute", 189, 261, 28, 11, kTab},
            {K::StaticText, IDC_STATIC, "Mic:", 166, 260, 15, 8, StyleNone},
            {K::TrackBar, IDC_MIC_SLIDER, "", 170, 272, 131, 10, kTab},
            {K::SunkenLabel, IDC_MIC_GAIN_LABEL, "0", 276, 261, 23, 11, StyleNone},
            {K::TrackBar, IDC_SPK_SLIDER, "", 170, 298, 131, 10, kTab},
            {K::SunkenLabel, IDC_SPK_GAIN_LABEL, "0", 276, 287, 23, 11, StyleNone},
            {K::CheckBox, IDC_SPK_MUTE, "Mute", 189, 287, 28, 11, kTab},
            {K::StaticText, IDC_STATIC, "Spk:", 166, 286, 16, 8, StyleNone},
            {K::Edit, IDC_PLAY_PATH, "", 315, 231, 122, 13, kEdit},
            {K::PushButton, IDC_BROWSE_PLAY, "...", 438, 230, 14, 14, kTab},
            {K::PushButton, IDC_PLAY, "Play", 314, 276, 27, 14, kTab},
            {K::PushButton, IDC_STOP_PLAY, "Stop", 368, 276, 27, 14, kTab},
            {K::PushButton, IDC_ECHO_TEST, "Echo Test", 314, 292, 40, 14, kTab},
            {K::PushButton, IDC_STOP_TEST, "Stop Test", 354, 292, 41, 14, kTab},
            {K::PushButton, IDC_OPEN, "Open", 26, 191, 32, 14, kTab},
            {K::PushButton, IDC_CLOSE, "Close", 59, 191, 32, 14, StyleDisabled | kTab},
            {K::DropDownList, IDC_COUNTRY, "", 60, 174, 70, 162, StyleVScroll | kTab},
            {K::Edit, IDC_CALLER_NAME, "", 51, 295, 57, 13, kEdit},
            {K::Edit, IDC_DTMF_DIGITS, "", 169, 210, 86, 14, kEdit},
            {K::PushButton, IDC_SEND_DTMF, "Send DTMF", 255, 209, 40, 14, kTab},
            {K::StaticText, IDC_STATIC, "Country", 26, 177, 26, 8, StyleNone},
            {K::CheckBox, IDC_ECHO_CANCEL, "Echo Cancellation", 226, 194, 70, 10, kTab},
            {K::StaticText, IDC_STATIC, "Caller Name", 10, 298, 40, 9, StyleNone},
            {K::StaticText, IDC_STATIC, "Ring Style", 11, 266, 37, 8, StyleNone},
            {K::Edit, IDC_RING_STYLE_TEXT, "", 51, 265, 79, 13, StyleReadOnly | kEdit},
            {K::PushButton, IDC_RING_STYLE, "...", 132, 264, 14, 14, kTab},
            {K::PushButton, IDC_PAUSE, "Pause", 341, 276, 27, 14, kTab},
            {K::TrackBar, IDC_POS_SLIDER, "", 312, 263, 139, 10, kTab},
            {K::SunkenLabel, IDC_PLAY_LENGTH, "Len 00:00", 398, 248, 38, 11, StyleNone},
            {K::SunkenLabel, IDC_PLAY_POSITION, "Pos 00:00", 316, 248, 38, 11, StyleNone},
            {K::SunkenLabel, IDC_REC_LENGTH, "Len 00:00", 398, 214, 38, 11, StyleNone},
            {K::PushButton, IDC_MUSIC1, "Music 1", 399, 275, 54, 14, kTab},
            {K::RichEdit, IDC_EVENT_LOG, "", 7, 102, 146, 61,
             StyleHidden | StyleReadOnly | StyleMultiline | StyleVScroll | StyleHScroll |
                 StyleBorder | kTab},
            {K::PushButton, IDC_MUSIC2, "Music 2", 399, 292, 54, 14, kTab},
            {K::CheckBox, IDC_DETECT_DTMF_MIC, "Detect DTMF", 221, 261, 52, 11, kTab},
            {K::CheckBox, IDC_DETECT_DTMF_SPK, "Detect DTMF", 220, 287, 52, 11, kTab},
            {K::GroupBox, IDC_STATIC, "FXS && FXO", 160, 183, 144, 129, StyleNone},
            {K::PushButton, IDC_FLASH, "Flash", 105, 227, 35, 14, kTab},
            {K::GroupBox, IDC_STATIC, "", 7, 163, 144, 50, StyleNone},
            {K::StaticText, IDC_STATIC, "Note: Dial \"*n#\" to connect to n channel!", 160, 163,
             140, 8, StyleNone},
        },
    };
    return t;
}
