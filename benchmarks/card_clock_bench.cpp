// Card time simulated per CPU second of the whole process, with every channel busy: each
// telephone off-hook and dialling, each line seized, a tone playing on every channel and
// DTMF detection on for both rows; with or without a port listened to (and drained after
// each second, as a player would).
#include "SimCardSetup.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <vector>

namespace {

std::atomic<uint64_t> g_events{0};

void CountEvent(uint32_t, uintptr_t, void*) {
    g_events.fetch_add(1, std::memory_order_relaxed);
}

void BM_CardSecond(benchmark::State& state) {
    const int channels = static_cast<int>(state.range(0));
    const vardex::Bench* bench = benchsetup::OpenSimCard(channels, true, &CountEvent);
    benchsetup::MakeBusy(bench, channels);
    const bool listening = state.range(1) != 0;
    bench->listenIn->ListenTo(listening ? 0 : -1);
    std::vector<int16_t> heard(8000);
    for (auto _ : state) {
        benchsetup::DialEveryPhone(bench, channels);
        bench->card->Advance(1000); // one second of card time
        while (bench->listenIn->ReadListened(heard.data(), heard.size()) > 0) {
        }
    }
    state.counters["card_s_per_cpu_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["channels"] = channels;
    state.counters["listening"] = listening ? 1 : 0;
    QV_DeviceIoClose();
    bench->card->Reset();
}

BENCHMARK(BM_CardSecond)
    ->ArgsProduct({{8, 240}, {0, 1}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
