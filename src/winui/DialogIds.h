// The dialog layer's own ids: the dialog buttons every template shares, the id of a control
// that the code never addresses, and the message box, which the layer builds itself. The
// application's ids (app/core/ResourceIds.h) stay clear of these numbers.
#pragma once

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDC_STATIC = -1;

// The message box: built at run time, sized to its text, and its one text.
inline constexpr int IDD_MESSAGE_BOX = 0;
inline constexpr int IDC_MESSAGE_TEXT = 65535;
