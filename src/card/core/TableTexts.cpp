/*
 * Turns the small numeric codes reported for a channel, and the version string, into the words
 * shown on screen. Nothing is stored here: each result depends on the arguments alone. Codes
 * outside the known range get a fallback text instead of an error.
 */
#include "card/core/TableTexts.h"

#include <array>
#include <cstdio>

std::string ChannelTypeText(uint8_t letter) {
    switch (letter) {
    case 'S':
        return TYPE_FXS;
    case 'O':
        return TYPE_FXO;
    default:
        return TYPE_NULL;
    }
}

// Codes 0 and 1, negative values and 12 upwards reach the default; 10 and 11 share one text.
std::string InitNoteText(int8_t initCode, const std::string& typeText) {
    switch (initCode) {
    case 2:
        return "Initialize FXS Successful!";
    case 3:
        return "Initialize FXO Successful!";
    case 4:
        return "Initialize FXS Error - Can not set indirect register!";
    case 5:
        return "Initialize FXS Error - Verify indirect register Error!";
    case 6:
        return "Initialize FXS Error - Power up Error, maybe not connect POWER CABLE!";
    case 7:
        return "Initialize FXS Error - Calibrate Error!";
    case 8:
        return "Initialize FXS Warning - Power leak!";
    case 9:
        return "Initialize FXO Error - No found Si3019 or Si3018!";
    case 10:
    case 11:
        return "Initialize Fail!";
    default:
        return typeText;
    }
}

std::string LineStatusText(uint8_t state) {
    static constexpr std::array<const char*, 4> kTexts = {"UnReady", "Hangup", "Offhook",
                                                          "Ringing"};
    // The state is unsigned, so one upper bound is enough: 3 gives "Ringing", 4 the fallback,
    // whose spelling differs from the "Unknow" of ToneText.
    return state < kTexts.size() ? kTexts[state] : "UnKnow";
}

std::string ToneText(uint8_t tone) {
    static constexpr std::array<const char*, 6> kTexts = {"No tone",   "Dial tone",  "Busy",
                                                          "Ring back", "Congestion", "Talking"};
    return tone < kTexts.size() ? kTexts[tone] : "Unknow";
}

std::string VersionText(const char* version) {
    std::string text;
    for (const char* p = version; *p != 0; ++p) {
        char hex[4];
        // Without the unsigned cast, a byte such as 0x9A could sign-extend to FFFFFF9A and be cut
        // to "FFF". The buffer fits two digits, the space and the terminator; "1.2" becomes "31 2E
        // 32 ".
        std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned char>(*p));
        text += hex;
    }
    return text;
}

void AppendDtmf(std::string& cell, uint8_t digit) {
    if (digit != 0) {
        cell += static_cast<char>(digit);
    }
}
