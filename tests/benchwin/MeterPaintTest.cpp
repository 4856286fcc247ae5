// A meter as the bench window paints it: its figures and its peak mark never cross, at any
// needle and peak, as the pixels each of them changes show.
#include "benchwin/BenchModel.h"
#include "benchwin/MeterDelegate.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

class MeterPaint : public testing::Test {
protected:
    MeterPaint() : m_model(1, 1) {}

    // The cell as painted with the needle and peak given, with its figures or without.
    QImage Paint(double needle, double peak, bool figures) {
        const QModelIndex index = m_model.index(0, 0);
        m_model.setData(index, figures ? QString::fromStdString(MeterText(needle)) : QString(),
                        Qt::DisplayRole);
        m_model.setData(index, needle, CBenchModel::kLevelRole);
        m_model.setData(index, peak, CBenchModel::kPeakRole);
        QStyleOptionViewItem option;
        option.initFrom(&m_host);
        option.state |= QStyle::State_Enabled;
        option.rect = QRect(QPoint(0, 0), m_delegate.sizeHint(option, index));
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        m_delegate.paint(&painter, option, index);
        return image;
    }

    // The columns where two paintings of the cell differ.
    static std::set<int> Differing(const QImage& a, const QImage& b) {
        std::set<int> columns;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    columns.insert(x);
                }
            }
        }
        return columns;
    }

    QWidget m_host;
    QStandardItemModel m_model;
    CMeterDelegate m_delegate;
};

TEST_F(MeterPaint, FiguresNeverCrossThePeakMark) {
    for (int peak = -59; peak <= 3; ++peak) {
        const double needle = std::max(peak - 6.0, kMeterFloorDbm0);
        const std::set<int> ink =
            Differing(Paint(needle, kMeterFloorDbm0, true), Paint(needle, kMeterFloorDbm0, false));
        const std::set<int> mark =
            Differing(Paint(needle, peak, false), Paint(needle, kMeterFloorDbm0, false));
        ASSERT_FALSE(ink.empty());
        ASSERT_FALSE(mark.empty()) << peak; // the mark shows at every level above the floor
        for (int x : mark) {
            EXPECT_TRUE(x < *ink.begin() || x > *ink.rbegin())
                << "peak " << peak << " dBm0: its mark at x = " << x << " crosses the figures "
                << MeterText(needle) << " at x = " << *ink.begin() << " to " << *ink.rbegin();
        }
    }
}

} // namespace
