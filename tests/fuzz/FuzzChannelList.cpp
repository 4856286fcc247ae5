// The ChannelList of DEV_CHANNEL: any bytes up to a zero.
#include "card/core/ChannelList.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string list(reinterpret_cast<const char*>(data), size); // adds the zero
    size_t length = list.find('\0');
    if (length == std::string::npos) {
        length = list.size();
    }
    std::vector<ChannelRow> rows = ParseChannelList(list.c_str());
    if (rows.size() > 240 || rows.size() > length / 2) {
        std::abort();
    }
    return 0;
}
