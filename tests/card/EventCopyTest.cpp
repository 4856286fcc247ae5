#include "card/core/EventCopy.h"

#include "card/core/CallerIdRead.h"
#include "card/core/LogFormat.h"

#include "CallerIdRecordBuilder.h"

#include <vardex/vardex.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sys/mman.h>
#include <unistd.h>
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
        // The expected text is taken while the source is intact. The source is then overwritten
        // and freed, so a record that had merely kept the pointer would give a different text or a
        // memory error.
        const auto before = LogMessage(r.eventWord, Address(buffer.get()));
        // Seven of the eight bytes are overwritten; the last stays zero, so the changed text is
        // still terminated until the buffer is freed.
        std::memset(buffer.get(), 'Z', 7);
        buffer.reset();
        EXPECT_EQ(LogMessage(r.eventWord, RecordArgument(r)), before) << int(type);
        EXPECT_EQ(r.payload, (std::vector<uint8_t>{'S', 2, 'O', 3, 0}));
    }
}

TEST(EventCopies, EmptyStringIsStillTerminated) {
    const char empty[] = "";
    const EventRecord r = CopyEvent(MakeEventWord(DEV_VERSION, 0), Address(empty));
    // One zero byte and not an empty vector, so that RecordArgument has an address at which a
    // reader finds an empty text.
    ASSERT_EQ(r.payload.size(), 1u);
    EXPECT_EQ(*reinterpret_cast<const char*>(RecordArgument(r)), 0);
}

TEST(EventCopies, CallerIdRecordIsCopied) {
    // Held through a pointer so that the source can be freed before the copy is read.
    auto record = std::make_unique<std::vector<uint8_t>>(
        CallerIdRecordBuilder().Number("555").Name("DAVE").Time("12181107").Build());
    const EventRecord r = CopyEvent(MakeEventWord(FXO_CALLERID, 0), Address(record->data()));
    record.reset();
    EXPECT_EQ(CallerIdText(reinterpret_cast<const uint8_t*>(RecordArgument(r))),
              "555/DAVE|12181107");
}

TEST(EventCopies, AudioAddressAndValuesAreKeptAsDelivered) {
    // An arbitrary number that is never dereferenced: for DEV_AUDIO the address itself is the
    // value and nothing behind it is copied.
    const uintptr_t object = 0x12345678;
    const EventRecord audio = CopyEvent(MakeEventWord(DEV_AUDIO, 4), object);
    EXPECT_TRUE(audio.payload.empty());
    EXPECT_EQ(RecordArgument(audio), object);

    for (int type : {int(LINE), int(TONE), int(FXS_HANGUP), int(RCVDTMF), int(SNDDTMF),
                     int(WARNING), int(ERROR), 8, 200}) {
        // 0xAB00 fills bits 8 to 15, which the record must keep in its event word. The value 0x1FF
        // needs nine bits, so a copy cut to a byte would show.
        const uint32_t word = MakeEventWord(static_cast<uint8_t>(type), 1) | 0xAB00;
        const EventRecord r = CopyEvent(word, 0x1FF);
        EXPECT_TRUE(r.payload.empty());
        EXPECT_EQ(r.eventWord, word);
        EXPECT_EQ(RecordArgument(r), 0x1FFu) << type;
    }
}

