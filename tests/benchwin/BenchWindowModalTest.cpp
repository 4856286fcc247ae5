// The bench window beside the console as the program runs it: the console modal, the bench
// window opened from its window menu, and a real mouse click (through the platform, where
// modality blocks the windows it does not own) lifting a telephone.
#include "app/WinApp.h"
#include "app/core/ResourceIds.h"
#include "benchwin/BenchWindow.h"
#include "benchwin/ButtonsDelegate.h"
#include "console/Console.h"

#include <vardex/bench.h>

#include <QDialog>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

extern "C" const vardex::Bench* VardexGetBench();

namespace {

TEST(BenchWindowBesideTheConsole, TakesTheMouseWhileTheConsoleRunsModally) {
    unsetenv("PROBIX_SIM");
    const vardex::Bench* bench = VardexGetBench();
    bench->card->Reset();
    const std::filesystem::path profile = std::filesystem::temp_directory_path() /
                                          ("probix-bench-modal-" + std::to_string(::getpid()));
    CWinApp app;
    app.SetProfilePath(profile.string());
    bool opened = false;
    bool windowOfItsOwn = false;
    {
        const std::unique_ptr<CConsole> made = MakeConsole();
        CConsole& console = *made;
        QTimer::singleShot(0, [&] {
            console.DispatchSysCommand(IDM_BENCH, 0); // the window menu's Bench...
            CBenchWindow* window = FindBenchWindow(console.Window());
            opened = window != nullptr && window->isVisible();
            windowOfItsOwn = opened && window->isWindow() && window->windowHandle() != nullptr &&
                             window->windowHandle() != console.Window()->windowHandle();
            if (windowOfItsOwn) {
                window->ShowRow(0);
                QTableView* view = window->View();
                const QRect cell = view->visualRect(window->Model().index(0, kColControls));
                const QPoint lift = CButtonsDelegate::FaceRect(cell, 0, 3).center();
                QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  view->viewport()->mapTo(window, lift));
            }
            console.EndDialog(IDCANCEL);
        });
        console.DoModal();
    }
    EXPECT_TRUE(opened);
    EXPECT_TRUE(windowOfItsOwn);
    EXPECT_EQ(bench->phones->GetPhoneState(0), vardex::PhoneState::Offhook);
    bench->card->Reset();
    std::filesystem::remove(profile);
}

} // namespace
