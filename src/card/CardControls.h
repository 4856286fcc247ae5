// The window's controls that the card link writes.
#pragma once

inline constexpr int IDC_CHANNEL_TABLE = 1000;
inline constexpr int IDC_VERSION = 1001;
inline constexpr int IDC_OPEN = 1046;
inline constexpr int IDC_CLOSE = 1047;
inline constexpr int IDC_STATUS = 1048;
inline constexpr int IDC_COUNTRY = 1049;

// Channel table columns.
inline constexpr int COL_NUMBER = 0;
inline constexpr int COL_TYPE = 1;
inline constexpr int COL_LINE = 2;
inline constexpr int COL_TONE = 3;
inline constexpr int COL_CALLER = 4;
inline constexpr int COL_RCV_DTMF = 5;
inline constexpr int COL_SND_DTMF = 6;
inline constexpr int COL_NOTE = 7;
