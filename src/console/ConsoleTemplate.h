// Template 102: the console window, its 63 controls in tab order.
#pragma once

#include "winui/DialogTemplate.h"

const DialogTemplate& ConsoleTemplate();
