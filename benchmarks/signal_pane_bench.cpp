// The bench window's signal pane on a busy 240-position card, offscreen: one refresh of the
// pane (the new blocks read from the card, both directions' spectra, runs and cadence) with
// its repaint, against the 40 ms between two refreshes (of_40ms; its budget is 0.25) and
// against one refresh of the window's meters and rows with the pane hidden (of_meters),
// measured in the same run. The first refresh after a selection reads a full 10 s.
#include "SimCardSetup.h"
#include "benchwin/BenchWindow.h"
#include "benchwin/SignalPane.h"
#include "clock/Clock.h"

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

void IgnoreEvent(uint32_t, uintptr_t, void*) {}

constexpr int kChannels = 240;
constexpr int kRow = 0; // a telephone dialling: both directions busy

struct BusyPane {
    BusyPane() {
        CClock::UseVirtual(true);
        bench = benchsetup::OpenSimCard(kChannels, true, &IgnoreEvent);
        benchsetup::MakeBusy(bench, kChannels);
        benchsetup::DialEveryPhone(bench, kChannels);
        bench->card->Advance(200);
        window = std::make_unique<CBenchWindow>(bench);
        window->resize(1450, 1000);
        window->show();
        window->View()->setCurrentIndex(window->Model().index(kRow, 0));
        QApplication::processEvents();
    }
    ~BusyPane() {
        window.reset();
        QV_DeviceIoClose();
        bench->card->Reset();
        CClock::UseVirtual(false);
    }
    CSignalPane& Pane() { return *window->Signals(); }
    // One refresh of the meters and rows with the pane hidden, in seconds: the baseline.
    double MeterRefreshSeconds() {
        const bool shown = Pane().Shown();
        Pane().SetShown(false);
        constexpr int kRounds = 20;
        double total = 0.0;
        for (int i = 0; i < kRounds; ++i) {
            bench->card->Advance(40);
            const auto start = std::chrono::steady_clock::now();
            window->Refresh();
            window->View()->viewport()->repaint();
            total +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        Pane().SetShown(shown);
        return total / kRounds;
    }
    const vardex::Bench* bench = nullptr;
    std::unique_ptr<CBenchWindow> window;
};

void Counters(benchmark::State& state, double seconds, double meters) {
    state.counters["of_40ms"] = seconds / 0.040;
    state.counters["of_meters"] = seconds / meters;
}

void BM_PaneRefreshAndRepaint(benchmark::State& state) {
    BusyPane busy;
    const double meters = busy.MeterRefreshSeconds();
    busy.Pane().SetShown(true);
    busy.bench->card->Advance(10000); // a full history, as after 10 s of looking
    busy.Pane().Refresh(40);
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming(); // the card's own 40 ms of work is the card benchmarks' to measure
        busy.bench->card->Advance(40);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        busy.Pane().Refresh(40);
        busy.Pane().repaint();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Counters(state, total / static_cast<double>(state.iterations()), meters);
}

// The worst refresh: the first after the watch has filled, 500 blocks copied out at once.
void BM_PaneFirstFullRead(benchmark::State& state) {
    BusyPane busy;
    const double meters = busy.MeterRefreshSeconds();
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        busy.Pane().SetShown(false);
        busy.Pane().SetShown(true); // a watch afresh
        busy.bench->card->Advance(10000);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        busy.Pane().Refresh(40);
        busy.Pane().repaint();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Counters(state, total / static_cast<double>(state.iterations()), meters);
}

BENCHMARK(BM_PaneRefreshAndRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaneFirstFullRead)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
