/*
 * Draws one design in 48-unit coordinates and turns it into bitmaps of 16, 32 and 48 px.
 * LoadAppIcon asks DrawIcon for each size, which scales a painter and lets PaintAppIcon draw on
 * it.
 */
#include "app/AppIcon.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

void PaintAppIcon(QPainter& p) {
    // Paired with the restore at the end, so the caller's pen, brush and hints survive.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A card edge with a telephone handset on it: readable at 16 px, where detail disappears.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x4e, 0x79));
    p.drawRoundedRect(QRectF(2, 2, 44, 44), 8, 8);

    // Gold contacts along the bottom, as on a card's edge connector.
    p.setBrush(QColor(0xe8, 0xb9, 0x3c));
    // Steps of 6.5 put the last contact at x = 35 to 39, inside the card's right edge at 46.
    for (int i = 0; i < 5; ++i) {
        p.drawRect(QRectF(9 + i * 6.5, 38, 4, 6));
    }

    QPainterPath handset;
    handset.moveTo(11, 14);
    handset.cubicTo(11, 9, 16, 8, 19, 10);
    handset.lineTo(21, 15);
    handset.cubicTo(19, 17, 18, 18, 19, 21);
    handset.lineTo(27, 29);
    handset.cubicTo(30, 30, 31, 29, 33, 27);
    handset.lineTo(38, 29);
    handset.cubicTo(40, 32, 39, 37, 34, 37);
    handset.cubicTo(22, 37, 11, 26, 11, 14);
    handset.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(handset);

    p.setBrush(QColor(0x4c, 0xd9, 0x64));
    p.drawEllipse(QPointF(36, 12), 4, 4);
    p.restore();
}

namespace {

QImage DrawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(size / 48.0, size / 48.0);
    PaintAppIcon(p);
    // Painting must end before the image is handed back.
    p.end();
    return image;
}

} // namespace

CIcon LoadAppIcon() {
    CIcon icon;
    for (int size : {16, 32, 48}) {
        const QImage image = DrawIcon(size);
        std::vector<uint32_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
        for (int y = 0; y < size; ++y) {
            // Rows are packed without gaps: at 16 px, row 2 starts at element 32.
            const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
            std::copy(row, row + size, pixels.begin() + static_cast<ptrdiff_t>(y) * size);
        }
        icon.images.push_back(std::move(pixels));
        icon.sizes.push_back(size);
    }
    return icon;
}