// Two pages: the first readable, the second not, for payloads that run into unmapped memory.
class GuardedPages {
public:
    GuardedPages() : m_page(static_cast<size_t>(::sysconf(_SC_PAGESIZE))) {
        // Both pages are mapped together and the second is then closed, which guarantees that no
        // other mapping can sit directly behind the first.
        void* p =
            ::mmap(nullptr, 2 * m_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_base = static_cast<uint8_t*>(p);
        ::mprotect(m_base + m_page, m_page, PROT_NONE);
    }
    // Addresses handed out by LastBytes and Unreadable end with this object, so the pages must
    // outlive the copying in a test.
    ~GuardedPages() { ::munmap(m_base, 2 * m_page); }
    // N readable bytes that end where the unreadable page starts.
    uint8_t* LastBytes(size_t n) const { return m_base + m_page - n; }
    uintptr_t Unreadable() const { return Address(m_base + m_page); }

private:
    size_t m_page;
    uint8_t* m_base;
};

// A payload address the card got wrong is an event without data, copied as an empty payload.
TEST(EventCopies, NullOrUnreadablePayloadIsAnEventWithoutData) {
    GuardedPages pages;
    // 136 of the record's 137 bytes can be read. A caller ID record is copied whole or not at all,
    // so one missing byte makes the event one without data.
    uint8_t* shortRecord = pages.LastBytes(CALLERID_RECORD_SIZE - 1);
    std::memset(shortRecord, '7', CALLERID_RECORD_SIZE - 1);
    struct Case {
        uint8_t type;
        uintptr_t address;
        const char* what;
    };
    for (const Case& c :
         {Case{DEV_VERSION, 0, "null version"}, Case{DEV_CHANNEL, 0, "null channel list"},
          Case{FXO_CALLERID, 0, "null caller ID"},
          Case{DEV_VERSION, pages.Unreadable(), "unreadable version"},
          Case{DEV_CHANNEL, 1, "channel list at 1"},
          Case{FXO_CALLERID, pages.Unreadable(), "unreadable caller ID"},
          Case{FXO_CALLERID, Address(shortRecord), "caller ID cut by the page"}}) {
        const EventRecord r = CopyEvent(MakeEventWord(c.type, 2), c.address);
        EXPECT_TRUE(r.noData) << c.what;
        const auto* copy = reinterpret_cast<const uint8_t*>(RecordArgument(r));
        ASSERT_NE(copy, nullptr) << c.what;
        if (c.type == FXO_CALLERID) {
            EXPECT_EQ(r.payload, std::vector<uint8_t>(CALLERID_RECORD_SIZE + 1, 0)) << c.what;
            EXPECT_EQ(CallerIdText(copy), "/|") << c.what;
        } else {
            EXPECT_EQ(r.payload, std::vector<uint8_t>{0}) << c.what;
        }
    }
    EXPECT_EQ(LogMessageWithoutData(MakeEventWord(DEV_VERSION, 0)), "MSG: DEV_VERSION : (no data)");
    EXPECT_EQ(LogMessageWithoutData(MakeEventWord(DEV_CHANNEL, 0)), "MSG: DEV_CHANNEL : (no data)");
    EXPECT_EQ(LogMessageWithoutData(MakeEventWord(FXO_CALLERID, 2)),
              "MSG: CH3 FXO_CALLERID : (no data)");
    // A LINE event carries its state in the value itself and has no payload to miss, so there is
    // no such message for it.
    EXPECT_EQ(LogMessageWithoutData(MakeEventWord(LINE, 2)), std::nullopt);
}

// A text next to unmapped memory is read up to its zero; one that runs into it ends there.
TEST(EventCopies, TextsBesideUnreadableMemoryAreReadUpToTheirEnd) {
    GuardedPages pages;
    // The zero is the third of the four readable bytes; the 'x' behind it must not reach the
    // payload.
    uint8_t* whole = pages.LastBytes(4);
    std::memcpy(whole, "S\x02\x00", 3);
    whole[3] = 'x';
    const EventRecord fits = CopyEvent(MakeEventWord(DEV_CHANNEL, 0), Address(whole));
    EXPECT_FALSE(fits.noData);
    EXPECT_EQ(fits.payload, (std::vector<uint8_t>{'S', 2, 0}));

    // No zero comes before the unreadable page, so the text ends at the page and the copy adds the
    // zero. Unlike a short caller ID record, a partly readable text still counts as data.
    uint8_t* unended = pages.LastBytes(3);
    std::memcpy(unended, "abc", 3);
    const EventRecord cut = CopyEvent(MakeEventWord(DEV_VERSION, 0), Address(unended));
    EXPECT_FALSE(cut.noData);
    EXPECT_EQ(cut.payload, (std::vector<uint8_t>{'a', 'b', 'c', 0}));
}

} // namespace
