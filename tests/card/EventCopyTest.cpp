#include "card/core/EventCopy.h"

#include "card/core/CallerIdRecord.h"
#include "card/core/LogFormat.h"

#include "CallerIdRecordBuilder.h"

#include <vardex/vardex.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

uintptr_t Address(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

// The card owns its payloads only during the callback; after it the bytes may be anything.
TEST(EventCopies, StringPayloadsOutliveTheCallersBuffer) {
    for (uint8_t type : {uint8_t(DEV_VERSION), uint8_t(DEV_CHANNEL)}) {
        auto buffer = std::make_unique<char[]>(8);
        std::strcpy(buffer.get(), "S\x02O\x03");
        const EventRecord r = CopyEvent(MakeEventWord(type, 3), Address(buffer.get()));
        const auto before = LogMessage(r.eventWord, Address(buffer.get()));
        std::memset(buffer.get(), 'Z', 7);
        buffer.reset();
        EXPECT_EQ(LogMessage(r.eventWord, RecordArgument(r)), before) << int(type);
        EXPECT_EQ(r.payload, (std::vector<uint8_t>{'S', 2, 'O', 3, 0}));
    }
}

TEST(EventCopies, EmptyStringIsStillTerminated) {
    const char empty[] = "";
    const EventRecord r = CopyEvent(MakeEventWord(DEV_VERSION, 0), Address(empty));
    ASSERT_EQ(r.payload.size(), 1u);
    EXPECT_EQ(*reinterpret_cast<const char*>(RecordArgument(r)), 0);
}

TEST(EventCopies, CallerIdRecordIsCopied) {
    auto record = std::make_unique<std::vector<uint8_t>>(
        CallerIdRecordBuilder().Number("555").Name("DAVE").Time("12181107").Build());
    const EventRecord r = CopyEvent(MakeEventWord(FXO_CALLERID, 0), Address(record->data()));
    record.reset();
    EXPECT_EQ(CallerIdText(reinterpret_cast<const uint8_t*>(RecordArgument(r))),
              "555/DAVE|12181107");
}

TEST(EventCopies, AudioAddressAndValuesAreKeptAsDelivered) {
    const uintptr_t object = 0x12345678;
    const EventRecord audio = CopyEvent(MakeEventWord(DEV_AUDIO, 4), object);
    EXPECT_TRUE(audio.payload.empty());
    EXPECT_EQ(RecordArgument(audio), object);

    for (int type : {int(LINE), int(TONE), int(FXS_HANGUP), int(RCVDTMF), int(SNDDTMF),
                     int(WARNING), int(ERROR), 8, 200}) {
        const uint32_t word = MakeEventWord(static_cast<uint8_t>(type), 1) | 0xAB00;
        const EventRecord r = CopyEvent(word, 0x1FF);
        EXPECT_TRUE(r.payload.empty());
        EXPECT_EQ(r.eventWord, word);
        EXPECT_EQ(RecordArgument(r), 0x1FFu) << type;
    }
}

} // namespace
