// The bench window on a busy full card, offscreen, as the window benchmarks measure
// it: every channel busy, every telephone dialling, the card 200 ms on, in virtual time.
#pragma once

#include "SimCardSetup.h"
#include "benchwin/BenchWindow.h"
#include "clock/Clock.h"

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace benchsetup {

inline void IgnoreEvent(uint32_t, uintptr_t, void*) {}

struct BusyBenchWindow {
    static constexpr int kChannels = MAX_CHANNELS;

    // `row`, when there is one, is selected before the window's first events run.
    explicit BusyBenchWindow(int height, int row = -1) {
        CClock::UseVirtual(true);
        bench = OpenSimCard(kChannels, true, &IgnoreEvent);
        MakeBusy(bench, kChannels);
        DialEveryPhone(bench, kChannels);
        bench->card->Advance(200);
        window = std::make_unique<CBenchWindow>(bench);
        window->resize(1450, height);
        window->show();
        if (row >= 0) {
            window->View()->setCurrentIndex(window->Model().index(row, 0));
        }
        QApplication::processEvents();
    }
    ~BusyBenchWindow() {
        window.reset();
        QV_DeviceIoClose();
        bench->card->Reset();
        CClock::UseVirtual(false);
    }
    const vardex::Bench* bench = nullptr;
    std::unique_ptr<CBenchWindow> window;
};

// The benchmarks' main under a QApplication, offscreen unless the environment names a
// platform.
inline int RunWindowBenchmarks(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchsetup
