// Card time simulated per CPU second of the whole process, with every channel busy: each
// telephone off-hook and dialling, each line seized, a tone playing on every channel and
// DTMF detection on for both rows.
#include <vardex/bench.h>
#include <vardex/vardex.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>

extern "C" vardex::IBench* VardexBench();

namespace {

std::atomic<uint64_t> g_events{0};

void CountEvent(uint32_t, uintptr_t, void*) {
    g_events.fetch_add(1, std::memory_order_relaxed);
}

void OpenBusyCard(vardex::IBench* bench, int channels) {
    std::string positions;
    for (int i = 0; i < channels; ++i) {
        positions += i % 2 == 0 ? "S2 " : "O3 ";
    }
    std::string error;
    bench->Reset();
    bench->SetChannels(positions, &error);
    bench->SetVirtualTime(true);
    OpenParams params{0, 1, 160};
    QV_DeviceIoOpen(&CountEvent, nullptr, &params);
    uint8_t detectBoth = 0x11;
    uint8_t ringback = 3;
    for (int ch = 0; ch < channels; ++ch) {
        const auto c = static_cast<uint16_t>(ch);
        QV_DeviceIoControl(CMD_SET_DTMF_DETECT, c, &detectBoth, 1, nullptr, 0);
        QV_DeviceIoControl(CMD_SET_TONE, c, &ringback, 1, nullptr, 0);
        if (ch % 2 == 0) {
            bench->PhoneOffhook(ch);
        } else {
            QV_DeviceIoControl(CMD_FXO_OFFHOOK, c, nullptr, 0, nullptr, 0);
        }
    }
}

void BM_CardSecond(benchmark::State& state) {
    const int channels = static_cast<int>(state.range(0));
    vardex::IBench* bench = VardexBench();
    OpenBusyCard(bench, channels);
    for (auto _ : state) {
        for (int ch = 0; ch < channels; ch += 2) {
            bench->PhoneDial(ch, "123");
        }
        bench->Advance(1000); // one second of card time
    }
    state.counters["card_s_per_cpu_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["channels"] = channels;
    QV_DeviceIoClose();
    bench->Reset();
}

BENCHMARK(BM_CardSecond)->Arg(8)->Arg(240)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
