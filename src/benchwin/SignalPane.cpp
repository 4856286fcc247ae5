/*
 * Draws what the selected port sends and receives, each as a waveform, a spectrum and a timeline.
 * Refresh reads new signal blocks into a bounded history, Analyse turns that history into the
 * levels, runs, digits and expected pattern of each direction, and painting only draws those
 * results and the kept samples. Direction 0 is sent and 1 is received throughout. Changing the
 * port, toggling the pane or finding another channel in a reading goes through Watch, which drops
 * the history before asking for blocks again, so two ports' signals don't mix.
 */
#include "benchwin/SignalPane.h"

#include "app/WinApp.h"

#include <QCheckBox>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int kGap = 6;
constexpr int kTitleWidth = 64;
// The time the full history spans; Analyse and PaintTimeline both scale by it.
constexpr int kTimelineMs = CSignalPane::kHistoryBlocks * kTimelineBlockMs;
const char* const kDirectionNames[] = {"Sends", "Receives"};

QColor Ink() {
    return {210, 214, 220};
}
QColor Faint() {
    return {90, 96, 106};
}
QColor Trace() {
    return {90, 200, 120};
}
QColor PeakColor() {
    return {230, 200, 80};
}
QColor ExpectedColor() {
    return {110, 160, 240};
}

} // namespace

// The check box belongs to the window and not to the pane, so it stays visible to bring a hidden
// pane back.
CSignalPane::CSignalPane(const vardex::Bench* bench, QWidget* window)
    : QWidget(window), m_bench(bench), m_toggle(new QCheckBox(QStringLiteral("Signals"), window)) {
    setObjectName(QStringLiteral("signalPane"));
    m_toggle->setObjectName(QStringLiteral("signalToggle"));
    m_toggle->setToolTip(
        QStringLiteral("The selected row's signals: waveform, spectrum and timeline"));
    CWinApp* app = AfxGetApp();
    const bool shown = app != nullptr && app->GetProfileInt("Default", kProfileKey, 0) != 0;
    // Set before the signal is connected, so restoring the saved state neither writes it back nor
    // resizes the window.
    m_toggle->setChecked(shown);
    setVisible(shown);
    connect(m_toggle, &QCheckBox::toggled, this, [this](bool on) {
        if (CWinApp* a = AfxGetApp()) {
            a->WriteProfileInt("Default", kProfileKey, on ? 1 : 0);
        }
        setVisible(on);
        Watch();
        // The window grows by the pane, so the table keeps its rows; its resize lays the pane
        // out below the table.
        if (QWidget* w = parentWidget()) {
            w->resize(w->width(),
                      std::max(w->height() + (on ? 1 : -1) * (kPaneHeight + kGap), kPaneHeight));
        }
    });
}

// Answers from the check box, since isVisible() would also be false while the window itself is
// hidden.
bool CSignalPane::Shown() const {
    return m_toggle->isChecked();
}

// Works through the check box, so a change also saves the setting, renews the watch and resizes
// the window; setting the present state does nothing.
void CSignalPane::SetShown(bool on) {
    m_toggle->setChecked(on);
}

// Selecting the same row again keeps its history; another row starts with an empty one.
void CSignalPane::SetPort(int row) {
    if (row == m_port) {
        return;
    }
    m_port = row;
    Watch();
}

// The card keeps blocks only for a pane that shows them.
void CSignalPane::Watch() {
    Forget();
    if (m_bench == nullptr) {
        return;
    }
    // A hidden pane asks for -1, the same value that stands for no port.
    const int wanted = Shown() ? m_port : -1;
    m_refused = !m_bench->inspection->WatchSignal(wanted);
    if (m_refused) {
        m_bench->inspection->WatchSignal(-1); // an empty position: nothing to keep
    }
    update();
}

// Resetting m_last along with the blocks makes the next read start over; replacing each Direction
// also drops its held spectrum peaks.
void CSignalPane::Forget() {
    m_kept.clear();
    m_last = 0;
    for (Direction& d : m_dirs) {
        d = Direction{};
    }
}

