/*
 * Words a byte count without rounding: 1048577 stays "1048577 bytes", not 1 MiB.
 */
#include "script/core/ScriptBounds.h"

std::string BytesText(size_t bytes) {
    constexpr size_t mib = size_t{1} << 20;
    return bytes % mib == 0 ? std::to_string(bytes / mib) + " MiB"
                            : std::to_string(bytes) + " bytes";
}
