// Template 132: the ring cadence dialog.
#pragma once

#include "winui/DialogTemplate.h"

const DialogTemplate& RingStyleTemplate();
