// The channel table's columns; the controls the card link writes are in ResourceIds.h.
#pragma once

#include "app/core/ResourceIds.h"

// Channel table columns.
inline constexpr int COL_NUMBER = 0;
inline constexpr int COL_TYPE = 1;
inline constexpr int COL_LINE = 2;
inline constexpr int COL_TONE = 3;
inline constexpr int COL_CALLER = 4;
inline constexpr int COL_RCV_DTMF = 5;
inline constexpr int COL_SND_DTMF = 6;
inline constexpr int COL_NOTE = 7;
