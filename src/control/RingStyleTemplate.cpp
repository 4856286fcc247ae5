#include "control/RingStyleTemplate.h"
#include "app/core/ResourceIds.h"

namespace {

using K = ControlKind;

constexpr uint32_t kTab = StyleTabStop;
constexpr uint32_t kEdit = StyleTabStop | StyleBorder;

} // namespace

const DialogTemplate& RingStyleTemplate() {
    static const DialogTemplate t{
        IDD_RING_STYLE,
        "Setup Ring Style",
        234,
        147,
        "Verdana",
        10,
        DialogSysMenu | DialogModalFrame,
        {
            {K::DefPushButton, IDOK, "OK", 161, 126, 33, 14, kTab},
            {K::PushButton, IDCANCEL, "Cancel", 194, 126, 33, 14, kTab},
            {K::Edit, IDC_FIRST_RING, "", 93, 15, 26, 13, kEdit},
            {K::Edit, IDC_FIRST_PAUSE, "", 93, 31, 26, 13, kEdit},
            {K::StaticText, IDC_STATIC, "ms", 121, 18, 10, 8, StyleNone},
            {K::Edit, IDC_SECOND_RING, "", 93, 48, 26, 13, kEdit},
            {K::Edit, IDC_SECOND_PAUSE, "", 93, 64, 26, 13, kEdit},
            {K::StaticText, IDC_STATIC, "ms", 121, 84, 10, 8, StyleNone},
            {K::Edit, IDC_THIRD_RING, "", 93, 81, 26, 13, kEdit},
            {K::Edit, IDC_THIRD_PAUSE, "", 93, 97, 26, 13, kEdit},
            {K::StaticText, IDC_STATIC, "ms", 121, 99, 10, 8, StyleNone},
            {K::StaticText, IDC_STATIC, "First Ring Duration", 13, 17, 62, 8, StyleNone},
            {K::StaticText, IDC_STATIC, "First Pause Duration", 13, 33, 68, 8, StyleNone},
            {K::StaticText, IDC_STATIC, "Second Ring Duration", 13, 50, 72, 8, StyleNone},
            {K::StaticText, IDC_STATIC, "Second Pause Duration", 13, 66, 78, 8, StyleNone},
            {K::StaticText, IDC_STATIC, "Third Ring Duration", 13, 84, 64, 8, StyleNone},
            {K::StaticText, IDC_STATIC, "Third Pause Duration", 13, 100, 70, 8, StyleNone},
            {K::StaticText, IDC_STATIC, "ms", 121, 67, 10, 8, StyleNone},
            {K::StaticText, IDC_STATIC, "ms", 121, 51, 10, 8, StyleNone},
            {K::StaticText, IDC_STATIC, "ms", 121, 35, 10, 8, StyleNone},
            {K::StaticText, IDC_STATIC, "If ZERO, then only First Group Available", 135, 46, 92, 17,
             StyleNone},
            {K::StaticText, IDC_STATIC, "If ZERO, then only First and Second Group Available", 134,
             79, 93, 17, StyleNone},
        },
    };
    return t;
}
