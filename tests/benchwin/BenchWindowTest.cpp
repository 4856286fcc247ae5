// The bench window on the simulated card, in virtual time: its rows for the default card and a
// 240-position one without a widget per row, its meters against what the bench measures, and
// its repaint rate with every port busy.
#include "benchwin/BenchWindow.h"
#include "clock/Clock.h"
#include "listenin/ListenIn.h"

#include <vardex/bench.h>
#include <vardex/vardex.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTableView>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <link.h>

extern "C" const vardex::Bench* VardexGetBench();

namespace {

constexpr int kBlockMs = 20;

// The digits the card received (RCVDTMF), as the console would be told them.
std::mutex g_digitsMutex;
std::string g_digits;

void RecordDigits(uint32_t word, uintptr_t argument, void*) {
    if (EventType(word) == RCVDTMF) {
        std::lock_guard lock(g_digitsMutex);
        g_digits.push_back(static_cast<char>(argument));
    }
}

std::string ReceivedDigits() {
    std::lock_guard lock(g_digitsMutex);
    return g_digits;
}

class CPaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

class BenchWindowTest : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("PROBIX_SIM");
        m_bench = VardexGetBench();
        m_bench->card->Reset();
        m_bench->card->SetVirtualTime(true);
        CClock::UseVirtual(true);
    }
    void TearDown() override {
        m_window.reset();
        m_bench->card->Reset();
        CClock::UseVirtual(false);
    }

    // drawn: the window's event loop runs once, which paints it.
    void OpenCard(const std::string& positions = {}, bool drawn = true) {
        if (!positions.empty()) {
            std::string error;
            ASSERT_TRUE(m_bench->card->SetChannels(positions, &error)) << error;
        }
        OpenParams params;
        params.countryIndex = 0;
        params.mode = 1;
        params.blockSize = 160;
        {
            std::lock_guard lock(g_digitsMutex);
            g_digits.clear();
        }
        ASSERT_EQ(QV_DeviceIoOpen(&RecordDigits, nullptr, &params), 0u);
        m_window = std::make_unique<CBenchWindow>(m_bench);
        m_window->show();
        if (drawn) {
            QCoreApplication::processEvents();
        }
    }
    static uint32_t SetTone(int channel, uint8_t tone) {
        return QV_DeviceIoControl(CMD_SET_TONE, static_cast<uint16_t>(channel), &tone, 1, nullptr,
                                  0);
    }
    // Card time and the window's clock move together, one block a step, and the window's
    // event loop runs after each, as in a script's wait.
    void Run(int ms) {
        for (int t = 0; t < ms; t += kBlockMs) {
            m_bench->card->Advance(kBlockMs);
            CClock::Advance(kBlockMs);
            QCoreApplication::processEvents();
        }
    }
    std::string Cell(int row, int column) const { return m_window->Model().CellText(row, column); }

    const vardex::Bench* m_bench = nullptr;
    std::unique_ptr<CBenchWindow> m_window;
};

// Among the process's objects by its file name, however it was found.
bool SoundModuleLoaded() {
    const auto named = [](dl_phdr_info* info, size_t, void*) {
        const std::string_view name = info->dlpi_name;
        return name.ends_with("/libprobix_sound.so") ? 1 : 0;
    };
    return ::dl_iterate_phdr(named, nullptr) != 0;
}

