#include "benchwin/WindowPlace.h"

#include "benchwin/BenchWindow.h"
#include "benchwin/core/BenchPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int kGap = 8;

Box ToBox(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

// The frames the window manager draws, taken as at least a title bar and a border of the usual
// size: until the manager has told the console's, so that neither frame is put off the
// screen's edge by a title bar nobody counted; and for the bench's, which can be thicker than
// the console's (a resizable window may have a grip at its bottom edge).
QMargins FrameMargins(const QWidget& console) {
    const QRect frame = console.frameGeometry();
    const QRect inner = console.geometry();
    const int title = 2 * console.fontMetrics().height();
    const int edge = title / 4;
    return {std::max(inner.left() - frame.left(), edge), std::max(inner.top() - frame.top(), title),
            std::max(frame.right() - inner.right(), edge),
            std::max(frame.bottom() - inner.bottom(), edge)};
}

} // namespace

void PlaceBesideConsole(CBenchWindow& window, QWidget& console) {
    const QSize full = window.size(); // as made: every column and the rows it shows
    QScreen* screen = console.screen();
    // Offscreen there is no desktop to fit: the window keeps the size that shows it all, for
    // its screenshot and for the scripts that click it.
    if (screen == nullptr || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        window.move(console.frameGeometry().topRight() + QPoint(kGap, 0));
        return;
    }
    const QMargins m = FrameMargins(console);
    const int frameWidth = m.left() + m.right();
    const int frameHeight = m.top() + m.bottom();
    BenchPlacementInput in;
    in.screen = ToBox(screen->availableGeometry());
    // A window's position is its frame's, whether the manager has told the frame yet or not.
    in.console = ToBox(QRect(console.frameGeometry().topLeft(), console.size().grownBy(m)));
    in.width = full.width() + frameWidth;
    in.height = full.height() + frameHeight;
    in.minHeight = window.SizeFor(2).height() + frameHeight;
    in.gap = kGap;
    if (in.width > in.screen.width) {
        in.height += window.ScrollBarHeight(); // the columns that do not fit scroll across
        in.minHeight += window.ScrollBarHeight();
    }
    const BenchPlacement p = PlaceBench(in);
    if (!(p.console == in.console)) {
        // By its frame, which the window manager then hangs from that point, known yet or not.
        const QPoint to(p.console.x, p.console.y);
        if (QWindow* handle = console.windowHandle()) {
            handle->setFramePosition(to);
        } else {
            console.move(to);
        }
    }
    // A window not yet shown is placed by its frame too.
    window.resize(p.bench.width - frameWidth, p.bench.height - frameHeight);
    window.move(p.bench.x, p.bench.y);
}
