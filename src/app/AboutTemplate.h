// Template 100: the About box.
#pragma once

#include "winui/DialogTemplate.h"

const DialogTemplate& AboutTemplate();
