#include "benchwin/WindowPlace.h"

#include "benchwin/BenchWindow.h"
#include "benchwin/core/BenchPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int kGap = 8;

Box ToBox(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

// The console's frame as the window manager draws it; until the manager has told it, a title
// bar and a thin border of the usual size, so that the bench's own frame is not put off the
// screen's bottom or right edge by a title bar nobody counted. Either way a window's position
// is its frame's: the manager hangs the frame from the point asked for.
QMargins FrameMargins(const QWidget& console) {
    const QRect frame = console.frameGeometry();
    const QRect inner = console.geometry();
    const QMargins known(inner.left() - frame.left(), inner.top() - frame.top(),
                         frame.right() - inner.right(), frame.bottom() - inner.bottom());
    if (!known.isNull()) {
        return known;
    }
    const int title = 2 * console.fontMetrics().height();
    const int edge = title / 8;
    return {edge, title, edge, edge};
}

} // namespace

void PlaceBesideConsole(CBenchWindow& window, QWidget& console) {
    const int rows = std::clamp(window.Model().rowCount(), 2, CBenchWindow::kRowsShown);
    const QSize full = window.SizeFor(rows);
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
        console.move(console.pos() +
                     QPoint(p.console.x - in.console.x, p.console.y - in.console.y));
    }
    window.resize(p.bench.width - frameWidth, p.bench.height - frameHeight);
    window.move(p.bench.x, p.bench.y);
}
