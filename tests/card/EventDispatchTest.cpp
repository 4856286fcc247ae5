#include "CardWindow.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <cstring>

namespace {

TEST_F(CardWindow, EventsWaitForTheWindowsThread) {
    OpenWithChannels("S\x02");
    Card().Deliver(MakeEventWord(FXS_OFFHOOK, 0), 0);
    EXPECT_EQ(m_console->View().PendingEvents(), 1u);
    EXPECT_EQ(Cell(0, COL_LINE), "");
    m_console->CardLink().DrainEvents();
    EXPECT_EQ(m_console->View().PendingEvents(), 0u);
    EXPECT_EQ(Cell(0, COL_LINE), "Offhook");
}

TEST_F(CardWindow, OneQueuedCallDrainsABurst) {
    OpenWithChannels("S\x02");
    const size_t before = Log().size();
    Card().Deliver(MakeEventWord(RCVDTMF, 0), '1');
    Card().Deliver(MakeEventWord(RCVDTMF, 0), '2');
    Card().Deliver(MakeEventWord(RCVDTMF, 0), '3');
    QCoreApplication::processEvents();
    EXPECT_EQ(m_console->View().PendingEvents(), 0u);
    EXPECT_EQ(Cell(0, COL_RCV_DTMF), "123");
    EXPECT_EQ(Log().substr(before), "07:03-MSG: CH1 RCVDTMF : 1\n"
                                    "07:03-MSG: CH1 RCVDTMF : 2\n"
                                    "07:03-MSG: CH1 RCVDTMF : 3\n");
}

TEST_F(CardWindow, PcmEventsStayOnTheCardsThread) {
    OpenCard();
    std::vector<uint8_t> block(160, 0x55);
    Card().Deliver(MakeEventWord(PCM_IN, 0), reinterpret_cast<uintptr_t>(block.data()));
    Card().Deliver(MakeEventWord(PCM_OUT, 0), 0);
    EXPECT_EQ(m_console->View().PendingEvents(), 0u);
}

TEST_F(CardWindow, PayloadIsReadWhileTheCallbackRuns) {
    OpenWithChannels("O\x03");
    std::vector<uint8_t> record =
        CallerIdRecordBuilder().Number("5551234").Name("FRANK").Time("12181107").Build();
    Card().Deliver(MakeEventWord(FXO_CALLERID, 0), reinterpret_cast<uintptr_t>(record.data()));
    std::memset(record.data(), 'Z', record.size()); // the card reuses its buffer
    m_console->CardLink().DrainEvents();
    EXPECT_EQ(Cell(0, COL_CALLER), "5551234/FRANK|12181107");
}

TEST_F(CardWindow, SuccessfulCloseDropsQueuedEvents) {
    OpenWithChannels("S\x02");
    const std::string log = Log();
    Card().Deliver(MakeEventWord(FXS_OFFHOOK, 0), 0);
    CloseCard(6); // still open: the event stays
    EXPECT_EQ(m_console->View().PendingEvents(), 1u);
    CloseCard(0);
    EXPECT_EQ(m_console->View().PendingEvents(), 0u);
    QCoreApplication::processEvents();
    EXPECT_EQ(Log(), log);
}

TEST_F(CardWindow, DestroyedWindowDropsQueuedEventsAndItsPostedDrain) {
    OpenCard();
    Card().Deliver(MakeEventWord(FXS_OFFHOOK, 0), 0); // posts a drain
    m_console->DestroyWindow();
    EXPECT_EQ(m_console->View().PendingEvents(), 0u);
    m_console.reset();
    // The drain posted for the window that is gone runs now and must do nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(Card().CountOf("close"), 1u);
}

// A burst of digits larger than a slice, on two channels, digit i on channel i % 2.
class CardWindowBurst : public CardWindow {
protected:
    static constexpr size_t kEvents = 3 * CEventQueue::kBatch + 7;

    void SetUp() override {
        CardWindow::SetUp();
        OpenWithChannels("S\x02S\x02");
        m_logBefore = Log().size();
        m_console->CardLink().SetDrainSlice(std::chrono::nanoseconds(0)); // one batch per slice
        for (size_t i = 0; i < kEvents; ++i) {
            Card().Deliver(MakeEventWord(RCVDTMF, static_cast<uint16_t>(i % 2)), Digit(i));
        }
    }
    static char Digit(size_t i) { return static_cast<char>('0' + i % 10); }
    size_t Handled() const { return kEvents - m_console->View().PendingEvents(); }
    // The cells and the log as the first n events of the burst leave them.
    void ExpectFirst(size_t n) {
        std::string cells[2];
        std::string log;
        for (size_t i = 0; i < n; ++i) {
            cells[i % 2] += Digit(i);
            log += "07:03-MSG: CH" + std::to_string(1 + i % 2) + " RCVDTMF : " + Digit(i) + "\n";
        }
        EXPECT_EQ(Cell(0, COL_RCV_DTMF), cells[0]);
        EXPECT_EQ(Cell(1, COL_RCV_DTMF), cells[1]);
        EXPECT_EQ(Log().substr(m_logBefore), log);
    }

