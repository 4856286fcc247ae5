#include "card/core/LogFormat.h"

#include "card/core/CallerIdRead.h"
#include "card/core/EventDecode.h"

#include <array>

namespace {

// printf's "%.Nd": the sign, then the digits, at least minDigits of them. Written by hand: the
// C library's general formatting was most of a log line's cost.
void AppendDecimal(std::string& out, long long value, int minDigits = 1) {
    char digits[24];
    int n = 0;
    unsigned long long rest = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                        : static_cast<unsigned long long>(value);
    do {
        digits[n++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0) {
        out += '-';
    }
    for (int i = n; i < minDigits; ++i) {
        out += '0';
    }
    while (n > 0) {
        out += digits[--n];
    }
}

void AppendChannel(std::string& out, const ChannelEvent& e, std::string_view name) {
    out += "MSG: CH";
    AppendDecimal(out, e.Number());
    out += ' ';
    out += name;
}

std::string_view LineName(uint8_t value) {
    static constexpr std::array<std::string_view, 4> kNames = {"LINE_UNREADY", "LINE_HANGUP",
                                                               "LINE_OFFHOOK", "LINE_RINGING"};
    return value < kNames.size() ? kNames[value] : "LINE : UNKNOW";
}

// Value 5 (talking) has a table text but no log name: it logs as unknown.
std::string_view ToneName(uint8_t value) {
    static constexpr std::array<std::string_view, 5> kNames = {
        "TONE_NULL", "TONE_DIAL", "TONE_BUSY", "TONE_RINGBACK", "TONE_CONGESTION"};
    return value < kNames.size() ? kNames[value] : "TONE : UNKNOW";
}

// "%c" with a zero character ends the message there.
void AppendDtmf(std::string& out, const ChannelEvent& e, std::string_view name) {
    AppendChannel(out, e, name);
    out += " : ";
    if (e.Value() != 0) {
        out += static_cast<char>(e.Value());
    }
}

void AppendCode(std::string& out, const ChannelEvent& e, std::string_view name) {
    AppendChannel(out, e, name);
    out += " : ";
    AppendDecimal(out, e.Value());
}

bool AppendWithoutData(std::string& out, const ChannelEvent& e) {
    switch (e.type) {
    case DEV_VERSION:
        out += "MSG: DEV_VERSION : (no data)";
        return true;
    case DEV_CHANNEL:
        out += "MSG: DEV_CHANNEL : (no data)";
        return true;
    case FXO_CALLERID:
        AppendChannel(out, e, "FXO_CALLERID : (no data)");
        return true;
    default:
        return false;
    }
}

} // namespace

bool AppendLogMessage(std::string& out, uint32_t eventWord, uintptr_t argument, bool noData) {
    const ChannelEvent e = DecodeEvent(eventWord, noData ? 0 : argument);
    if (noData) {
        return AppendWithoutData(out, e);
    }
    switch (e.type) {
    case DEV_VERSION: {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const unsigned char version = *e.Payload<unsigned char>();
        out += "MSG: DEV_VERSION : ";
        out += kHex[version >> 4];
        out += kHex[version & 0xF];
        return true;
    }
    case DEV_CHANNEL:
        out += "MSG: DEV_CHANNEL : ";
        out += e.Payload<char>();
        return true;
    case LINE:
        AppendChannel(out, e, LineName(e.Value()));
        return true;
    case TONE:
        AppendChannel(out, e, ToneName(e.Value()));
        return true;
    case FXO_CALLERID:
        AppendChannel(out, e, "FXO_CALLERID : ");
        out += CallerIdText(e.Payload<uint8_t>());
        return true;
    case FXS_HANGUP:
        AppendChannel(out, e, "FXS_HANGUP");
        return true;
    case FXS_OFFHOOK:
        AppendChannel(out, e, "FXS_OFFHOOK");
        return true;
    case FXS_HOOKFLASH:
        AppendChannel(out, e, "FXS_HOOKFLASH");
        return true;
    case RCVDTMF:
        AppendDtmf(out, e, "RCVDTMF");
        return true;
    case SNDDTMF:
        AppendDtmf(out, e, "SNDDTMF");
        return true;
    case WARNING:
        AppendCode(out, e, "WARNING");
        return true;
    case ERROR:
        AppendCode(out, e, "ERROR");
        return true;
    default:
        return false;
    }
}

std::optional<std::string> LogMessage(uint32_t eventWord, uintptr_t argument) {
    std::string text;
    if (!AppendLogMessage(text, eventWord, argument, false)) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> LogMessageWithoutData(uint32_t eventWord) {
    std::string text;
    if (!AppendLogMessage(text, eventWord, 0, true)) {
        return std::nullopt;
    }
    return text;
}

std::string LogPrefix(const LocalTime& time) {
    std::string text;
    AppendDecimal(text, time.minute, 2);
    text += ':';
    AppendDecimal(text, time.second, 2);
    text += '-';
    return text;
}

std::string LogLine(const LocalTime& time, const std::string& message) {
    return LogPrefix(time) + message + "\n";
}

std::string_view CLogStamp::PrefixAt(const WallReading& reading) {
    const int64_t second = reading.ms / 1000 - (reading.ms % 1000 < 0 ? 1 : 0);
    if (!m_valid || second != m_second || reading.isVirtual != m_virtual) {
        m_prefix = LogPrefix(CClock::LocalOf(reading));
        m_valid = true;
        m_virtual = reading.isVirtual;
        m_second = second;
    }
    return m_prefix;
}
