/*
 * Draws a row's buttons inside one table cell and works them with the mouse, with no widget behind
 * them. The faces are asked for by row on each paint, size hint and left-button event, so nothing
 * about them is kept here. Painting and hit testing share one geometry, FaceRect, so a click lands
 * on what was drawn. Between press and release the only state is the row and face that went down;
 * paint reads it to draw that face sunken.
 */
#include "benchwin/ButtonsDelegate.h"

#include "benchwin/ButtonFace.h"
#include "winui/Bytes.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kMargin = 2;

// Gives the face under a point, or -1 in the margins between faces, in the leftover pixels at the
// right or when the row has no faces.
int FaceAt(const QRect& cell, int n, const QPoint& at) {
    for (int i = 0; i < n; ++i) {
        if (CButtonsDelegate::FaceRect(cell, i, n).contains(at)) {
            return i;
        }
    }
    return -1;
}

} // namespace

CButtonsDelegate::CButtonsDelegate(Faces faces, Press press, QObject* parent)
    : QStyledItemDelegate(parent), m_faces(std::move(faces)), m_press(std::move(press)) {}

QRect CButtonsDelegate::FaceRect(const QRect& cell, int i, int n) {
    if (n <= 0) {
        return {};
    }
    // Whole pixels only, so the remainder stays blank at the right: 100 pixels for 3 faces give 33
    // each, and face 1 starts at 35 and is 29 wide.
    const int width = cell.width() / n;
    return QRect(cell.left() + i * width + kMargin, cell.top() + kMargin, width - 2 * kMargin,
                 cell.height() - 2 * kMargin);
}

void CButtonsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // The base draws the cell's background and selection first; the faces go on top.
    QStyledItemDelegate::paint(painter, option, index);
    const std::vector<ButtonFace> faces = m_faces(index.row());
    const int n = static_cast<int>(faces.size());
    for (int i = 0; i < n; ++i) {
        const ButtonFace& face = faces[static_cast<size_t>(i)];
        DrawButtonFace(painter, option, FaceRect(option.rect, i, n), FromBytes(face.caption),
                       face.enabled, index.row() == m_pressedRow && i == m_pressedFace);
    }
}

QSize CButtonsDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const std::vector<ButtonFace> faces = m_faces(index.row());
    int widest = 0;
    for (const ButtonFace& face : faces) {
        widest = std::max(widest, option.fontMetrics.horizontalAdvance(FromBytes(face.caption)));
    }
    // All faces take the widest caption's width, as FaceRect splits the cell evenly. A row without
    // faces still asks for the room of one.
    const int n = std::max(static_cast<int>(faces.size()), 1);
    return {n * (widest + 16 + 2 * kMargin), option.fontMetrics.height() + 8 + 2 * kMargin};
}

bool CButtonsDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick) {
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
        return false;
    }
    const std::vector<ButtonFace> faces = m_faces(index.row());
    const int face =
        FaceAt(option.rect, static_cast<int>(faces.size()), mouse->position().toPoint());
    const bool enabled = face >= 0 && faces[static_cast<size_t>(face)].enabled;
    // Qt delivers the second press of a quick pair as a double click, so it has to count as a
    // press or every other fast click would be lost.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        // A press on a margin or a disabled face clears the state, so no later release can match
        // it.
        m_pressedRow = enabled ? index.row() : -1;
        m_pressedFace = enabled ? face : -1;
        return enabled;
    }
    // A press counts where the mouse comes up over the face it went down on, as a button's.
    const bool clicked = enabled && index.row() == m_pressedRow && face == m_pressedFace;
    // Cleared before the callback runs, so that a repaint it causes draws the face raised again.
    m_pressedRow = -1;
    m_pressedFace = -1;
    if (clicked) {
        m_press(index.row(), faces[static_cast<size_t>(face)].button);
    }
    return clicked;
}