    size_t m_logBefore = 0;
};

// Each wake-up handles a slice and comes back for the rest on a later turn of the event
// loop: the wake-up re-arms itself until the burst is through, every event logged and applied
// in arrival order.
TEST_F(CardWindowBurst, SlicesComeBackUntilTheBurstIsThrough) {
    QCoreApplication::processEvents();
    const size_t first = Handled();
    EXPECT_GT(first, 0u);
    EXPECT_LT(first, kEvents) << "one turn of the loop handled the whole burst";
    ExpectFirst(first);
    for (int turn = 0; turn < 100 && m_console->View().PendingEvents() != 0; ++turn) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(m_console->View().PendingEvents(), 0u);
    ExpectFirst(kEvents);
}

// A close between two slices drops what is still queued, as it drops any event queued
// before it; what was handled stays.
TEST_F(CardWindowBurst, ACloseBetweenSlicesDropsTheRest) {
    ASSERT_TRUE(m_console->CardLink().DrainSlice());
    ASSERT_EQ(Handled(), CEventQueue::kBatch);
    ExpectFirst(CEventQueue::kBatch);
    const std::string log = Log();
    CloseCard(0);
    EXPECT_EQ(m_console->View().PendingEvents(), 0u);
    for (int turn = 0; turn < 10; ++turn) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(Log(), log);
}

// A script or test that waits for delivery drains the whole burst, whatever a slice is.
TEST_F(CardWindowBurst, DrainEventsHandlesTheWholeBurst) {
    ASSERT_TRUE(m_console->CardLink().DrainSlice());
    m_console->CardLink().DrainEvents();
    EXPECT_EQ(m_console->View().PendingEvents(), 0u);
    ExpectFirst(kEvents);
}

// While a burst lasts the table is drawn after its first slice and then once an interval, not
// after every slice (its changes are kept meanwhile); the burst's end draws it.
TEST_F(CardWindowBurst, TheTableIsDrawnOnceAnIntervalWhileABurstLasts) {
    const CListCtrl& table = m_console->CardLink().Table();
    m_console->CardLink().SetBurstDraw(std::chrono::hours(1));
    ASSERT_TRUE(m_console->CardLink().DrainSlice());
    EXPECT_TRUE(table.IsRedrawOn());
    ASSERT_TRUE(m_console->CardLink().DrainSlice());
    EXPECT_FALSE(table.IsRedrawOn());
    ExpectFirst(2 * CEventQueue::kBatch);
    m_console->CardLink().SetBurstDraw(std::chrono::nanoseconds(0)); // the interval has passed
    ASSERT_TRUE(m_console->CardLink().DrainSlice());
    EXPECT_TRUE(table.IsRedrawOn());
    m_console->CardLink().SetBurstDraw(std::chrono::hours(1));
    EXPECT_FALSE(m_console->CardLink().DrainSlice());
    EXPECT_TRUE(table.IsRedrawOn());
    ExpectFirst(kEvents);
}

// The card's thread floods events while the window's thread drains and reads the table, as
// it does when a technician acts during calls. Run under ThreadSanitizer as well.
TEST_F(CardWindow, EventsFromTheCardsThreadArriveWholeAndInOrder) {
    constexpr int kChannels = 6;
    constexpr int kRounds = 400;
    const std::string digits = "0123456789*#";
    OpenWithChannels("S\x02S\x02S\x02O\x03O\x03X\x02");
    m_console->CardLink().Table().SetSelectedRow(3);
    const size_t logBefore = Log().size();

    std::atomic<bool> done{false};
    Card().RunOnCardThread([&] {
        for (int ch = 0; ch < kChannels; ++ch) {
            Card().Deliver(MakeEventWord(DEV_AUDIO, static_cast<uint16_t>(ch)),
                           reinterpret_cast<uintptr_t>(Card().Audio(static_cast<uint16_t>(ch))));
        }
        std::vector<uint8_t> block(160, 0x7F);
        for (int i = 0; i < kRounds; ++i) {
            const auto ch = static_cast<uint16_t>(i % kChannels);
            Card().Deliver(MakeEventWord(PCM_IN, ch), reinterpret_cast<uintptr_t>(block.data()));
            Card().Deliver(MakeEventWord(RCVDTMF, ch),
                           static_cast<uintptr_t>(digits[i % digits.size()]));
            Card().DeliverString(MakeEventWord(DEV_VERSION, 0), std::string(1, char(1 + i % 200)));
            Card().Deliver(MakeEventWord(PCM_OUT, ch), 0);
        }
        done = true;
    });
    while (!done) {
        QCoreApplication::processEvents();
        EXPECT_EQ(m_console->CardLink().GetSelectedChannel("FXO"), 3);
        (void)Cell(0, COL_RCV_DTMF);
    }
    Card().JoinCardThread();
    QCoreApplication::processEvents();
    m_console->CardLink().DrainEvents();

    for (int ch = 0; ch < kChannels; ++ch) {
        std::string expected;
        for (int i = ch; i < kRounds; i += kChannels) {
            expected += digits[i % digits.size()];
        }
        EXPECT_EQ(Cell(ch, COL_RCV_DTMF), expected) << "channel " << ch;
        EXPECT_EQ(m_console->View().AudioSlot(ch), Card().Audio(static_cast<uint16_t>(ch)));
    }
    const std::string log = Log().substr(logBefore);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2 * kRounds);
    char lastVersion[8];
    std::snprintf(lastVersion, sizeof lastVersion, "%02X ", 1 + (kRounds - 1) % 200);
    EXPECT_EQ(Version(), lastVersion);
}

} // namespace
