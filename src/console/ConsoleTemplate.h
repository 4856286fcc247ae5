// Template 102: the console window, its 63 controls in tab order.
#pragma once

#include "winui/DialogTemplate.h"

inline constexpr int IDD_CONSOLE = 102;

const DialogTemplate& ConsoleTemplate();
