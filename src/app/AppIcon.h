// The application icon (icon group 130), drawn by the program itself.
#pragma once

#include "winui/Dialog.h"

// 16, 32 and 48 px images, 32-bit ARGB.
CIcon LoadAppIcon();