void CSignalPane::Refresh(int elapsedMs) {
    if (m_bench == nullptr || !Shown() || m_port < 0) {
        return;
    }
    if (m_refused) {
        // An empty position is asked again only once a new card has made a port of it.
        if (m_bench->card->GetPortKind(m_port) != vardex::PortKind::None) {
            Watch();
        }
        return;
    }
    // m_last is the number of the newest block kept, from which the read goes on.
    m_bench->inspection->ReadSignal(m_last, &m_reading);
    if (m_reading.channel != m_port) {
        // The bench was reset (a script's new card): ask again, from now.
        Watch();
        return;
    }
    for (const vardex::SignalBlock& b : m_reading.blocks) {
        m_kept.push_back(b);
        m_last = b.number;
    }
    // The oldest blocks go first, so the history slides along with its newest block at the end.
    while (m_kept.size() > static_cast<size_t>(kHistoryBlocks)) {
        m_kept.pop_front();
    }
    // Runs even when no block arrived, because the held peaks are fed the elapsed time here.
    Analyse(elapsedMs);
    update();
}

void CSignalPane::Analyse(int elapsedMs) {
    // The port kind decides which direction carries the recognised tones: received for Fxs, sent
    // for any other kind.
    const bool phone = m_reading.kind == vardex::PortKind::Fxs;
    for (int d = 0; d < 2; ++d) {
        Direction& dir = m_dirs[d];
        const bool sent = d == 0;
        // A telephone recognises and rings in what it receives; the card recognises a
        // line's tones and ring current in what the line sends.
        const bool recognised = phone != sent;
        dir.marks.clear();
        int lastTone = 0;
        bool ringing = false;
        for (const vardex::SignalBlock& b : m_kept) {
            BlockMark m;
            const int16_t* x = sent ? b.sent : b.received;
            // Summed as double, since the squares of a block of loud 16-bit samples would overflow
            // an int.
            double power = 0.0;
            for (int i = 0; i < vardex::kSignalBlockSamples; ++i) {
                power += static_cast<double>(x[i]) * x[i];
            }
            power /= vardex::kSignalBlockSamples;
            // A sine's mean square is half its amplitude squared, so doubling before the root
            // gives the amplitude back: amplitude 1000 has a mean square of 500000, and the root
            // of 1000000 is 1000. Other signals get the level of a sine of equal power.
            m.dbm0 = SineDbm0(std::sqrt(2.0 * power));
            if (recognised) {
                m.tone = b.tone;
                m.ringOn = b.ringOn;
                // The last tone outlives the silences of its cadence, so the expected pattern
                // doesn't vanish between bursts. Ringing likewise holds while any kept block shows
                // it.
                lastTone = b.tone != 0 ? b.tone : lastTone;
                ringing = ringing || b.ringOn;
            }
            m.digit = sent ? b.sentDigit : b.heardDigit;
            dir.marks.push_back(m);
        }
        // The spectrum of the newest samples.
        int16_t tail[kSpectrumWindow] = {};
        int have = 0;
        // Fills the buffer from its end backwards, newest block first. With a window of 400 and
        // blocks of 160, two whole blocks go in and then the last 80 samples of the third, leaving
        // all samples in time order.
        for (auto it = m_kept.rbegin(); it != m_kept.rend() && have < kSpectrumWindow; ++it) {
            const int16_t* x = sent ? it->sent : it->received;
            const int take = std::min(vardex::kSignalBlockSamples, kSpectrumWindow - have);
            std::copy(x + vardex::kSignalBlockSamples - take, x + vardex::kSignalBlockSamples,
                      tail + kSpectrumWindow - have - take);
            have += take;
        }
        // Only the filled end is measured, so a short history isn't padded with zeros.
        m_bank.Measure(tail + kSpectrumWindow - have, have, &dir.spectrum);
        dir.peak.Feed(dir.spectrum, elapsedMs);
        // The runs come before the caller ID labels and the cadence anchor, which both work on
        // them.
        dir.runs = PresenceRuns(dir.marks);
        if (phone && !sent && ringing) {
            // What sounds between a telephone's rings is the caller ID.
            for (PresenceRun& run : dir.runs) {
                if (run.label.empty()) {
                    run.label = "caller ID";
                }
            }
        }
        dir.digits = DigitMarks(dir.marks);
        dir.expected = {};
        // A recognised tone takes precedence over ringing. When the country has no entry for the
        // tone, the expectation stays empty and nothing is drawn for it.
        if (recognised && lastTone != 0) {
            vardex::ToneSpec spec;
            if (m_bench->card->GetCountryTone(m_reading.country, lastTone, &spec)) {
                dir.expected = ExpectTone(lastTone, spec);
            }
        } else if (recognised && ringing) {
            dir.expected = ExpectRing(m_reading.ringCadenceMs);
            if (!phone) {
                dir.expected.cadenceMs.clear(); // the exchange's cadence is its own
            }
        }
        dir.expectedSpans.clear();
        // Block i of the marks sits at ms i * 20 of a timeline whose newest block is last.
        const int offset = kHistoryBlocks - static_cast<int>(dir.marks.size());
        // Offset is the count of blocks still lacking at the left. With 120 of 500 kept it is 380,
        // so an anchor at block 3 starts at (380 + 3) * 20 = 7660 ms. An offset of 0 tells the
        // anchor search that the history is full.
        const int anchor = CadenceAnchor(dir.runs, dir.expected.label, offset == 0);
        // Without a matching run or a cadence there is nothing to align, so no spans are made.
        if (anchor >= 0 && !dir.expected.cadenceMs.empty()) {
            dir.expectedSpans =
                CadenceSpans(dir.expected.cadenceMs, int64_t{offset + anchor} * kTimelineBlockMs,
                             int64_t{offset + anchor} * kTimelineBlockMs, kTimelineMs);
        }
    }
}

