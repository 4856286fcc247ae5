// The bench window: beside the console, one row per position of the simulated card, with the
// telephone or exchange line there to be worked with the mouse and its signals to be watched.
// It acts through the bench only; the console sees nothing of it but the card's events.
#pragma once

#include "benchwin/BenchModel.h"

#include "clock/Clock.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class CListenIn;
class CRefreshTimer;
class CSignalPane;
class QLabel;
class QTableView;

namespace vardex {
struct Bench;
}

class CBenchWindow : public QWidget {
    Q_OBJECT
public:
    // The meters and the rows in view are read and repainted at this period: 25 times a second.
    static constexpr int kRefreshMs = 40;
    // A window opened anew is as tall as this many rows, or the card's rows when fewer.
    static constexpr int kRowsShown = 10;

    // parent: the console's window, which the bench window stays beside (a window of its own,
    // not a part of the console).
    explicit CBenchWindow(const vardex::Bench* bench, QWidget* parent = nullptr);
    ~CBenchWindow() override;

    QTableView* View() const { return m_view; }
    const CBenchModel& Model() const { return m_model; }
    CSignalPane* Signals() const { return m_signals; }

    // One refresh, as the timer runs it: the card's positions, every meter, the rows in view.
    void Refresh();
    // The clock the time between refreshes is read from (the clock's monotonic one).
    void SetRefreshClock(std::function<int64_t()> monotonicMs);
    // One row per position of the card as it is now.
    void FitToCard();
    // Scrolls a row into view and reads its port afresh, as a person looking at it would see it.
    void ShowRow(int row);
    // The window's size that shows every column and that many rows (and the signal pane when
    // shown); the height a scroll bar across takes when the window is narrower.
    QSize SizeFor(int rows) const;
    int ScrollBarHeight() const;

    // What a script does, through the view as the mouse would; false with *why when the row has
    // no such button or key, or it is disabled.
    bool ClickButton(int row, const std::string& word, std::string* why);
    bool PressKeys(int row, const std::string& keys, std::string* why);
    bool TypeRingIn(int row, int column, const std::string& text, std::string* why);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnPress(int row, BenchButton button);
    void OnDial(int row, char key);
    void OnSay(int row);
    void ReadRows(int first, int last);
    std::pair<int, int> RowsInView() const;
    std::vector<ButtonFace> Faces(int row, int column) const;
    void ClickAt(const QPoint& at);
    void Say(const std::string& text);
    void OnListen(int row);
    void ShowListenTip(bool hasOutput);
    // Loads the sound module for the Listen buttons' state and tip, once.
    void AskOutputs();

    const vardex::Bench* m_bench;
    CBenchModel m_model;
    QTableView* m_view;
    QLabel* m_status;
    CListenIn* m_listenIn;  // a child: it stops when the window goes
    CSignalPane* m_signals; // below the table, for the selected row
    std::unique_ptr<CRefreshTimer> m_timer;
    bool m_outputsAsked = false;
    std::function<int64_t()> m_refreshClock = &CClock::MonotonicMs;
    int64_t m_lastRefreshMs = 0;
};

// The console's "Bench..." entry: shows the console's bench window, made on first use.
CBenchWindow* OpenBenchWindow(QWidget* console, const vardex::Bench* bench);
// The console's bench window, nullptr when it has not been opened.
CBenchWindow* FindBenchWindow(QWidget* console);
// The entry's text in the console's window menu.
const char* BenchMenuText();
