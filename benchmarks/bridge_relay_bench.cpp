// The bridge's relay with 120 live bridges: one PCM_IN and one PCM_OUT per channel per block,
// against a bare baseline of one 160-byte copy and one call per event, in the same run; beside
// it the relay with the card's thread fencing for itself (where the kernel cannot fence it),
// and the guarded bridge it replaced. The ratios and the allocations made on the relay path
// are printed at the end.
#include "GuardedBridge.h"
#include "TimesReporter.h"
#include "bridge/core/ChannelBridge.h"

#include <vardex/vardex.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

// Every allocation of the process goes through malloc, calloc or realloc (operator new
// too): they are counted here, except in sanitizer builds, whose own interceptors own them.
namespace {
std::atomic<uint64_t> g_allocations{0};
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
constexpr bool kCounting = true;
#else
constexpr bool kCounting = false;
#endif
} // namespace

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* malloc(size_t bytes) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(bytes);
}
void* calloc(size_t count, size_t bytes) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, bytes);
}
void* realloc(void* p, size_t bytes) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, bytes);
}
}
#endif

namespace {

constexpr int kBlock = 160;
constexpr int kChannels = 240;

// The audio object's PutPcmData as far as the relay is concerned: a call it cannot see into.
[[gnu::noinline]] int PutPcmData(int channel, const uint8_t* data, unsigned length) {
    benchmark::DoNotOptimize(data);
    benchmark::DoNotOptimize(channel);
    benchmark::DoNotOptimize(length);
    benchmark::ClobberMemory();
    return 1;
}

// One block of captured audio per channel, as the card hands them over.
struct CapturedBlocks {
    CapturedBlocks() {
        for (int ch = 0; ch < kChannels; ++ch) {
            blocks[ch].fill(static_cast<uint8_t>(ch));
        }
    }
    std::array<std::array<uint8_t, kBlock>, kChannels> blocks;
};

// The relay as the card's callback runs it, for one event.
template <class Bridge> void Relay(Bridge& bridge, uint32_t eventWord, const uint8_t* block) {
    const int channel = EventChannel(eventWord);
    if (EventType(eventWord) == PCM_IN) {
        bridge.StoreCapturedBlock(channel, block);
        return;
    }
    uint8_t out[Bridge::MAX_BLOCK_BYTES];
    const size_t bytes = bridge.TakePlayback(channel, out);
    if (bytes != 0) {
        PutPcmData(channel, out, static_cast<unsigned>(bytes));
    }
}

struct BareStore {
    std::array<std::array<uint8_t, kBlock>, kChannels> captured{};
};
[[gnu::noinline]] void BareCapture(BareStore& store, int channel, const uint8_t* block) {
    std::memcpy(store.captured[channel].data(), block, kBlock);
}

void CountPerBlock(benchmark::State& state, uint64_t allocationsBefore) {
    if (!kCounting) {
        return;
    }
    const uint64_t allocations = g_allocations.load() - allocationsBefore;
    state.counters["allocs_per_block"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["events_per_block"] = 2 * kChannels;
}

void BM_RelayBaseline(benchmark::State& state) {
    CapturedBlocks in;
    BareStore store;
    uint8_t out[kBlock];
    const uint64_t before = g_allocations.load();
    for (auto _ : state) {
        for (int ch = 0; ch < kChannels; ++ch) {
            BareCapture(store, ch, in.blocks[ch].data());
            std::memcpy(out, store.captured[ch ^ 1].data(), kBlock);
            PutPcmData(ch, out, kBlock);
        }
    }
    CountPerBlock(state, before);
}
BENCHMARK(BM_RelayBaseline);

template <class Bridge> void Relay120Bridges(benchmark::State& state, Bridge& bridge) {
    CapturedBlocks in;
    for (int ch = 0; ch < kChannels; ch += 2) {
        if (bridge.Connect(ch, ch + 1, kBlock) != ConnectResult::Connected) {
            state.SkipWithError("connect refused");
            return;
        }
    }
    // Past every channel's start delay, so that every PCM_OUT hands a block over.
    for (int i = 0; i <= 40; ++i) {
        for (int ch = 0; ch < kChannels; ++ch) {
            Relay(bridge, MakeEventWord(PCM_OUT, static_cast<uint16_t>(ch)), nullptr);
        }
    }
    const uint64_t before = g_allocations.load();
    for (auto _ : state) {
        for (int ch = 0; ch < kChannels; ++ch) {
            const auto c = static_cast<uint16_t>(ch);
            Relay(bridge, MakeEventWord(PCM_IN, c), in.blocks[ch].data());
            Relay(bridge, MakeEventWord(PCM_OUT, c), nullptr);
        }
    }
    CountPerBlock(state, before);
}

void BM_Relay120Bridges(benchmark::State& state) {
    CChannelBridge bridge;
    Relay120Bridges(state, bridge);
}
BENCHMARK(BM_Relay120Bridges);

void BM_Relay120BridgesOwnFence(benchmark::State& state) {
    CChannelBridge bridge(GeneralHeap(), CardBarrier::Own);
    Relay120Bridges(state, bridge);
}
BENCHMARK(BM_Relay120BridgesOwnFence);

void BM_GuardedRelay120Bridges(benchmark::State& state) {
    CGuardedBridge bridge;
    Relay120Bridges(state, bridge);
}
BENCHMARK(BM_GuardedRelay120Bridges);

// Why the guard is not a std::mutex: one block copy under each.
template <class Guard> void BM_CopyUnder(benchmark::State& state) {
    Guard guard;
    std::array<uint8_t, kBlock> from{};
    std::array<uint8_t, kBlock> to{};
    for (auto _ : state) {
        std::lock_guard lock(guard);
        std::memcpy(to.data(), from.data(), kBlock);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_TEMPLATE(BM_CopyUnder, CSpinGuard);
BENCHMARK_TEMPLATE(BM_CopyUnder, std::mutex);

// Keeps the allocations each run counted on the relay path, beside its time, for the ratio at
// the end.
class CRatioReporter : public CTimesReporter {
public:
    void PrintFigures() const {
        const double base = Time("BM_RelayBaseline");
        const double relay = Time("BM_Relay120Bridges");
        if (base <= 0 || relay <= 0) {
            return;
        }
        std::printf(
            "relay / baseline: %.2f (goal: at most 2); the card's thread %s\n", relay / base,
            CGracePeriod::Best() == CardBarrier::Sent ? "fenced by the kernel"
                                                      : "fencing for itself (no membarrier here)");
        for (const char* other : {"BM_Relay120BridgesOwnFence", "BM_GuardedRelay120Bridges"}) {
            if (Time(other) > 0) {
                std::printf("%s / baseline: %.2f\n", other + 3, Time(other) / base);
            }
        }
        const auto allocs = m_allocs.find("BM_Relay120Bridges");
        if (allocs != m_allocs.end()) {
            std::printf("allocations per block on the relay path: %.0f\n", allocs->second);
        }
    }

private:
    void Keep(const std::string& name, const Run& run) override {
        const auto it = run.counters.find("allocs_per_block");
        if (it != run.counters.end()) {
            m_allocs[name] = std::max(m_allocs[name], it->second.value);
        }
    }

    std::map<std::string, double> m_allocs;
};

} // namespace

int main(int argc, char** argv) {
    CRatioReporter reporter;
    return RunAndPrintFigures(argc, argv, reporter);
}