// Two equal rows with a gap above, between and below: a height of 218 gives rows of 100 at 6 and
// 112.
QRect CSignalPane::RowRect(int direction) const {
    const int h = (height() - 3 * kGap) / 2;
    return {kGap, kGap + direction * (h + kGap), width() - 2 * kGap, h};
}

// Three panels a row: waveform a quarter, spectrum a third, the timeline the rest.
QRect CSignalPane::SpectrumRect(int direction) const {
    const QRect row = RowRect(direction);
    // For a row 688 wide, 612 is usable: the waveform gets 153, the spectrum 204, and the timeline
    // the remaining 255.
    const int usable = row.width() - kTitleWidth - 2 * kGap;
    const int wave = usable / 4;
    return {row.left() + kTitleWidth + wave + kGap, row.top(), usable / 3, row.height()};
}

int CSignalPane::SpectrumX(int direction, double hz) const {
    // These side insets must equal those of the plot in PaintSpectrum, or traces and markers would
    // leave its grid. Frequencies off the scale are held at its edges; on 200 to 3600 Hz, 1900
    // falls in the middle.
    const QRect r = SpectrumRect(direction).adjusted(28, 0, -4, 0);
    const double f = (hz - kSpectrumLowHz) / (kSpectrumHighHz - kSpectrumLowHz);
    return r.left() + static_cast<int>(std::lround(std::clamp(f, 0.0, 1.0) * r.width()));
}

QColor CSignalPane::MarkerColor() {
    return {255, 120, 60};
}

void CSignalPane::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(24, 27, 32));
    QFont small = font();
    // The floor also covers a font sized in pixels, for which Qt reports a point size of -1.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.85));
    p.setFont(small);
    for (int d = 0; d < 2; ++d) {
        PaintDirection(p, d);
    }
}