// The window opens at the program's start, which does not wait for the sound module: it comes
// once the window has been drawn, and the Listen buttons then say what the host has.
TEST_F(BenchWindowTest, TheSoundModuleComesAfterTheFirstPaint) {
    if (SoundModuleLoaded()) {
        GTEST_SKIP() << "an earlier test of this process loaded the sound module";
    }
    OpenCard({}, false);
    EXPECT_FALSE(SoundModuleLoaded()) << "the window's start loaded the sound module";
    for (int turn = 0; turn < 10 && !SoundModuleLoaded(); ++turn) {
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(SoundModuleLoaded()) << "the window never asked for the host's outputs";
    EXPECT_EQ(m_window->Model().data(m_window->Model().index(0, kColListen), Qt::ToolTipRole),
              CListenIn::NoDeviceText());
}

// A script's click before the window's first paint finds the button as the host has it.
TEST_F(BenchWindowTest, AListenClickBeforeTheFirstPaintSeesTheHostsOutputs) {
    OpenCard({}, false);
    std::string why;
    EXPECT_FALSE(m_window->ClickButton(0, "listen", &why));
    EXPECT_EQ(why, "the Listen button of row 1 is disabled");
}

TEST_F(BenchWindowTest, OneRowPerPositionOfTheDefaultCard) {
    OpenCard();
    // Its title names the program, among the desktop's other windows.
    EXPECT_EQ(m_window->windowTitle().toStdString(), "Probix \u2014 Bench");
    ASSERT_EQ(m_window->Model().rowCount(), 8);
    const char* ports[] = {"Telephone", "Telephone", "Telephone", "Telephone",
                           "Line",      "Line",      "Line",      ""};
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(Cell(r, kColNo), std::to_string(r + 1));
        EXPECT_EQ(Cell(r, kColPort), ports[r]) << r;
    }
    EXPECT_EQ(Cell(0, kColState), "Idle");
    EXPECT_EQ(Cell(0, kColControls), "Lift | Flash | Say file...");
    EXPECT_EQ(Cell(4, kColControls), "Ring in | Stop | Unready");
    EXPECT_EQ(Cell(7, kColControls), "");
    EXPECT_EQ(Cell(0, kColListen), "Listen");
    EXPECT_EQ(Cell(7, kColSends), "");
    // Without a sound output (the tests reach no sound server on any host) the button is
    // there, disabled, and says why.
    ASSERT_FALSE(CListenIn::HasOutputDevice());
    EXPECT_EQ(m_window->Model().data(m_window->Model().index(0, kColListen), Qt::ToolTipRole),
              CListenIn::NoDeviceText());
    std::string why;
    EXPECT_FALSE(m_window->ClickButton(0, "listen", &why));
    EXPECT_EQ(why, "the Listen button of row 1 is disabled");
}

// 240 positions are 240 rows of one view: no widget per row, and the last row is reached.
TEST_F(BenchWindowTest, TwoHundredFortyRowsWithoutAWidgetEach) {
    std::string positions;
    for (int i = 0; i < 240; ++i) {
        positions += i % 2 == 0 ? "S2 " : "O3 ";
    }
    OpenCard(positions);
    ASSERT_EQ(m_window->Model().rowCount(), 240);
    EXPECT_EQ(Cell(239, kColNo), "240");
    EXPECT_EQ(Cell(239, kColPort), "Line");
    EXPECT_EQ(Cell(238, kColPort), "Telephone");
    EXPECT_LT(m_window->findChildren<QWidget*>().size(), 40);
    std::string why;
    ASSERT_TRUE(m_window->ClickButton(238, "lift", &why)) << why;
    EXPECT_EQ(m_bench->phones->GetPhoneState(238), vardex::PhoneState::Offhook);
    EXPECT_EQ(Cell(238, kColState), "Off hook");
    const int rowInView = m_window->View()->rowAt(m_window->View()->viewport()->height() / 2);
    EXPECT_GT(rowInView, 200); // the click scrolled it into view
}

// The needle of a steady tone reads what the bench measures of it, and its cell says so.
TEST_F(BenchWindowTest, MetersReadTheBenchsLevels) {
    OpenCard();
    ASSERT_TRUE(m_bench->phones->PhoneOffhook(0));
    ASSERT_EQ(SetTone(0, TONE_DIAL), 0u);
    ASSERT_EQ(QV_DeviceIoControl(CMD_FXO_OFFHOOK, 4, nullptr, 0, nullptr, 0), 0u);
    Run(1500);
    const BenchRow& phone = m_window->Model().Row(0);
    EXPECT_NEAR(phone.received.Level(), m_bench->phones->PhoneHeardLevel(0), 1.0);
    EXPECT_EQ(phone.sent.Level(), kMeterFloorDbm0);
    const QModelIndex received = m_window->Model().index(0, kColReceives);
    EXPECT_DOUBLE_EQ(m_window->Model().data(received, CBenchModel::kLevelRole).toDouble(),
                     phone.received.Level());
    EXPECT_EQ(Cell(0, kColReceives), MeterText(phone.received.Level()));
    // The exchange's dial tone on the seized line is what the line sends the card.
    EXPECT_NEAR(m_window->Model().Row(4).sent.Level(), m_bench->inspection->CaptureLevel(4), 1.0);
    ASSERT_EQ(SetTone(0, TONE_NULL), 0u);
    Run(5000);
    EXPECT_EQ(m_window->Model().Row(0).received.Level(), kMeterFloorDbm0);
}

