// The status line's messages for the results of opening and closing the card.
#pragma once

#include <cstdint>
#include <string>

std::string OpenStatusMessage(uint32_t status);
std::string CloseStatusMessage(uint32_t status);
