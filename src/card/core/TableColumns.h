// The channel table's columns, by index: what the card's events write and the panels read.
#pragma once

inline constexpr int COL_NUMBER = 0;
inline constexpr int COL_TYPE = 1;
inline constexpr int COL_LINE = 2;
inline constexpr int COL_TONE = 3;
inline constexpr int COL_CALLER = 4;
inline constexpr int COL_RCV_DTMF = 5;
inline constexpr int COL_SND_DTMF = 6;
inline constexpr int COL_NOTE = 7;
