// Paints a level meter: the needle's bar from the meter's floor, its held peak as a mark, and
// the level in figures.
#pragma once

#include <QStyledItemDelegate>

class CMeterDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
