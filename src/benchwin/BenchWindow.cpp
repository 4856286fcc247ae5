#include "benchwin/BenchWindow.h"

#include "benchwin/ButtonsDelegate.h"
#include "benchwin/KeypadDelegate.h"
#include "benchwin/MeterDelegate.h"
#include "benchwin/RefreshTimer.h"
#include "benchwin/SignalPane.h"
#include "benchwin/WindowPlace.h"
#include "clock/Clock.h"
#include "listenin/ListenIn.h"
#include "winui/Dialog.h"

#include <vardex/bench.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QStyle>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kMargin = 6;
constexpr const char* kSayFilter = "Sound Files (*.wav;*.pcm)|*.wav;*.pcm|All Files (*.*)|*.*||";

std::string Channel(int row) {
    return std::to_string(row + 1);
}

} // namespace

CBenchWindow::CBenchWindow(const vardex::Bench* bench, QWidget* parent)
    : QWidget(parent, Qt::Window), m_bench(bench), m_view(new QTableView(this)),
      m_status(new QLabel(this)),
      m_listenIn(new CListenIn(bench != nullptr ? bench->listenIn : nullptr, this)),
      m_signals(new CSignalPane(bench, this)) {
    setObjectName(QStringLiteral("benchWindow"));
    setWindowTitle(QStringLiteral("Probix \u2014 Bench"));
    m_view->setModel(&m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->verticalHeader()->hide();
    m_view->setWordWrap(false);

    auto* buttons = new CButtonsDelegate([this](int row) { return Faces(row, kColControls); },
                                         [this](int row, BenchButton b) { OnPress(row, b); }, this);
    auto* listen = new CButtonsDelegate([this](int row) { return Faces(row, kColListen); },
                                        [this](int row, BenchButton b) { OnPress(row, b); }, this);
    auto* keypad = new CKeypadDelegate(
        [this](int row) { return m_model.Row(row).view.kind == vardex::PortKind::Fxs; },
        [this](int row) { return m_model.Row(row).view.phone == vardex::PhoneState::Offhook; },
        [this](int row, char key) { OnDial(row, key); }, this);
    auto* meter = new CMeterDelegate(this);
    m_view->setItemDelegateForColumn(kColControls, buttons);
    m_view->setItemDelegateForColumn(kColListen, listen);
    m_view->setItemDelegateForColumn(kColKeypad, keypad);
    m_view->setItemDelegateForColumn(kColSends, meter);
    m_view->setItemDelegateForColumn(kColReceives, meter);
    m_view->installEventFilter(this);

    // Every row is as tall as a button; the view never measures 240 rows' contents to know it.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 12);
    const QFontMetrics fm = fontMetrics();
    auto width = [&](const char* text, int extra) { return fm.horizontalAdvance(text) + extra; };
    const std::pair<int, int> widths[] = {
        {kColNo, width("000", 12)},
        {kColPort, width("Telephone", 16)},
        {kColState, width("Ringing (pause)", 16)},
        {kColControls, 3 * width("Say file...", 24)},
        {kColKeypad, 12 * width("#", 14)},
        {kColNumber, width("Caller number", 16)},
        {kColName, width("Caller name", 24)},
        {kColDigits, width("0000000000", 16)},
        {kColTone, width("congestion", 16)},
        {kColSends, CMeterDelegate::CellWidth(fm)},
        {kColReceives, CMeterDelegate::CellWidth(fm)},
        {kColListen, width("Listen", 28)},
    };
    // Each column can be narrowed by its header's edge; what no longer fits scrolls across.
    for (const auto& [column, w] : widths) {
        m_view->setColumnWidth(column, w);
    }
    m_view->horizontalHeader()->setStretchLastSection(false);

    m_status->setText(QStringLiteral("Lift a telephone, dial with its keypad, ring a line in."));

    // One row plays at a time: the row that starts stops the one before, and both repaint.
    connect(m_listenIn, &CListenIn::ListeningChanged, this,
            [this](int channel) { m_model.SetListening(channel, CListenIn::HasOutputDevice()); });
    connect(m_listenIn, &CListenIn::OutputDevicesChanged, this,
            [this](bool any) { ShowListenTip(any); });
    // The host's outputs are Qt Multimedia's to tell, which the window's first paint does not
    // wait for: until they are asked, after it or when a tip or a script needs them, the
    // buttons are as on a host with an output.
    ShowListenTip(true);
    m_model.SetBeforeListenTip([this] { AskOutputs(); });

    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { m_signals->SetPort(current.row()); });

    FitToCard();
    resize(SizeFor(std::clamp(m_model.rowCount(), 2, kRowsShown)));
    m_lastRefreshMs = m_refreshClock();
    m_timer = std::make_unique<CRefreshTimer>(this, kRefreshMs, [this] { Refresh(); });
}