// The selected telephone dials from the computer's keys as from its keypad; an on-hook one
// does not, and other keys are no digits.
TEST_F(BenchWindowTest, KeyboardDialsTheSelectedTelephone) {
    OpenCard();
    const uint8_t mic = 0x10;
    for (uint16_t c : {0, 1}) {
        ASSERT_EQ(
            QV_DeviceIoControl(CMD_SET_DTMF_DETECT, c, const_cast<uint8_t*>(&mic), 1, nullptr, 0),
            0u);
    }
    ASSERT_TRUE(m_bench->phones->PhoneOffhook(1));
    Run(100);
    auto press = [&](int row, Qt::Key code, const char* text) {
        m_window->View()->setCurrentIndex(m_window->Model().index(row, kColNo));
        QKeyEvent key(QEvent::KeyPress, code, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(m_window->View(), &key);
        Run(300);
    };
    press(1, Qt::Key_5, "5");
    press(1, Qt::Key_NumberSign, "#");
    press(1, Qt::Key_A, "a");
    press(0, Qt::Key_7, "7"); // on the hook
    EXPECT_EQ(ReceivedDigits(), "5#");
    // Through the keypad's cells too, as the mouse clicks them.
    std::string why;
    ASSERT_TRUE(m_window->PressKeys(1, "*0", &why)) << why;
    Run(500);
    EXPECT_EQ(ReceivedDigits(), "5#*0");
    EXPECT_FALSE(m_window->PressKeys(0, "1", &why));
    EXPECT_EQ(why, "the keypad of row 1 is disabled (the telephone is on the hook)");
}

// A window narrower than its columns (a small screen) still clicks the cells out of view.
TEST_F(BenchWindowTest, ClicksReachTheColumnsScrolledAcross) {
    OpenCard();
    const uint8_t mic = 0x10;
    ASSERT_EQ(QV_DeviceIoControl(CMD_SET_DTMF_DETECT, 1, const_cast<uint8_t*>(&mic), 1, nullptr, 0),
              0u);
    m_window->resize(300, m_window->height());
    Run(100);
    std::string why;
    ASSERT_TRUE(m_window->ClickButton(1, "lift", &why)) << why;
    Run(100);
    ASSERT_TRUE(m_window->PressKeys(1, "#", &why)) << why;
    Run(500);
    EXPECT_EQ(ReceivedDigits(), "#");
}

// However busy the card, the view repaints at most once per refresh, 25 times a second, and
// it does repaint as the meters move.
TEST_F(BenchWindowTest, RepaintsAtMostTwentyFiveTimesASecond) {
    std::string positions;
    for (int i = 0; i < 240; ++i) {
        positions += "S2 ";
    }
    OpenCard(positions);
    for (int c = 0; c < 240; ++c) {
        ASSERT_TRUE(m_bench->phones->PhoneOffhook(c));
        ASSERT_EQ(SetTone(c, c % 2 == 0 ? TONE_BUSY : TONE_RINGBACK), 0u);
        ASSERT_TRUE(m_bench->phones->PhoneDial(c, "0123456789*#0123456789*#"));
    }
    Run(200);
    CPaintCounter counter;
    m_window->View()->viewport()->installEventFilter(&counter);
    constexpr int kSeconds = 3;
    Run(kSeconds * 1000);
    m_window->View()->viewport()->removeEventFilter(&counter);
    EXPECT_LE(counter.paints, kSeconds * 1000 / CBenchWindow::kRefreshMs);
    EXPECT_GE(counter.paints, kSeconds * 1000 / CBenchWindow::kRefreshMs / 2);
}

} // namespace
