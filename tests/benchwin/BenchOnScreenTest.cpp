// The bench window on a real X screen with no window manager, where a window stands where the
// program puts it: run by on-screen, once per screen size, on an X server of its own. Both
// windows' frames stay on the console's screen; side by side where they fit, apart where they
// fit one above the other, with every column in view where the screen is wide enough.
#include "app/WinApp.h"
#include "app/core/ResourceIds.h"
#include "benchwin/BenchWindow.h"
#include "console/Console.h"

#include <vardex/bench.h>

#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <unistd.h>

extern "C" const vardex::Bench* VardexGetBench();

namespace {

std::string Text(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
           std::to_string(r.x()) + "+" + std::to_string(r.y());
}

// What the two windows show once the bench window has opened beside the console.
struct Seen {
    QRect screen;
    QRect console;
    QRect bench;
    int contentWidth = 0; // the bench's columns side by side
    int fullHeight = 0;   // the bench's height with every row in view
    int rowsInView = 0;   // whole rows the bench's table shows
    int rows = 0;
    bool scrollsAcross = false;
};

class BenchOnScreen : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("PROBIX_SIM");
        m_bench = VardexGetBench();
        m_bench->card->Reset();
        m_profile = std::filesystem::temp_directory_path() /
                    ("probix-bench-screen-" + std::to_string(::getpid()) + ".ini");
        m_app.SetProfilePath(m_profile.string());
    }
    void TearDown() override {
        m_bench->card->Reset();
        std::filesystem::remove(m_profile);
    }

    // The console runs modally as in the program; before the bench opens, place(console) may
    // move it as a person would.
    Seen Open(const std::function<void(QWidget*)>& place = {}) {
        Seen seen;
        const std::unique_ptr<CConsole> made = MakeConsole();
        CConsole& console = *made;
        QTimer::singleShot(0, [&] {
            QWidget* window = console.Window();
            if (place) {
                place(window);
                QCoreApplication::processEvents();
            }
            console.DispatchSysCommand(IDM_BENCH, 0); // the window menu's Bench...
            CBenchWindow* bench = FindBenchWindow(window);
            // Qt's 5 s are a busy host's X server's to break: only a window that never comes
            // takes 30.
            if (bench == nullptr || !QTest::qWaitForWindowExposed(bench, 30000)) {
                ADD_FAILURE() << "the bench window did not open";
                console.EndDialog(IDCANCEL);
                return;
            }
            QCoreApplication::processEvents();
            QTableView* view = bench->View();
            seen.screen = window->screen()->availableGeometry();
            seen.console = window->frameGeometry();
            seen.bench = bench->frameGeometry();
            seen.contentWidth = view->horizontalHeader()->length();
            seen.rows = bench->Model().rowCount();
            const int rowHeight = view->verticalHeader()->defaultSectionSize();
            seen.fullHeight = bench->height() - view->viewport()->height() + seen.rows * rowHeight;
            seen.rowsInView = view->viewport()->height() / rowHeight;
            seen.scrollsAcross = view->horizontalScrollBar()->maximum() > 0;
            std::cout << "screen " << Text(seen.screen) << ": console " << Text(seen.console)
                      << ", bench " << Text(seen.bench) << " (columns " << seen.contentWidth
                      << " wide, " << seen.rowsInView << " rows in view)" << std::endl;
            console.EndDialog(IDCANCEL);
        });
        console.DoModal();
        return seen;
    }

    // With room to spare for the title bars a window manager would add.
    static constexpr int kSpare = 80;

    static void ExpectUsable(const Seen& s) {
        EXPECT_TRUE(s.screen.contains(s.console)) << Text(s.console) << " off " << Text(s.screen);
        EXPECT_TRUE(s.screen.contains(s.bench)) << Text(s.bench) << " off " << Text(s.screen);
        // Apart where both fit side by side, or one above the other with all the bench's rows.
        const bool besideFits = s.console.width() + s.contentWidth + kSpare <= s.screen.width();
        const bool stackedFits = s.console.height() + s.fullHeight + kSpare <= s.screen.height();
        if (besideFits || stackedFits) {
            EXPECT_FALSE(s.console.intersects(s.bench))
                << Text(s.console) << " and " << Text(s.bench);
        }
        if (besideFits) {
            EXPECT_EQ(s.bench.top(), s.console.top()); // level with the console
        }
        // Every column in view where the screen is wide enough; else the bench spans it.
        if (s.contentWidth + kSpare <= s.screen.width()) {
            EXPECT_FALSE(s.scrollsAcross) << "columns " << s.contentWidth << " wide";
        } else {
            EXPECT_GE(s.bench.width(), s.screen.width() - kSpare / 4);
        }
        EXPECT_GE(s.rowsInView, std::min(s.rows, 2));
        if (stackedFits) {
            EXPECT_EQ(s.rowsInView, s.rows); // the default card's eight
        }
    }

    CWinApp m_app;
    const vardex::Bench* m_bench = nullptr;
    std::filesystem::path m_profile;
};

TEST_F(BenchOnScreen, RunsOnTheScreenAskedFor) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const char* wanted = std::getenv("PROBIX_SCREEN");
    ASSERT_NE(wanted, nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(std::to_string(screen.width()) + "x" + std::to_string(screen.height()), wanted);
}

// As `probix` opens both at start: the console where it comes up, then the bench.
TEST_F(BenchOnScreen, OpensWithTheConsoleWhollyOnItsScreen) {
    ExpectUsable(Open());
}

// Wherever a person left the console, the bench window opens on the screen.
TEST_F(BenchOnScreen, OpensOnTheScreenWhereverTheConsoleStands) {
    struct Corner {
        const char* name;
        double x, y; // where the console's frame stands, 0 to 1 of the room the screen leaves
    };
    const Corner corners[] = {{"top left", 0, 0},
                              {"top right", 1, 0},
                              {"bottom left", 0, 1},
                              {"bottom right", 1, 1},
                              {"middle", 0.5, 0.5}};
    for (const Corner& corner : corners) {
        SCOPED_TRACE(corner.name);
        const Seen s = Open([&](QWidget* console) {
            const QRect screen = console->screen()->availableGeometry();
            const QSize size = console->frameGeometry().size();
            console->move(screen.x() + static_cast<int>(corner.x * (screen.width() - size.width())),
                          screen.y() +
                              static_cast<int>(corner.y * (screen.height() - size.height())));
        });
        ExpectUsable(s);
    }
}

} // namespace
