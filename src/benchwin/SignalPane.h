// The bench window's signal pane: for the selected row, what the port sends and what it
// receives, each as the waveform of the last 2 s, the spectrum with a peak hold and the
// table's frequencies marked, and a timeline of the last 10 s with the expected cadence.
//
// While shown it has the bench keep the selected port's blocks (one port: 10 s of 240 ports'
// samples would be 77 MB), reads the new ones at each refresh under the card's lock, and
// paints from its own copy with no lock held. Hidden, the card keeps nothing for it.
#pragma once

#include "benchwin/core/SignalBands.h"
#include "benchwin/core/SignalTimeline.h"

#include <vardex/bench.h>

#include <QWidget>

#include <cstdint>
#include <deque>
#include <vector>

class QCheckBox;

class CSignalPane : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWaveMs = 2000;
    static constexpr int kHistoryBlocks = vardex::kSignalBlocksKept; // 10 s
    static constexpr int kPaneHeight = 250;
    // The profile's key (section "Default") that remembers whether the pane is shown.
    static constexpr const char* kProfileKey = "BenchSignals";

    // The toggle is made a child of window, which places it; the pane starts as last shown.
    CSignalPane(const vardex::Bench* bench, QWidget* window);

    QCheckBox* Toggle() const { return m_toggle; }
    bool Shown() const; // as the toggle says, whether the window is on screen or not
    void SetShown(bool on);
    // The row whose port the pane shows; -1 none. Its blocks are kept from now on.
    void SetPort(int row);
    int Port() const { return m_port; }
    // Reads the blocks the card ran since the last refresh (elapsedMs ago) and repaints;
    // nothing while hidden.
    void Refresh(int elapsedMs);

    // What one direction shows, as the last refresh left it.
    struct Direction {
        std::vector<BlockMark> marks; // the last 10 s, oldest first
        std::vector<double> spectrum; // dBm0 per bin of CGoertzelBank
        CPeakHold peak;
        std::vector<PresenceRun> runs;
        std::vector<DigitMark> digits;
        ExpectedSignal expected;
        std::vector<Span> expectedSpans; // ms from the timeline's start
    };
    const Direction& Sent() const { return m_dirs[0]; }
    const Direction& Received() const { return m_dirs[1]; }
    // Where the pane draws a direction's spectrum (0 sends, 1 receives), and the x there of
    // a frequency.
    QRect SpectrumRect(int direction) const;
    int SpectrumX(int direction, double hz) const;
    static QColor MarkerColor();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Forget();
    void Analyse(int elapsedMs);
    void Watch();
    QRect RowRect(int direction) const;
    void PaintDirection(class QPainter& p, int direction) const;
    void PaintWave(QPainter& p, const QRect& r, int direction) const;
    void PaintSpectrum(QPainter& p, const QRect& r, int direction) const;
    void PaintTimeline(QPainter& p, const QRect& r, int direction) const;

    const vardex::Bench* m_bench;
    QCheckBox* m_toggle;
    int m_port = -1;
    bool m_refused = false;                 // the row is an empty position: nothing watched
    uint64_t m_last = 0;                    // the newest block number read
    std::deque<vardex::SignalBlock> m_kept; // the last 10 s, oldest first
    vardex::SignalReading m_reading;        // reused: its blocks' memory stays
    CGoertzelBank m_bank;
    Direction m_dirs[2];
};
