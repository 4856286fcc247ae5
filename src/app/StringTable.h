// The program's string resources, by id.
#pragma once

#include <string>

// The string with that id; empty when there is none, as loading a missing resource gives.
std::string LoadResourceString(unsigned id);

inline constexpr unsigned IDS_ABOUTBOX = 101;
