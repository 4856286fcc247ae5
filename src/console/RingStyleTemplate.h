// Template 132: the ring cadence dialog.
#pragma once

#include "winui/DialogTemplate.h"

inline constexpr int IDD_RING_STYLE = 132;

// The six cadence fields. Their ids alternate ring and pause down the dialog.
inline constexpr int IDC_FIRST_RING = 1023;
inline constexpr int IDC_FIRST_PAUSE = 1024;
inline constexpr int IDC_SECOND_RING = 1025;
inline constexpr int IDC_SECOND_PAUSE = 1026;
inline constexpr int IDC_THIRD_RING = 1027;
inline constexpr int IDC_THIRD_PAUSE = 1028;

const DialogTemplate& RingStyleTemplate();
