/*
 * Draws the keys of a telephone in one cell and dials on the press, without waiting for the
 * release. Painting and hit testing both measure from Strip, the cell less its margin, so that a
 * click finds the key drawn under it. The callbacks decide per row whether there is a keypad and
 * whether it dials.
 */
#include "benchwin/KeypadDelegate.h"

#include "benchwin/ButtonFace.h"
#include "benchwin/core/Keypad.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kMargin = 2;

QRect Strip(const QRect& cell) {
    return cell.adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

} // namespace

CKeypadDelegate::CKeypadDelegate(Shown shown, Enabled enabled, Dial dial, QObject* parent)
    : QStyledItemDelegate(parent), m_shown(std::move(shown)), m_enabled(std::move(enabled)),
      m_dial(std::move(dial)) {}

QRect CKeypadDelegate::KeyRect(const QRect& cell, int i) {
    const QRect strip = Strip(cell);
    return QRect(strip.left() + KeypadKeyLeft(i, strip.width()), strip.top(),
                 KeypadKeyWidth(strip.width()), strip.height());
}

void CKeypadDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // The base class draws background and selection first; a row without a keypad stops there.
    QStyledItemDelegate::paint(painter, option, index);
    if (!m_shown(index.row())) {
        return;
    }
    const bool enabled = m_enabled(index.row());
    for (int i = 0; i < kKeypadKeyCount; ++i) {
        // Painted one pixel narrower than KeyRect, so that neighbouring keys keep apart.
        DrawButtonFace(painter, option, KeyRect(option.rect, i).adjusted(0, 0, -1, 0),
                       QString(QChar::fromLatin1(kKeypadKeys[i])), enabled, false);
    }
}

QSize CKeypadDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const int key = option.fontMetrics.horizontalAdvance(QLatin1Char('#')) + 12;
    return {kKeypadKeyCount * key + 2 * kMargin, option.fontMetrics.height() + 8 + 2 * kMargin};
}

bool CKeypadDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    const auto type = event->type();
    // Two quick clicks are two keys: the second comes as a double click.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) {
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !m_shown(index.row())) {
        return false;
    }
    const QRect strip = Strip(option.rect);
    // Only x is looked at, so a click in the margin above or below a key counts as that key. A
    // result of 0 means no key was hit.
    const char key = KeypadKeyAt(mouse->position().toPoint().x() - strip.left(), strip.width());
    if (key == 0 || !m_enabled(index.row())) {
        return false;
    }
    // A key sounds while it is held on a real telephone; the bench dials one digit per press.
    m_dial(index.row(), key);
    return true;
}