void CBenchWindow::SetRefreshClock(std::function<int64_t()> monotonicMs) {
    m_refreshClock = std::move(monotonicMs);
    m_lastRefreshMs = m_refreshClock();
}

CBenchWindow::~CBenchWindow() = default;

QSize CBenchWindow::SizeFor(int rows) const {
    const int frame = 2 * m_view->frameWidth();
    // Room for the scroll bar that more rows than shown bring, so that it hides no column.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
    const int table = m_view->horizontalHeader()->sizeHint().height() +
                      rows * m_view->verticalHeader()->defaultSectionSize() + frame;
    const int pane = m_signals->Shown() ? CSignalPane::kPaneHeight + kMargin : 0;
    return {m_view->horizontalHeader()->length() + frame + scrollBar + 2 * kMargin,
            table + m_status->sizeHint().height() + 3 * kMargin + pane};
}

int CBenchWindow::ScrollBarHeight() const {
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
}

// Laid out by hand: a layout would give the window size hints that the offscreen platform
// warns it cannot pass on, on every run without a display.
void CBenchWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int statusHeight = m_status->sizeHint().height();
    const int w = width() - 2 * kMargin;
    const int pane = m_signals->Shown() ? CSignalPane::kPaneHeight + kMargin : 0;
    m_view->setGeometry(kMargin, kMargin, w, height() - 3 * kMargin - statusHeight - pane);
    m_signals->setGeometry(kMargin, height() - kMargin - statusHeight - pane, w, pane - kMargin);
    const int toggle = m_signals->Toggle()->sizeHint().width();
    m_status->setGeometry(kMargin, height() - kMargin - statusHeight, w - toggle - kMargin,
                          statusHeight);
    m_signals->Toggle()->setGeometry(width() - kMargin - toggle, height() - kMargin - statusHeight,
                                     toggle, statusHeight);
}

void CBenchWindow::Say(const std::string& text) {
    m_status->setText(FromBytes(text));
}

std::vector<ButtonFace> CBenchWindow::Faces(int row, int column) const {
    return column == kColListen ? m_model.ListenFaces(row) : RowButtons(m_model.Row(row).view);
}

void CBenchWindow::FitToCard() {
    const int positions = m_bench != nullptr ? m_bench->card->ChannelCount() : 0;
    if (positions != m_model.rowCount()) {
        m_model.SetRowCount(positions);
        ReadRows(0, positions - 1);
    }
}

void CBenchWindow::ReadRows(int first, int last) {
    if (m_bench == nullptr || first > last) {
        return;
    }
    const std::vector<vardex::PortView> views =
        m_bench->inspection->GetPortViews(first, last - first + 1);
    for (int r = first; r <= last && r - first < static_cast<int>(views.size()); ++r) {
        m_model.Row(r).view = views[static_cast<size_t>(r - first)];
    }
    m_model.RowsChanged(first, last);
}

// rowAt gives -1 where no row lies. Four rows in a viewport tall enough for ten give -1 at the
// bottom, so last becomes 3, the final row. With no rows the result is an empty range, which
// ReadRows skips.
std::pair<int, int> CBenchWindow::RowsInView() const {
    const int rows = m_model.rowCount();
    if (rows == 0) {
        return {0, -1};
    }
    const int first = std::max(m_view->rowAt(0), 0);
    const int last = m_view->rowAt(m_view->viewport()->height() - 1);
    return {first, last < 0 ? rows - 1 : last};
}

void CBenchWindow::Refresh() {
    if (m_bench == nullptr) {
        return;
    }
    FitToCard();
    // Every needle moves, seen or not, so that a row scrolled into view shows its true peak.
    for (int r = 0; r < m_model.rowCount(); ++r) {
        BenchRow& row = m_model.Row(r);
        const vardex::PortLevels levels = m_bench->inspection->GetPortLevels(r);
        row.sent.Feed(levels.sentDbm0, kRefreshMs);
        row.received.Feed(levels.receivedDbm0, kRefreshMs);
    }
    const auto [first, last] = RowsInView();
    ReadRows(first, last);
    // The peak hold falls by the time that passed: a busy host runs the timer late.
    const int64_t now = m_refreshClock();
    const int64_t elapsed = std::clamp<int64_t>(now - m_lastRefreshMs, 0, 60000);
    m_lastRefreshMs = now;
    m_signals->Refresh(static_cast<int>(elapsed));
}

