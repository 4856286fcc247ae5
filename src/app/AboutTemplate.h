// Template 100: the About box.
#pragma once

#include "winui/DialogTemplate.h"

inline constexpr int IDD_ABOUTBOX = 100;

const DialogTemplate& AboutTemplate();
