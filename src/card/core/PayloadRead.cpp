#include "card/core/PayloadRead.h"

#include <algorithm>
#include <cstring>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// How many of the SIZE bytes at ADDRESS could be copied to OUT.
size_t CopyOut(uintptr_t address, uint8_t* out, size_t size) {
    if (address == 0 || size == 0) {
        return 0;
    }
    iovec local{out, size};
    iovec remote{reinterpret_cast<void*>(address), size};
    const ssize_t n = ::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0);
    return n > 0 ? static_cast<size_t>(n) : 0;
}

} // namespace

std::optional<std::vector<uint8_t>> ReadPayloadBytes(uintptr_t address, size_t size) {
    std::vector<uint8_t> bytes(size);
    if (size == 0 || CopyOut(address, bytes.data(), size) != size) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<uint8_t>> ReadPayloadString(uintptr_t address, size_t limit) {
    const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<uint8_t> text;
    // A page at a time, each chunk ending at a page boundary, so that a short text next to
    // unmapped memory is read whole.
    while (text.size() < limit) {
        const uintptr_t at = address + text.size();
        const size_t chunk = std::min(page - at % page, limit - text.size());
        const size_t old = text.size();
        text.resize(old + chunk);
        const size_t got = CopyOut(at, text.data() + old, chunk);
        text.resize(old + got);
        const auto zero = std::find(text.begin() + static_cast<std::ptrdiff_t>(old), text.end(), 0);
        if (zero != text.end()) {
            text.erase(zero + 1, text.end());
            return text;
        }
        if (got < chunk) {
            break;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    text.push_back(0);
    return text;
}
