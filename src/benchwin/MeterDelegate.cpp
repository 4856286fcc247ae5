#include "benchwin/MeterDelegate.h"

#include "benchwin/BenchModel.h"
#include "benchwin/core/MeterLayout.h"

#include <QPainter>

namespace {

QColor LevelColour(double dbm0) {
    // Above -3 dBm0 a telephone line distorts; the last part of the scale says so.
    return dbm0 > -3.0 ? QColor(210, 60, 40) : QColor(60, 160, 70);
}

QRect ToRect(const Box& b) {
    return {b.x, b.y, b.width, b.height};
}

int FiguresWidth(const QFontMetrics& fm) {
    return fm.horizontalAdvance(QStringLiteral("-00.0 dBm0"));
}

} // namespace

void CMeterDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const QVariant level = index.data(CBenchModel::kLevelRole);
    if (!level.isValid()) {
        return;
    }
    const QRect& r = option.rect;
    const double needle = level.toDouble();
    const double peak = index.data(CBenchModel::kPeakRole).toDouble();
    const MeterParts parts = LayOutMeter({r.x(), r.y(), r.width(), r.height()},
                                         FiguresWidth(option.fontMetrics), needle, peak);
    painter->save();
    painter->fillRect(ToRect(parts.bar), option.palette.base().color().darker(108));
    painter->fillRect(ToRect(parts.filled), LevelColour(needle));
    if (!parts.peak.Empty()) {
        painter->fillRect(ToRect(parts.peak), LevelColour(peak).darker(150));
    }
    // Right-aligned, so that the decimal points of the column's readings line up.
    painter->setPen(option.palette.text().color());
    painter->drawText(ToRect(parts.figures), Qt::AlignRight | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

// The figures are painted beside the bar, not where the item's own text would go.
void CMeterDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text.clear();
}

QSize CMeterDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {CellWidth(option.fontMetrics), option.fontMetrics.height() + 8};
}

int CMeterDelegate::CellWidth(const QFontMetrics& fm) {
    // A bar as long as the figures: a dB step of the scale is a pixel or more.
    return MeterCellWidth(FiguresWidth(fm), FiguresWidth(fm));
}
