// The bench window's signal pane on the simulated card, in virtual time: its toggle shows and
// hides it and the profile remembers it, it watches the selected row only while shown, and it
// marks what the table expects for a ringing telephone and a seized line.
#include "benchwin/SignalPane.h"
#include "app/WinApp.h"
#include "benchwin/BenchWindow.h"
#include "clock/Clock.h"

#include <vardex/bench.h>
#include <vardex/vardex.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

extern "C" const vardex::Bench* VardexGetBench();

namespace {

constexpr int kBlockMs = 20;
constexpr int kPhone = 0;
constexpr int kLine = 4;

void IgnoreEvent(uint32_t, uintptr_t, void*) {}

class CPaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

class SignalPaneTest : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("PROBIX_SIM");
        m_profile = std::filesystem::temp_directory_path() /
                    ("probix-signal-pane-" + std::to_string(::getpid()) + ".ini");
        std::filesystem::remove(m_profile);
        m_app.SetProfilePath(m_profile.string());
        m_bench = VardexGetBench();
        m_bench->card->Reset();
        m_bench->card->SetVirtualTime(true);
        CClock::UseVirtual(true);
        OpenParams params{0, 1, 160};
        ASSERT_EQ(QV_DeviceIoOpen(&IgnoreEvent, nullptr, &params), 0u);
    }
    void TearDown() override {
        m_window.reset();
        m_bench->card->Reset();
        CClock::UseVirtual(false);
        std::filesystem::remove(m_profile);
    }
    CBenchWindow& NewWindow() {
        m_window.reset();
        m_window = std::make_unique<CBenchWindow>(m_bench);
        m_window->resize(1400, 700);
        m_window->show();
        QCoreApplication::processEvents();
        return *m_window;
    }
    void Select(int row) {
        m_window->View()->setCurrentIndex(m_window->Model().index(row, kColNo));
    }
    void Run(int ms) {
        for (int t = 0; t < ms; t += kBlockMs) {
            m_bench->card->Advance(kBlockMs);
            CClock::Advance(kBlockMs);
            QCoreApplication::processEvents();
        }
    }
    CSignalPane& Pane() { return *m_window->Signals(); }
    // Whether the pane as painted has the marker's colour in the spectrum at that frequency.
    bool MarkedAt(int direction, double hz) {
        const QImage shot = Pane().grab().toImage();
        const QRect r = Pane().SpectrumRect(direction);
        const int x = Pane().SpectrumX(direction, hz);
        for (int y = r.top() + r.height() / 4; y < r.top() + r.height() / 2; ++y) {
            if (shot.pixelColor(x, y) == CSignalPane::MarkerColor()) {
                return true;
            }
        }
        return false;
    }

    CWinApp m_app;
    std::filesystem::path m_profile;
    const vardex::Bench* m_bench = nullptr;
    std::unique_ptr<CBenchWindow> m_window;
};

TEST_F(SignalPaneTest, ToggleShowsHidesAndIsRemembered) {
    NewWindow();
    Select(kPhone);
    const int tableAlone = m_window->View()->height();
    const int windowAlone = m_window->height();
    EXPECT_FALSE(Pane().Shown()) << "hidden until asked for";
    EXPECT_FALSE(Pane().isVisible());
    EXPECT_EQ(m_bench->inspection->WatchedSignal(), -1)
        << "the card keeps nothing for a hidden pane";

    QTest::mouseClick(Pane().Toggle(), Qt::LeftButton);
    EXPECT_TRUE(Pane().Shown());
    EXPECT_TRUE(Pane().isVisible());
    EXPECT_EQ(m_bench->inspection->WatchedSignal(), kPhone);
    EXPECT_GE(Pane().geometry().top(), m_window->View()->geometry().bottom()) << "below the table";
    EXPECT_GE(Pane().height(), CSignalPane::kPaneHeight - 10);
    EXPECT_EQ(m_window->View()->height(), tableAlone) << "the window grows by the pane";
    EXPECT_GT(m_window->height(), windowAlone + CSignalPane::kPaneHeight);
    EXPECT_EQ(m_app.GetProfileInt("Default", CSignalPane::kProfileKey, -1), 1);
    Select(kLine);
    EXPECT_EQ(m_bench->inspection->WatchedSignal(), kLine) << "it follows the selection";

    NewWindow();
    EXPECT_TRUE(Pane().Shown()) << "a window opened again shows it as it was left";
    EXPECT_TRUE(Pane().isVisible());
    const int tableWithPane = m_window->View()->height();
    const int windowWithPane = m_window->height();
    QTest::mouseClick(Pane().Toggle(), Qt::LeftButton);
    EXPECT_FALSE(Pane().isVisible());
    EXPECT_EQ(m_window->View()->height(), tableWithPane) << "the window gives the room back";
    EXPECT_LT(m_window->height(), windowWithPane - CSignalPane::kPaneHeight);
    EXPECT_EQ(m_bench->inspection->WatchedSignal(), -1);
    EXPECT_EQ(m_app.GetProfileInt("Default", CSignalPane::kProfileKey, -1), 0);
    NewWindow();
    EXPECT_FALSE(Pane().Shown());
}

