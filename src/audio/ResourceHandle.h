// The program's resources the card library may look up: the two built-in clips, by type and id.
#pragma once

#include <vardex/vardex.h>

HINSTANCE AfxGetResourceHandle();
