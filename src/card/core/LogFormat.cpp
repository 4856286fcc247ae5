/*
 * Builds the event log's text. LogMessage decodes the event word and picks a helper, which joins
 * the channel number, the event's name and any value; LogMessageWithoutData covers the three
 * payload types without touching an address. LogLine then puts the time in front and the newline
 * behind.
 */
#include "card/core/LogFormat.h"

#include "card/core/CallerIdRecord.h"
#include "card/core/EventDecode.h"

#include <array>
#include <cstdio>

namespace {

// The result is cut at 63 characters, so names are appended by the caller rather than formatted
// here.
std::string Format(const char* format, int number) {
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

// The number is 1-based: channel 4 in the event word gives "MSG: CH5 " and then the name.
std::string ChannelMessage(const ChannelEvent& e, const char* name) {
    return Format("MSG: CH%d ", e.Number()) + name;
}

std::string LineMessage(const ChannelEvent& e) {
    static constexpr std::array<const char*, 4> kNames = {"LINE_UNREADY", "LINE_HANGUP",
                                                          "LINE_OFFHOOK", "LINE_RINGING"};
    // The value is the index: 3 gives LINE_RINGING, while 4 and above take the unknown text.
    return ChannelMessage(e, e.Value() < kNames.size() ? kNames[e.Value()] : "LINE : UNKNOW");
}

// Value 5 (talking) has a table text but no log name: it logs as unknown.
std::string ToneMessage(const ChannelEvent& e) {
    static constexpr std::array<const char*, 5> kNames = {"TONE_NULL", "TONE_DIAL", "TONE_BUSY",
                                                          "TONE_RINGBACK", "TONE_CONGESTION"};
    return ChannelMessage(e, e.Value() < kNames.size() ? kNames[e.Value()] : "TONE : UNKNOW");
}

// "%c" with a zero character ends the message there.
std::string DtmfMessage(const ChannelEvent& e, const char* name) {
    std::string text = ChannelMessage(e, name) + " : ";
    if (e.Value() != 0) {
        // The byte is the character itself: 0x35 logs as 5.
        text += static_cast<char>(e.Value());
    }
    return text;
}

std::string CodeMessage(const ChannelEvent& e, const char* name) {
    // to_string widens the byte to an int, so it prints as a number from 0 to 255, not as a
    // character.
    return ChannelMessage(e, name) + " : " + std::to_string(e.Value());
}

} // namespace

std::optional<std::string> LogMessage(uint32_t eventWord, uintptr_t argument) {
    const ChannelEvent e = DecodeEvent(eventWord, argument);
    switch (e.type) {
    case DEV_VERSION: {
        char text[32];
        // Logs just the first byte of the version text, in hex: a text that starts with the
        // character 1 logs 31, an empty one 00.
        std::snprintf(text, sizeof text, "MSG: DEV_VERSION : %02X", *e.Payload<unsigned char>());
        return text;
    }
    case DEV_CHANNEL:
        return std::string("MSG: DEV_CHANNEL : ") + e.Payload<char>();
    case LINE:
        return LineMessage(e);
    case TONE:
        return ToneMessage(e);
    case FXO_CALLERID:
        return ChannelMessage(e, "FXO_CALLERID : ") + CallerIdText(e.Payload<uint8_t>());
    case FXS_HANGUP:
        return ChannelMessage(e, "FXS_HANGUP");
    case FXS_OFFHOOK:
        return ChannelMessage(e, "FXS_OFFHOOK");
    case FXS_HOOKFLASH:
        return ChannelMessage(e, "FXS_HOOKFLASH");
    case RCVDTMF:
        return DtmfMessage(e, "RCVDTMF");
    case SNDDTMF:
        return DtmfMessage(e, "SNDDTMF");
    case WARNING:
        return CodeMessage(e, "WARNING");
    case ERROR:
        return CodeMessage(e, "ERROR");
    default:
        // LogEvent takes this as nothing to log and writes to neither the window nor the file.
        return std::nullopt;
    }
}

std::optional<std::string> LogMessageWithoutData(uint32_t eventWord) {
    // The argument is a placeholder: only the type and channel are used below.
    const ChannelEvent e = DecodeEvent(eventWord, 0);
    switch (e.type) {
    case DEV_VERSION:
        return std::string("MSG: DEV_VERSION : (no data)");
    case DEV_CHANNEL:
        return std::string("MSG: DEV_CHANNEL : (no data)");
    case FXO_CALLERID:
        return ChannelMessage(e, "FXO_CALLERID : (no data)");
    default:
        return std::nullopt;
    }
}

std::string LogPrefix(const LocalTime& time) {
    char text[16];
    // The precision pads with zeros: minute 7, second 5 gives "07:05-".
    std::snprintf(text, sizeof text, "%.2d:%.2d-", time.minute, time.second);
    return text;
}

std::string LogLine(const LocalTime& time, const std::string& message) {
    return LogPrefix(time) + message + "\n";
}