// The telephone rings with caller ID in its first pause: two rings in 7 s, the card's 1 s /
// 4 s cadence drawn from the first, and the caller ID's mark and space marked.
TEST_F(SignalPaneTest, RingingTelephoneShowsItsRingsAndTheCallerIdsFrequencies) {
    m_app.WriteProfileInt("Default", CSignalPane::kProfileKey, 1);
    NewWindow();
    Select(kPhone);
    uint8_t record[CALLERID_RECORD_SIZE] = {};
    std::copy_n("5551234", 7, record + CALLERID_NUMBER_OFFSET);
    ASSERT_EQ(QV_DeviceIoControl(CMD_START_RING, kPhone, record, sizeof record, nullptr, 0), 0u);
    Run(7000);
    const CSignalPane::Direction& received = Pane().Received();
    EXPECT_EQ(received.expected.label, "ring");
    EXPECT_EQ(received.expected.freqsHz, (std::vector<int>{1200, 2200}));
    std::vector<PresenceRun> rings;
    std::copy_if(received.runs.begin(), received.runs.end(), std::back_inserter(rings),
                 [](const PresenceRun& r) { return r.label == "ring"; });
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0].last - rings[0].first + 1, 1000 / kBlockMs);
    EXPECT_EQ(rings[1].first - rings[0].first, 5000 / kBlockMs);
    // The caller ID's FSK is a run of its own between them.
    EXPECT_TRUE(std::any_of(received.runs.begin(), received.runs.end(), [&](const PresenceRun& r) {
        return r.label == "caller ID" && r.first > rings[0].last && r.last < rings[1].first;
    }));
    // Expected: rings of 1 s every 5 s from the first one seen.
    ASSERT_GE(received.expectedSpans.size(), 2u);
    const int64_t offset =
        (CSignalPane::kHistoryBlocks - static_cast<int64_t>(received.marks.size())) * kBlockMs;
    EXPECT_EQ(received.expectedSpans[0].fromMs, offset + rings[0].first * kBlockMs);
    EXPECT_EQ(received.expectedSpans[0].toMs - received.expectedSpans[0].fromMs, 1000);
    EXPECT_EQ(received.expectedSpans[1].fromMs - received.expectedSpans[0].fromMs, 5000);
    EXPECT_TRUE(MarkedAt(1, 1200));
    EXPECT_TRUE(MarkedAt(1, 2200));
    EXPECT_FALSE(MarkedAt(1, 700));
    EXPECT_TRUE(Pane().Sent().expected.freqsHz.empty()) << "a silent telephone sends nothing";
    EXPECT_FALSE(MarkedAt(0, 1200));
}

