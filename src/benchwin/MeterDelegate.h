// Paints a level meter: the level in figures, then the needle's bar from the meter's floor
// with its held peak as a mark, side by side (core/MeterLayout.h).
#pragma once

#include <QStyledItemDelegate>

class CMeterDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The width of a meter's column at that font.
    static int CellWidth(const QFontMetrics& fm);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
