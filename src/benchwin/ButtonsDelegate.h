// Paints a cell's buttons and turns a click on one into its press. Painted, not widgets: a
// 240-row card would otherwise carry a thousand buttons and scroll slowly.
#pragma once

#include "benchwin/core/RowTexts.h"

#include <QStyledItemDelegate>

#include <functional>
#include <vector>

class CButtonsDelegate : public QStyledItemDelegate {
public:
    using Faces = std::function<std::vector<ButtonFace>(int row)>;
    using Press = std::function<void(int row, BenchButton button)>;
    // tip: the tool tip of a disabled face, "" for none.
    CButtonsDelegate(Faces faces, Press press, QObject* parent);

    // Where face i of n sits in a cell.
    static QRect FaceRect(const QRect& cell, int i, int n);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    Faces m_faces;
    Press m_press;
    int m_pressedRow = -1; // the face the mouse went down on, drawn sunken until it comes up
    int m_pressedFace = -1;
};
