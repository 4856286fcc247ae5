// The bench window on a busy 240-position card, offscreen: the cost of one refresh (every
// meter, the rows in view read from the card) with its repaint, and of scrolling a page and
// repainting it. of_40ms: the share of the 40 ms between two refreshes that each takes.
#include "BusyBenchWindow.h"

#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace {

using BusyWindow = benchsetup::BusyBenchWindow;
constexpr int kHeight = 800;

void BM_RefreshAndRepaint(benchmark::State& state) {
    BusyWindow busy(kHeight);
    QWidget* viewport = busy.window->View()->viewport();
    for (auto _ : state) {
        state.PauseTiming(); // the card's own 40 ms of work is the card benchmarks' to measure
        busy.bench->card->Advance(40);
        state.ResumeTiming();
        busy.window->Refresh();
        viewport->repaint();
    }
    state.counters["of_40ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 0.040,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ScrollPageAndRepaint(benchmark::State& state) {
    BusyWindow busy(kHeight);
    QScrollBar* bar = busy.window->View()->verticalScrollBar();
    QWidget* viewport = busy.window->View()->viewport();
    int value = 0;
    for (auto _ : state) {
        value = value + bar->pageStep() > bar->maximum() ? 0 : value + bar->pageStep();
        bar->setValue(value);
        viewport->repaint();
    }
    state.counters["of_40ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 0.040,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_RefreshAndRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollPageAndRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchsetup::RunWindowBenchmarks(argc, argv);
}
