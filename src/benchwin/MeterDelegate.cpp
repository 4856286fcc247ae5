/*
 * Draws the base cell first, then layers the meter over it: background, level bar, peak mark and
 * figures. Level and peak are read from the model on each paint, so the delegate keeps nothing
 * between paints, and a row without a level stays as the base drew it.
 */
#include "benchwin/MeterDelegate.h"

#include "benchwin/BenchModel.h"

#include <QPainter>

namespace {

constexpr int kMargin = 3;

QColor LevelColour(double dbm0) {
    // Above -3 dBm0 a telephone line distorts; the last part of the scale says so.
    return dbm0 > -3.0 ? QColor(210, 60, 40) : QColor(60, 160, 70);
}

} // namespace

void CMeterDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    QStyleOptionViewItem plain = option;
    plain.text.clear();
    QStyledItemDelegate::paint(painter, plain, index);
    const QVariant level = index.data(CBenchModel::kLevelRole);
    if (!level.isValid()) {
        return;
    }
    const QRect bar = option.rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const double needle = level.toDouble();
    const double peak = index.data(CBenchModel::kPeakRole).toDouble();
    painter->save();
    painter->fillRect(bar, option.palette.base().color().darker(108));
    // Adding 0.5 rounds to the nearest pixel: -28.5 dBm0 is half the scale, so a bar 101 pixels
    // wide fills 51.
    const int filled = static_cast<int>(MeterFraction(needle) * bar.width() + 0.5);
    painter->fillRect(QRect(bar.left(), bar.top(), filled, bar.height()), LevelColour(needle));
    // Scaled by width - 1 so that a peak at the top lands on the bar's last pixel, not one past
    // it.
    const int peakX = bar.left() + static_cast<int>(MeterFraction(peak) * (bar.width() - 1) + 0.5);
    if (peak > kMeterFloorDbm0) {
        painter->fillRect(QRect(peakX - 1, bar.top(), 2, bar.height()),
                          LevelColour(peak).darker(150));
    }
    // The figures go last so that neither bar nor mark covers them.
    painter->setPen(option.palette.text().color());
    painter->drawText(bar, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize CMeterDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.fontMetrics.horizontalAdvance(QStringLiteral("-00.0 dBm0")) + 40,
            option.fontMetrics.height() + 8};
}
