// The program's string resources, by id.
#pragma once

#include "app/core/ResourceIds.h"

#include <string>

// The string with that id; empty when there is none, as loading a missing resource gives.
std::string LoadResourceString(unsigned id);
