// The card's thread against the console's callback: a callback may send commands, advance
// or close the card; a close from another thread returns only when no callback can follow.
// Meant to run under ThreadSanitizer as well (PROBIX_SANITIZE=thread).
#include "CardProbe.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>

namespace {

using cardtest::CardFixture;
using cardtest::Params;

// A callback that runs a test's function for each event.
struct Hook {
    // Runs on the thread that delivers the event: the caller's inside Advance, the card's own in
    // real time, so counters it shares with the test are atomic.
    std::function<void(uint32_t, uintptr_t)> fn;
    static void Callback(uint32_t word, uintptr_t argument, void* context) {
        static_cast<Hook*>(context)->fn(word, argument);
    }
};

class CardThread : public CardFixture {
protected:
    // The card gets only the hook's address as its context, so the hook must outlive every
    // callback.
    uint32_t OpenWith(Hook* hook) {
        OpenParams p = Params();
        return QV_DeviceIoOpen(&Hook::Callback, hook, &p);
    }
    // Waits for a condition the card's thread makes true; the limit only guards a hang.
    bool WaitFor(const std::function<bool()>& done) {
        std::unique_lock lock(m_mutex);
        // Checks the condition before sleeping and after each wake, and returns its last value, so
        // a time-out gives false.
        return m_changed.wait_for(lock, std::chrono::seconds(20), done);
    }
    void Notify() {
        // The conditions read atomics changed outside this mutex. Taking it here keeps a
        // notification from falling between a waiter's check and its sleep, where it would be
        // lost.
        std::lock_guard lock(m_mutex);
        m_changed.notify_all();
    }
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

TEST_F(CardThread, CallbackMaySendCommandsLikeTheBridge) {
    Hook hook;
    hook.fn = [](uint32_t word, uintptr_t) {
        if (EventType(word) == FXS_OFFHOOK) {
            std::vector<uint8_t> record = CallerIdRecordBuilder().Number("3").Build();
            QV_DeviceIoControl(CMD_START_RING, 2, record.data(),
                               static_cast<uint32_t>(record.size()), nullptr, 0);
            QV_DeviceIoControl(CMD_FXO_OFFHOOK, 5, nullptr, 0, nullptr, 0);
        }
    };
    ASSERT_EQ(OpenWith(&hook), 0u);
    bench->phones->PhoneOffhook(0);
    bench->card->Advance(20);
    EXPECT_EQ(bench->phones->GetPhoneState(2), vardex::PhoneState::Ringing);
    EXPECT_EQ(bench->lines->GetLineState(5), vardex::LineState::Seized);
}

TEST_F(CardThread, EventsOfTheCallbacksCommandsGoOutBeforeAdvanceReturns) {
    probe.Clear();
    Hook hook;
    hook.fn = [this](uint32_t word, uintptr_t arg) {
        if (EventType(word) == FXS_OFFHOOK) {
            QV_DeviceIoControl(CMD_FXO_OFFHOOK, 4, nullptr, 0, nullptr, 0);
        }
        // Recorded after the command has returned, so the probe gets every event, including those
        // the command itself raises.
        probe.Record(word, arg);
    };
    ASSERT_EQ(OpenWith(&hook), 0u);
    // Drops what opening reported, so that LINE events below come from the callback's command.
    probe.Clear();
    bench->phones->PhoneOffhook(0);
    // No time passes, so the LINE event can't be owed to a later audio block.
    bench->card->Advance(0);
    EXPECT_EQ(probe.Values(LINE, 4), std::string(1, LINE_OFFHOOK));
}

TEST_F(CardThread, CloseInsideACallbackEndsTheCallbacks) {
    std::atomic<int> calls{0};
    // Starts at a value that neither close below expects, so a callback that never closed the card
    // fails the check.
    std::atomic<uint32_t> closeStatus{99};
    Hook hook;
    hook.fn = [&](uint32_t word, uintptr_t) {
        ++calls;
        if (EventType(word) == PCM_IN && EventChannel(word) == 2) {
            closeStatus = QV_DeviceIoClose();
        }
    };
    ASSERT_EQ(OpenWith(&hook), 0u);
    // Opening already delivers events through the hook; they are subtracted from the count below.
    const int atOpen = calls;
    bench->card->Advance(1000); // returns although the card closed under it
    EXPECT_EQ(closeStatus, 0u);
    EXPECT_FALSE(bench->card->IsOpen());
    // An exact count: 2 + 2 + 1 = 5. One more event after the close, even channel 2's PCM_OUT,
    // would make it 6.
    EXPECT_EQ(calls, atOpen + 5) << "channels 0 and 1 in and out, then channel 2's PCM_IN";
    EXPECT_EQ(QV_DeviceIoClose(), 5u);
    probe.Clear();
    EXPECT_EQ(Open(), 0u) << "the card opens again after closing itself";
    EXPECT_FALSE(probe.OfType(DEV_CHANNEL).empty());
}

TEST_F(CardThread, AdvanceInsideACallbackDoesNotWaitForItself) {
    std::atomic<int> blocks{0};
    Hook hook;
    hook.fn = [&](uint32_t word, uintptr_t) {
        if (EventType(word) == PCM_OUT && EventChannel(word) == 0) {
            ++blocks;
            // Must return without running blocks. If it ran them, each would call this hook again
            // and the count would pass 3.
            bench->card->Advance(1000);
        }
    };
    ASSERT_EQ(OpenWith(&hook), 0u);
    bench->card->Advance(60);
    // 60 ms is three blocks of 20 ms, with one PCM_OUT each on channel 0.
    EXPECT_EQ(blocks, 3);
}

TEST_F(CardThread, RealTimeKeepsDeliveringBlocks) {
    bench->card->SetVirtualTime(false);
    std::atomic<int> blocks{0};
    Hook hook;
    hook.fn = [&](uint32_t word, uintptr_t) {
        if (EventType(word) == PCM_IN && EventChannel(word) == 6) {
            ++blocks;
            Notify();
        }
    };
    ASSERT_EQ(OpenWith(&hook), 0u);
    // At least 5, not exactly 5, since the card's thread may deliver more before the waiter looks.
    EXPECT_TRUE(WaitFor([&] { return blocks >= 5; }));
    // Closed before the hook and counter go out of scope, as the card's thread uses both.
    ASSERT_EQ(QV_DeviceIoClose(), 0u);
}

TEST_F(CardThread, CloseFromAnotherThreadWaitsForTheCallbackInFlight) {
    bench->card->SetVirtualTime(false);
    std::atomic<bool> inCallback{false};
    std::atomic<bool> closed{false};
    std::atomic<int> lateCalls{0};
    std::atomic<int> calls{0};
    Hook hook;
    hook.fn = [&](uint32_t word, uintptr_t) {
        if (closed) {
            ++lateCalls;
        }
        if (EventType(word) == PCM_IN) {
            // Only PCM_IN counts, so events from the phone actions below don't end the wait early.
            ++calls;
        }
        inCallback = true;
        Notify();
        // The console's bridge sends commands from here; they must not deadlock a close.
        uint8_t gain = 0;
        QV_DeviceIoControl(CMD_GET_MIC_GAIN, EventChannel(word) % 8, nullptr, 0, &gain, 1);
        bench->phones->PhoneOffhook(1);
        bench->phones->PhoneHangup(1);
        inCallback = false;
    };
    // Repeated so that the close meets the callback at different points of its work.
    for (int round = 0; round < 20; ++round) {
        // Cleared before opening, or the events of the new open would count as late.
        closed = false;
        calls = 0;
        ASSERT_EQ(OpenWith(&hook), 0u);
        ASSERT_TRUE(WaitFor([&] { return calls > 8; })); // into the second block
        ASSERT_EQ(QV_DeviceIoClose(), 0u);
        // Set only once the close has returned, so any callback that starts afterwards is counted
        // in lateCalls.
        closed = true;
        EXPECT_FALSE(inCallback);
    }
    EXPECT_EQ(lateCalls, 0);
}

TEST_F(CardThread, BenchActionsFromAnotherThreadWhileBlocksRun) {
    bench->card->SetVirtualTime(false);
    std::atomic<int> events{0};
    Hook hook;
    hook.fn = [&](uint32_t word, uintptr_t) {
        if (EventType(word) == FXS_HANGUP) {
            ++events;
            Notify();
        }
    };
    ASSERT_EQ(OpenWith(&hook), 0u);
    // Phones 0 and 1 hang up 13 times each, 2 and 3 12 times each: 50 hang-ups, the number awaited
    // below.
    for (int i = 0; i < 50; ++i) {
        bench->phones->PhoneOffhook(i % 4);
        bench->phones->PhoneDial(i % 4, "1");
        bench->phones->PhoneHangup(i % 4);
        QV_DeviceIoControl(CMD_SEND_DTMF, 4, const_cast<char*>("1"), 1, nullptr, 0);
        (void)bench->phones->PhoneLastBlocks(i % 4);
    }
    EXPECT_TRUE(WaitFor([&] { return events == 50; }));
    ASSERT_EQ(QV_DeviceIoClose(), 0u);
}

} // namespace