void CSignalPane::PaintDirection(QPainter& p, int d) const {
    const QRect row = RowRect(d);
    p.setPen(Ink());
    QString title = QString::fromLatin1(kDirectionNames[d]);
    // Ports count from 0 and the title from 1; only the upper row carries the number.
    if (d == 0 && m_port >= 0) {
        title = QStringLiteral("Row %1\n%2").arg(m_port + 1).arg(title);
    }
    p.drawText(QRect(row.left(), row.top(), kTitleWidth, row.height()),
               Qt::AlignLeft | Qt::AlignVCenter, title);
    const QRect spectrum = SpectrumRect(d);
    // The waveform and timeline are derived from the spectrum's edges, so rounding leaves no stray
    // pixels between panels.
    const QRect wave(row.left() + kTitleWidth, row.top(),
                     spectrum.left() - kGap - row.left() - kTitleWidth, row.height());
    const QRect timeline(spectrum.right() + kGap + 1, row.top(),
                         row.right() - spectrum.right() - kGap, row.height());
    for (const QRect& r : {wave, spectrum, timeline}) {
        p.fillRect(r, QColor(14, 16, 20));
        p.setPen(Faint());
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height, hence the
        // -1 to stay inside the panel.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    PaintWave(p, wave, d);
    PaintSpectrum(p, spectrum, d);
    PaintTimeline(p, timeline, d);
}

void CSignalPane::PaintWave(QPainter& p, const QRect& r, int d) const {
    p.setPen(Faint());
    p.drawText(r.adjusted(4, 2, -4, -2), Qt::AlignTop | Qt::AlignLeft, QStringLiteral("2 s"));
    const int mid = r.center().y();
    p.drawLine(r.left() + 1, mid, r.right() - 1, mid);
    const int blocks = kWaveMs / kTimelineBlockMs;
    const int have = std::min(static_cast<int>(m_kept.size()), blocks);
    // Leaves only the midline when no block is kept, and keeps the column count used as a divisor
    // below above zero.
    if (have == 0 || r.width() < 4) {
        return;
    }
    // Each column draws the extremes of its samples: a 2 s trace without 16000 points.
    const int columns = r.width() - 2;
    const int total = blocks * vardex::kSignalBlockSamples;
    const int first = static_cast<int>(m_kept.size()) - have;
    const int missing = total - have * vardex::kSignalBlockSamples; // before the watch began
    const double half = (r.height() - 4) / 2.0;
    p.setPen(Trace());
    for (int c = 0; c < columns; ++c) {
        // Neighbouring columns share their boundary, so no sample is skipped. With 800 columns for
        // 16000 samples each takes 20; if only 4800 are kept, 11200 are missing and columns 0 to
        // 559 stay blank.
        const int from = std::max(static_cast<int>(int64_t{c} * total / columns), missing);
        const int to = static_cast<int>(int64_t{c + 1} * total / columns);
        if (from >= to) {
            continue;
        }
        // Starting from 0 ties each column to the midline, so even a column of one sign is drawn
        // from the middle outwards.
        int lo = 0, hi = 0;
        for (int s = from; s < to; ++s) {
            const int k = s - missing;
            const vardex::SignalBlock& b =
                m_kept[static_cast<size_t>(first + k / vardex::kSignalBlockSamples)];
            const int16_t v = (d == 0 ? b.sent : b.received)[k % vardex::kSignalBlockSamples];
            lo = std::min<int>(lo, v);
            hi = std::max<int>(hi, v);
        }
        const int x = r.left() + 1 + c;
        // Full scale fills half the height, and y grows downwards: with a half of 48, a sample of
        // 16384 ends 24 pixels above the midline.
        p.drawLine(x, mid - static_cast<int>(hi * half / 32768.0), x,
                   mid - static_cast<int>(lo * half / 32768.0));
    }
}

void CSignalPane::PaintSpectrum(QPainter& p, const QRect& r, int d) const {
    const Direction& dir = m_dirs[d];
    // Room at the left for the level figures and below for the frequency captions.
    const QRect plot = r.adjusted(28, 4, -4, -14);
    auto y = [&](double dbm0) {
        return plot.bottom() -
               static_cast<int>(std::lround(SpectrumFraction(dbm0) * plot.height()));
    };
    p.setPen(Faint());
    for (int level : {-60, -40, -20, 0}) {
        p.drawLine(plot.left(), y(level), plot.right(), y(level));
        p.drawText(QRect(r.left() + 1, y(level) - 8, 26, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(level));
    }
    p.drawText(QRect(plot.left(), plot.bottom() + 1, plot.width(), 13), Qt::AlignLeft,
               QStringLiteral("200 Hz"));
    p.drawText(QRect(plot.left(), plot.bottom() + 1, plot.width(), 13), Qt::AlignRight,
               QStringLiteral("3600 Hz, dBm0"));
    // The table's frequencies first, so that the traces lie over them.
    for (int hz : dir.expected.freqsHz) {
        const int x = SpectrumX(d, hz);
        p.setPen(QPen(MarkerColor(), 1));
        p.drawLine(x, plot.top(), x, plot.bottom());
        p.drawText(QRect(x + 2, plot.top(), 60, 13), Qt::AlignLeft, QString::number(hz));
    }
    auto trace = [&](const std::vector<double>& levels, const QColor& color) {
        // There are no levels yet after Forget, until the next analysis.
        if (levels.empty()) {
            return;
        }
        QPainterPath path;
        for (size_t b = 0; b < levels.size(); ++b) {
            const QPointF at(SpectrumX(d, CGoertzelBank::BinHz(static_cast<int>(b))), y(levels[b]));
            // The first bin has to move, since a new path starts at the origin and would otherwise
            // draw a line from the widget's corner.
            b == 0 ? path.moveTo(at) : path.lineTo(at);
        }
        p.setPen(QPen(color, 1));
        p.drawPath(path);
    };
    // Peaks go first, so the present spectrum stays visible where the two coincide.
    trace(dir.peak.Peak(), PeakColor());
    trace(dir.spectrum, Trace());
}

void CSignalPane::PaintTimeline(QPainter& p, const QRect& r, int d) const {
    const Direction& dir = m_dirs[d];
    const QRect plot = r.adjusted(4, 4, -4, -14);
    // Maps timeline time to pixels: on 500 pixels for 10000 ms, 7660 ms falls 383 from the left.
    auto x = [&](int64_t ms) {
        return plot.left() + static_cast<int>(ms * plot.width() / kTimelineMs);
    };
    p.setPen(Faint());
    p.drawText(QRect(plot.left(), plot.bottom() + 1, plot.width(), 13), Qt::AlignLeft,
               QStringLiteral("-10 s"));
    p.drawText(QRect(plot.left(), plot.bottom() + 1, plot.width(), 13), Qt::AlignRight,
               QStringLiteral("now"));
    for (int s = 1; s < 10; ++s) {
        p.drawLine(x(s * 1000), plot.bottom() - 2, x(s * 1000), plot.bottom());
    }
    // The same shift as in Analyse, so runs, digits and expected spans share one time axis.
    const int offset = kHistoryBlocks - static_cast<int>(dir.marks.size());
    const int barTop = plot.top() + 14;
    const int barHeight = std::max(6, plot.height() / 4);
    for (const PresenceRun& run : dir.runs) {
        const int x0 = x(int64_t{offset + run.first} * kTimelineBlockMs);
        // The last block is part of the run, hence the + 1: blocks 10 to 14 with offset 0 cover
        // 200 to 300 ms.
        const int x1 = x(int64_t{offset + run.last + 1} * kTimelineBlockMs);
        // A run narrower than a pixel is still drawn.
        p.fillRect(QRect(x0, barTop, std::max(1, x1 - x0), barHeight), Trace());
        if (!run.label.empty()) {
            // A label that would run past now ends there instead.
            const QString label = QString::fromStdString(run.label);
            const int w = p.fontMetrics().horizontalAdvance(label) + 2;
            p.setPen(Ink());
            p.drawText(QRect(std::min(x0, plot.right() - w), plot.top(), w, 13), Qt::AlignLeft,
                       label);
        }
    }
    p.setPen(PeakColor());
    for (const DigitMark& m : dir.digits) {
        const int at = x(int64_t{offset + m.block} * kTimelineBlockMs);
        p.drawLine(at, barTop - 2, at, barTop + barHeight + 2);
        p.drawText(QRect(at - 10, barTop + barHeight + 1, 20, 13), Qt::AlignHCenter,
                   QString(QChar::fromLatin1(m.digit)));
    }
    // The table's cadence beside what was seen, from the run it should match.
    const int expTop = barTop + barHeight + 16;
    // The label is shown even without spans, as for an exchange's ringing, whose cadence is
    // cleared.
    if (!dir.expected.label.empty()) {
        p.setPen(ExpectedColor());
        p.drawText(QRect(plot.left(), expTop + barHeight, plot.width(), 13), Qt::AlignLeft,
                   QStringLiteral("expected: %1").arg(QString::fromStdString(dir.expected.label)));
    }
    for (const Span& s : dir.expectedSpans) {
        p.setPen(ExpectedColor());
        p.setBrush(Qt::NoBrush);
        // Drawn as outlines under the solid bars for comparison; the height is one less because
        // the outline adds a pixel.
        p.drawRect(QRect(x(s.fromMs), expTop, std::max(1, x(s.toMs) - x(s.fromMs)), barHeight - 1));
    }
}
