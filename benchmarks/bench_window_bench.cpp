// The bench window on a busy 240-position card, offscreen: the cost of one refresh (every
// meter, the rows in view read from the card) with its repaint, and of scrolling a page and
// repainting it. of_40ms: the share of the 40 ms between two refreshes that each takes.
#include "SimCardSetup.h"
#include "benchwin/BenchWindow.h"
#include "clock/Clock.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

void IgnoreEvent(uint32_t, uintptr_t, void*) {}

constexpr int kChannels = 240;

struct BusyWindow {
    BusyWindow() {
        CClock::UseVirtual(true);
        bench = benchsetup::OpenSimCard(kChannels, true, &IgnoreEvent);
        benchsetup::MakeBusy(bench, kChannels);
        benchsetup::DialEveryPhone(bench, kChannels);
        bench->card->Advance(200);
        window = std::make_unique<CBenchWindow>(bench);
        window->resize(1450, 800);
        window->show();
        QApplication::processEvents();
    }
    ~BusyWindow() {
        window.reset();
        QV_DeviceIoClose();
        bench->card->Reset();
        CClock::UseVirtual(false);
    }
    const vardex::Bench* bench = nullptr;
    std::unique_ptr<CBenchWindow> window;
};

void BM_RefreshAndRepaint(benchmark::State& state) {
    BusyWindow busy;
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
    BusyWindow busy;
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
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
