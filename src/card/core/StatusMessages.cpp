/*
 * Translates the card's open and close statuses into the text for the status field. Each operation
 * has its own table because one number can differ between them: 5 is unknown for an open but means
 * not opened for a close.
 */
#include "card/core/StatusMessages.h"

#include <array>

namespace {

// Fills the gaps inside both tables and also answers for statuses past their end.
constexpr const char* kUnknown = "Unknow Error!";

// Indexed by status; a status past the table (the top bit set included) is unknown.
constexpr std::array<const char*, 10> kOpen = {"Open Device Success!",
                                               "Memory Map Error!",
                                               "No Valid Device!",
                                               "Device Version Error!",
                                               "No Device Be Opened!",
                                               kUnknown,
                                               "Device Communicate Error!",
                                               kUnknown,
                                               kUnknown,
                                               "Device Is Busy Now!"};

// Shares its texts for 2, 6 and 9 with kOpen; the entries keep their positions, since the position
// is the status.
constexpr std::array<const char*, 10> kClose = {"Close Device Success!",
                                                kUnknown,
                                                "No Valid Device!",
                                                kUnknown,
                                                kUnknown,
                                                "Device Have Not Opened!",
                                                "Device Communicate Error!",
                                                kUnknown,
                                                kUnknown,
                                                "Device Is Busy Now!"};

// The status is unsigned, so one comparison covers the range: 9 gives the busy text, 10 and
// 0x80000000 give kUnknown. The parameter type fixes both tables at ten entries, so lengthening
// one means changing it here too.
std::string Lookup(const std::array<const char*, 10>& table, uint32_t status) {
    return status < table.size() ? table[status] : kUnknown;
}

} // namespace

std::string OpenStatusMessage(uint32_t status) {
    return Lookup(kOpen, status);
}

std::string CloseStatusMessage(uint32_t status) {
    return Lookup(kClose, status);
}
