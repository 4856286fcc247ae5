// The tone a channel plays, as CMD_SET_TONE takes it and CMD_GET_TONE replies.
#pragma once

#include <cstdint>
#include <optional>

enum class ToneCode : uint8_t {
    NoTone = 0,
    DialTone = 1,
    BusyTone = 2,
    RingBackTone = 3,
    CongestionTone = 4,
};

// A reply outside 0 to 4 names no tone the panel can show.
constexpr std::optional<ToneCode> DecodeToneCode(uint8_t reply) {
    if (reply > static_cast<uint8_t>(ToneCode::CongestionTone)) {
        return std::nullopt;
    }
    return static_cast<ToneCode>(reply);
}
