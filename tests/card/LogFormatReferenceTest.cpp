// The log's formatter against the printf formatter it replaced (kept here as it was), over
// every event type, many channels, values and payloads, and the prefix cached per second
// against the prefix printf made from the clock at every line: in virtual time across
// seconds, minutes, days and years, and in real time in time zones a minute or a quarter of an
// hour off.
#include "card/core/CallerIdRead.h"
#include "card/core/EventDecode.h"
#include "card/core/LogFormat.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

// The printf formatter, as the log used it before.
namespace reference {

std::string Format(const char* format, int number) {
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

std::string ChannelMessage(const ChannelEvent& e, const char* name) {
    return Format("MSG: CH%d ", e.Number()) + name;
}

std::string DtmfMessage(const ChannelEvent& e, const char* name) {
    std::string text = ChannelMessage(e, name) + " : ";
    if (e.Value() != 0) {
        text += static_cast<char>(e.Value());
    }
    return text;
}

std::optional<std::string> LogMessage(uint32_t eventWord, uintptr_t argument) {
    static constexpr std::array<const char*, 4> kLines = {"LINE_UNREADY", "LINE_HANGUP",
                                                          "LINE_OFFHOOK", "LINE_RINGING"};
    static constexpr std::array<const char*, 5> kTones = {"TONE_NULL", "TONE_DIAL", "TONE_BUSY",
                                                          "TONE_RINGBACK", "TONE_CONGESTION"};
    const ChannelEvent e = DecodeEvent(eventWord, argument);
    switch (e.type) {
    case DEV_VERSION: {
        char text[32];
        std::snprintf(text, sizeof text, "MSG: DEV_VERSION : %02X", *e.Payload<unsigned char>());
        return text;
    }
    case DEV_CHANNEL:
        return std::string("MSG: DEV_CHANNEL : ") + e.Payload<char>();
    case LINE:
        return ChannelMessage(e, e.Value() < kLines.size() ? kLines[e.Value()] : "LINE : UNKNOW");
    case TONE:
        return ChannelMessage(e, e.Value() < kTones.size() ? kTones[e.Value()] : "TONE : UNKNOW");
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
        return ChannelMessage(e, "WARNING") + " : " + std::to_string(e.Value());
    case ERROR:
        return ChannelMessage(e, "ERROR") + " : " + std::to_string(e.Value());
    default:
        return std::nullopt;
    }
}

std::optional<std::string> LogMessageWithoutData(uint32_t eventWord) {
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
    std::snprintf(text, sizeof text, "%.2d:%.2d-", time.minute, time.second);
    return text;
}

} // namespace reference

bool IsPayloadType(int type) {
    return type == DEV_VERSION || type == DEV_CHANNEL || type == FXO_CALLERID;
}

std::optional<std::string> Appended(uint32_t word, uintptr_t argument, bool noData) {
    std::string text = "kept";
    if (!AppendLogMessage(text, word, argument, noData)) {
        EXPECT_EQ(text, "kept");
        return std::nullopt;
    }
    EXPECT_EQ(text.rfind("kept", 0), 0u);
    return text.substr(4);
}

const uint16_t kChannels[] = {0, 1, 8, 9, 10, 98, 99, 100, 238, 239, 240, 999, 1000, 9999, 65535};

TEST(LogFormatReference, EveryValueEventAsPrintfWroteIt) {
    for (int type = 0; type < 256; ++type) {
        if (IsPayloadType(type)) {
            continue;
        }
        for (uint16_t channel : kChannels) {
            const uint32_t word = MakeEventWord(static_cast<uint8_t>(type), channel);
            for (uintptr_t value = 0; value < 256; ++value) {
                for (uintptr_t argument : {value, value | 0x12345600}) {
                    ASSERT_EQ(LogMessage(word, argument), reference::LogMessage(word, argument))
                        << type << " " << channel << " " << argument;
                    ASSERT_EQ(Appended(word, argument, false),
                              reference::LogMessage(word, argument));
                }
            }
            ASSERT_EQ(LogMessageWithoutData(word), reference::LogMessageWithoutData(word)) << type;
            ASSERT_EQ(Appended(word, 0x77, true), reference::LogMessageWithoutData(word)) << type;
        }
    }
}

TEST(LogFormatReference, EveryPayloadEventAsPrintfWroteIt) {
    std::mt19937 random(2026);
    auto text = [&](size_t most) {
        std::string s(random() % (most + 1), ' ');
        for (char& c : s) {
            c = static_cast<char>(1 + random() % 255); // anything but the end
        }
        return s;
    };
    for (uint16_t channel : kChannels) {
        for (int version = 0; version < 256; ++version) {
            const std::array<unsigned char, 2> payload = {static_cast<unsigned char>(version),
                                                          0x5A};
            const uint32_t word = MakeEventWord(DEV_VERSION, channel);
            const auto address = reinterpret_cast<uintptr_t>(payload.data());
            ASSERT_EQ(LogMessage(word, address), reference::LogMessage(word, address)) << version;
            ASSERT_EQ(Appended(word, address, false), reference::LogMessage(word, address));
        }
        for (int i = 0; i < 200; ++i) {
            const std::string list = text(300);
            const uint32_t word = MakeEventWord(DEV_CHANNEL, channel);
            const auto address = reinterpret_cast<uintptr_t>(list.c_str());
            ASSERT_EQ(Appended(word, address, false), reference::LogMessage(word, address));

            std::vector<uint8_t> record(CALLERID_RECORD_SIZE + 1, 0);
            for (size_t offset :
                 {CALLERID_NUMBER_OFFSET, CALLERID_NAME_OFFSET, CALLERID_TIME_OFFSET}) {
                const std::string field = text(offset == CALLERID_TIME_OFFSET ? 8 : 40);
                std::copy(field.begin(), field.end(), record.begin() + static_cast<long>(offset));
            }
            const uint32_t callerId = MakeEventWord(FXO_CALLERID, channel);
            const auto recordAddress = reinterpret_cast<uintptr_t>(record.data());
            ASSERT_EQ(Appended(callerId, recordAddress, false),
                      reference::LogMessage(callerId, recordAddress));
        }
    }
}

class LogStampClock : public ::testing::Test {
protected:
    void TearDown() override { CClock::UseVirtual(false); }
    CLogStamp m_stamp;
};

TEST_F(LogStampClock, VirtualTimeAcrossSecondsMinutesDaysAndYears) {
    CClock::UseVirtual(true);
    const LocalTime starts[] =
        {
            {2026, 12, 31, 23, 59, 58, 990}, {2027, 2, 28, 23, 59, 59, 999},
            {2028, 2, 29, 0, 0, 0, 0},       {2026, 6, 30, 13, 59, 0, 1},
            {1969, 12, 31, 23, 58, 59, 500}, // before 1970: the count is negative
        };
    const int64_t steps[] = {1, 3, 10, 250, 999, 1000, 1001, 59999, 60000, 3600000, 86399999};
    int lines = 0;
    for (const LocalTime& start : starts) {
        CClock::SetVirtualLocal(start);
        for (int i = 0; i < 3000; ++i) {
            ASSERT_EQ(m_stamp.PrefixAt(CClock::ReadWall()), reference::LogPrefix(CClock::Now()))
                << start.year << " step " << i;
            ++lines;
            CClock::Advance(steps[i % std::size(steps)] * (i % 7 == 0 ? 0 : 1));
        }
        // A clock set back, by a minute or within its second, is read anew.
        LocalTime back = CClock::Now();
        back.second = back.second > 0 ? back.second - 1 : 0;
        CClock::SetVirtualLocal(back);
        EXPECT_EQ(m_stamp.PrefixAt(CClock::ReadWall()), reference::LogPrefix(CClock::Now()));
    }
    EXPECT_EQ(lines, 15000);
}

TEST_F(LogStampClock, SwitchingBetweenRealAndVirtualTime) {
    for (int i = 0; i < 6; ++i) {
        CClock::UseVirtual(i % 2 == 1);
        if (i % 2 == 1) {
            CClock::SetVirtualLocal({2026, 12, 18, 14, 7 + i, 3 * i, 0});
        }
        const WallReading reading = CClock::ReadWall();
        EXPECT_EQ(m_stamp.PrefixAt(reading), reference::LogPrefix(CClock::LocalOf(reading))) << i;
    }
}

// Zones of whole hours, of 45 minutes, and with summer time, as POSIX TZ strings (no zone
// files needed); every reading 0.3 to 1.3 s after the last, for nearly two days.
TEST_F(LogStampClock, RealTimeInZonesOffByMinutes) {
    const char* before = std::getenv("TZ");
    const std::string kept = before != nullptr ? before : "";
    for (const char* zone : {"UTC0", "NPT-5:45", "CET-1CEST,M3.5.0,M10.5.0/3", "<-0930>9:30"}) {
        setenv("TZ", zone, 1);
        tzset();
        // From just before a summer-time change in the zone with one.
        int64_t ms = 1774745400000LL - 3 * 3600 * 1000;
        for (int i = 0; i < 200000; ++i) {
            ms += 317 + i % 1000;
            const WallReading reading{ms, false};
            const auto seconds = static_cast<std::time_t>(ms / 1000);
            std::tm tm{};
            localtime_r(&seconds, &tm);
            char expected[16];
            std::snprintf(expected, sizeof expected, "%.2d:%.2d-", tm.tm_min, tm.tm_sec);
            ASSERT_EQ(m_stamp.PrefixAt(reading), expected) << zone << " " << ms;
        }
        const WallReading now = CClock::ReadWall();
        EXPECT_EQ(m_stamp.PrefixAt(now), reference::LogPrefix(CClock::LocalOf(now)));
    }
    if (before != nullptr) {
        setenv("TZ", kept.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

} // namespace