// Scripts call this before they look at a row: visualRect is in viewport coordinates, so the row
// must be on the screen for a click to land, and their checks need the port as it is now.
void CBenchWindow::ShowRow(int row) {
    if (row < 0 || row >= m_model.rowCount()) {
        return;
    }
    m_view->scrollTo(m_model.index(row, 0));
    ReadRows(row, row);
}

void CBenchWindow::OnPress(int row, BenchButton button) {
    const BenchRow& r = m_model.Row(row);
    const std::string channel = Channel(row);
    bool done = true;
    std::string refused;
    switch (button) {
    case BenchButton::Hook:
        done = r.view.phone == vardex::PhoneState::Offhook ? m_bench->phones->PhoneHangup(row)
                                                           : m_bench->phones->PhoneOffhook(row);
        break;
    case BenchButton::Flash:
        done = m_bench->phones->PhoneFlash(row);
        refused = "Telephone " + channel + " can flash only off the hook.";
        break;
    case BenchButton::Say:
        // After this click's own handling: the file dialog runs a loop of its own.
        QTimer::singleShot(0, this, [this, row] { OnSay(row); });
        return;
    case BenchButton::RingIn:
        done = m_bench->lines->LineRing(row, r.ringNumber, r.ringName);
        refused = "Line " + channel + " rings in only when idle.";
        break;
    case BenchButton::Stop:
        done = m_bench->lines->LineStop(row);
        refused = "Line " + channel + " is neither ringing nor seized.";
        break;
    case BenchButton::Readiness:
        done = r.view.line == vardex::LineState::Unready ? m_bench->lines->LineReady(row)
                                                         : m_bench->lines->LineUnready(row);
        break;
    case BenchButton::Listen:
        OnListen(row);
        return;
    }
    if (!done) {
        Say(refused);
    }
    ReadRows(row, row); // its buttons read as the port is now
}

void CBenchWindow::ShowListenTip(bool hasOutput) {
    m_model.SetListenTip(hasOutput
                             ? QStringLiteral("Plays what the port hears on the sound output; "
                                              "one row at a time")
                             : CListenIn::NoDeviceText());
    m_model.SetListening(m_listenIn->Channel(), hasOutput);
}

void CBenchWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!m_outputsAsked) {
        QTimer::singleShot(0, this, [this] { AskOutputs(); });
    }
}

void CBenchWindow::AskOutputs() {
    if (m_outputsAsked) {
        return;
    }
    m_outputsAsked = true;
    m_listenIn->WatchOutputs();
    ShowListenTip(CListenIn::HasOutputDevice());
}

// A toggle on the playing row: with row 2 playing, a press on row 2 stops it, and a press on row 3
// asks for row 3 instead. The model is told in the ListeningChanged handler, not here.
void CBenchWindow::OnListen(int row) {
    if (m_listenIn->Channel() == row) {
        m_listenIn->Stop();
        return;
    }
    if (!m_listenIn->Listen(row)) {
        Say("The sound output does not play channel " + Channel(row) + ".");
    }
}

void CBenchWindow::OnDial(int row, char key) {
    if (!m_bench->phones->PhoneDial(row, std::string(1, key))) {
        Say("Telephone " + Channel(row) + " dials only off the hook.");
    }
}