// The seized line sends the country's dial tone (425 Hz for the card's country 0), which the
// card recognises: the spectrum shows it at its marker, steady from where it began.
TEST_F(SignalPaneTest, SeizedLineMarksTheTablesDialTone) {
    m_app.WriteProfileInt("Default", CSignalPane::kProfileKey, 1);
    NewWindow();
    Select(kLine);
    ASSERT_EQ(QV_DeviceIoControl(CMD_FXO_OFFHOOK, kLine, nullptr, 0, nullptr, 0), 0u);
    Run(2000);
    const CSignalPane::Direction& sent = Pane().Sent();
    EXPECT_EQ(sent.expected.label, "dial");
    EXPECT_EQ(sent.expected.freqsHz, (std::vector<int>{425}));
    ASSERT_EQ(sent.runs.size(), 1u);
    EXPECT_EQ(sent.runs[0].label, "dial");
    ASSERT_EQ(sent.expectedSpans.size(), 1u);
    EXPECT_EQ(sent.expectedSpans[0].toMs, CSignalPane::kHistoryBlocks * kBlockMs);
    const size_t bin = static_cast<size_t>(CGoertzelBank::BinOf(425));
    EXPECT_GT(sent.spectrum[bin], -30.0);
    EXPECT_LT(sent.spectrum[static_cast<size_t>(CGoertzelBank::BinOf(1500))], -55.0);
    EXPECT_TRUE(MarkedAt(0, 425));
    EXPECT_FALSE(MarkedAt(1, 425)) << "the card sends the line nothing";
    // The card dials: the exchange hears the digits where they fall.
    ASSERT_EQ(QV_DeviceIoControl(CMD_SEND_DTMF, kLine, const_cast<char*>("42"), 2, nullptr, 0), 0u);
    Run(1000);
    std::string digits;
    for (const DigitMark& m : Pane().Received().digits) {
        digits += m.digit;
    }
    EXPECT_EQ(digits, "42");
}

// An empty position is asked of the card once, not at every refresh, and again when a new card
// makes a port of it.
TEST_F(SignalPaneTest, AnEmptyRowIsAskedOnceUntilTheCardChanges) {
    constexpr int kEmpty = 7;
    m_app.WriteProfileInt("Default", CSignalPane::kProfileKey, 1);
    NewWindow();
    Select(kEmpty);
    Run(100);
    CPaintCounter paints;
    Pane().installEventFilter(&paints);
    Run(400);
    EXPECT_EQ(paints.paints, 0) << "each refresh asked the card again and repainted";
    EXPECT_EQ(m_bench->inspection->WatchedSignal(), -1);

    m_bench->card->Reset();
    m_bench->card->SetVirtualTime(true);
    std::string error;
    ASSERT_TRUE(m_bench->card->SetChannels("S2 S2 S2 S2 O3 O3 O3 S2", &error)) << error;
    OpenParams params{0, 1, 160};
    ASSERT_EQ(QV_DeviceIoOpen(&IgnoreEvent, nullptr, &params), 0u);
    Run(100);
    EXPECT_EQ(m_bench->inspection->WatchedSignal(), kEmpty) << "the new card's telephone";
}

// The peak hold falls by the time between refreshes as it passed, not by the timer's period:
// a refresh that came 5 s late lets the peak of a tone gone 5 s fall.
TEST_F(SignalPaneTest, ThePeakHoldFallsByTheTimeThatPassed) {
    m_app.WriteProfileInt("Default", CSignalPane::kProfileKey, 1);
    NewWindow();
    int64_t late = 0;
    m_window->SetRefreshClock([&late] { return CClock::MonotonicMs() + late; });
    Select(kLine);
    ASSERT_EQ(QV_DeviceIoControl(CMD_FXO_OFFHOOK, kLine, nullptr, 0, nullptr, 0), 0u);
    Run(2000);
    const size_t bin = static_cast<size_t>(CGoertzelBank::BinOf(425));
    const double held = Pane().Sent().peak.Peak().at(bin);
    EXPECT_GT(held, -30.0) << "the dial tone's peak";
    ASSERT_EQ(QV_DeviceIoControl(CMD_FXO_HANGUP, kLine, nullptr, 0, nullptr, 0), 0u);
    Run(100);
    EXPECT_EQ(Pane().Sent().peak.Peak().at(bin), held) << "held for a while";
    late += 5000;
    m_window->Refresh();
    EXPECT_LT(Pane().Sent().peak.Peak().at(bin), held - 40.0);
}

} // namespace
