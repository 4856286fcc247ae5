// The bench window's signal pane on a busy 240-position card, offscreen: one refresh of the
// pane (the new blocks read from the card, both directions' spectra, runs and cadence) with
// its repaint, against the 40 ms between two refreshes (of_40ms; its budget is 0.25) and
// against one refresh of the window's meters and rows with the pane hidden (of_meters),
// measured in the same run. The first refresh after a selection reads a full 10 s.
#include "BusyBenchWindow.h"
#include "benchwin/SignalPane.h"

#include <QTableView>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kHeight = 1000;
constexpr int kRow = 0; // a telephone dialling: both directions busy

// The seconds `work` takes.
template <typename Work> double SecondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct BusyPane : benchsetup::BusyBenchWindow {
    BusyPane() : BusyBenchWindow(kHeight, kRow) {}
    CSignalPane& Pane() { return *window->Signals(); }
    // One refresh of the pane with its repaint, in seconds.
    double PaneRefreshSeconds() {
        return SecondsOf([this] {
            Pane().Refresh(40);
            Pane().repaint();
        });
    }
    // One refresh of the meters and rows with the pane hidden, in seconds: the baseline.
    double MeterRefreshSeconds() {
        const bool shown = Pane().Shown();
        Pane().SetShown(false);
        constexpr int kRounds = 20;
        double total = 0.0;
        for (int i = 0; i < kRounds; ++i) {
            bench->card->Advance(40);
            total += SecondsOf([this] {
                window->Refresh();
                window->View()->viewport()->repaint();
            });
        }
        Pane().SetShown(shown);
        return total / kRounds;
    }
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
        total += busy.PaneRefreshSeconds();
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
        total += busy.PaneRefreshSeconds();
    }
    Counters(state, total / static_cast<double>(state.iterations()), meters);
}

BENCHMARK(BM_PaneRefreshAndRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaneFirstFullRead)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    return benchsetup::RunWindowBenchmarks(argc, argv);
}