void CBenchWindow::OnSay(int row) {
    CFileDialog dialog(true, kSayFilter, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    const std::string path = dialog.GetPathName();
    Say(m_bench->phones->PhoneSay(row, path) ? "Telephone " + Channel(row) + " says " + path + "."
                                             : "Telephone " + Channel(row) + " cannot say " + path +
                                                   ": it is no sound file the bench reads.");
}

void CBenchWindow::ClickAt(const QPoint& at) {
    QWidget* viewport = m_view->viewport();
    const QPointF local(at);
    const QPointF global(viewport->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent runs the handlers before it returns, so the delegate has dealt with the press when
    // the release is sent. A button acts on the release, a keypad key already on the press.
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

bool CBenchWindow::ClickButton(int row, const std::string& word, std::string* why) {
    ShowRow(row);
    const int column = word == "listen" ? kColListen : kColControls;
    if (column == kColListen) {
        AskOutputs(); // a script may click before the window has been drawn
    }
    const std::vector<ButtonFace> faces = Faces(row, column);
    const ButtonFace* face = FindButton(faces, word);
    if (face == nullptr) {
        std::string shown;
        for (const ButtonFace& f : faces) {
            shown += (shown.empty() ? "" : ", ") + f.caption;
        }
        *why = "row " + Channel(row) + " of the bench window has no " + word + " button" +
               (shown.empty() ? "" : " (it shows " + shown + ")");
        return false;
    }
    if (!face->enabled) {
        *why = "the " + face->caption + " button of row " + Channel(row) + " is disabled";
        return false;
    }
    const QRect cell = m_view->visualRect(m_model.index(row, column));
    const int i = static_cast<int>(face - faces.data());
    ClickAt(CButtonsDelegate::FaceRect(cell, i, static_cast<int>(faces.size())).center());
    return true;
}

bool CBenchWindow::PressKeys(int row, const std::string& keys, std::string* why) {
    ShowRow(row);
    const BenchRow& r = m_model.Row(row);
    if (r.view.kind != vardex::PortKind::Fxs) {
        *why = "row " + Channel(row) + " of the bench window has no keypad";
        return false;
    }
    // All keys are checked before the first is pressed, so "12x" dials nothing instead of 1 and 2.
    if (!IsKeypadText(keys)) {
        *why = "a keypad has the keys 0-9, * and #, not \"" + keys + "\"";
        return false;
    }
    if (r.view.phone != vardex::PhoneState::Offhook) {
        *why = "the keypad of row " + Channel(row) + " is disabled (the telephone is on the hook)";
        return false;
    }
    const QRect cell = m_view->visualRect(m_model.index(row, kColKeypad));
    for (char key : keys) {
        ClickAt(CKeypadDelegate::KeyRect(cell, KeypadIndex(key)).center());
    }
    return true;
}

bool CBenchWindow::TypeRingIn(int row, int column, const std::string& text, std::string* why) {
    ShowRow(row);
    const QModelIndex index = m_model.index(row, column);
    if (!(m_model.flags(index) & Qt::ItemIsEditable)) {
        *why = "row " + Channel(row) + " of the bench window rings no line in";
        return false;
    }
    // Through the view's editor, as a double-click and typing would.
    m_view->setCurrentIndex(index);
    m_view->edit(index);
    // indexWidget also finds an editor opened by edit. Without one the text goes to the model
    // directly and setData's answer is returned.
    QWidget* editor = m_view->indexWidget(index);
    if (editor == nullptr) {
        return m_model.setData(index, FromBytes(text), Qt::EditRole);
    }
    // Set by property name, so the editor's class need not be known. Return then makes the
    // delegate commit the text to the model and close the editor.
    editor->setProperty("text", FromBytes(text));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    return true;
}

bool CBenchWindow::eventFilter(QObject* watched, QEvent* event) {
    // The selected telephone dials from the computer's keyboard too.
    // (An edit of a line's caller ID has the keys to itself: they never reach the view.)
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // This is -1 when no cell is current, hence the row test before Row is called. Keys such
        // as Shift give an empty text and fail the length test.
        const int row = m_view->currentIndex().row();
        if (text.size() == 1 && KeypadIndex(text.at(0).toLatin1()) >= 0 && row >= 0 &&
            m_model.Row(row).view.phone == vardex::PhoneState::Offhook &&
            m_model.Row(row).view.kind == vardex::PortKind::Fxs) {
            OnDial(row, text.at(0).toLatin1());
            // Eaten, or the view would also search its rows for the digit.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

CBenchWindow* FindBenchWindow(QWidget* console) {
    return console != nullptr
               ? console->findChild<CBenchWindow*>(QString(), Qt::FindDirectChildrenOnly)
               : nullptr;
}

CBenchWindow* OpenBenchWindow(QWidget* console, const vardex::Bench* bench) {
    CBenchWindow* window = FindBenchWindow(console);
    if (window == nullptr) {
        window = new CBenchWindow(bench, console);
        if (console != nullptr) {
            PlaceBesideConsole(*window, *console);
        }
    }
    // A window shown anew comes up in front; one already open is brought there.
    if (window->isVisible()) {
        window->raise();
    }
    window->show();
    window->activateWindow();
    return window;
}

const char* BenchMenuText() {
    return "Bench...";
}
