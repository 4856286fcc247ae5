/*
 * Draws a push button from a picture kept in Qt's pixmap cache. The key holds caption, state, size
 * and pixel ratio but not the position, so one picture serves equal buttons in all rows; the style
 * draws only when the cache has none.
 */
#include "benchwin/ButtonFace.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionViewItem>

void DrawButtonFace(QPainter* painter, const QStyleOptionViewItem& cell, const QRect& rect,
                    const QString& text, bool enabled, bool sunken) {
    if (rect.isEmpty()) {
        return;
    }
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1;
    const QString key = QStringLiteral("probix-face:%1:%2:%3:%4x%5@%6")
                            .arg(text)
                            .arg(enabled)
                            .arg(sunken)
                            .arg(rect.width())
                            .arg(rect.height())
                            .arg(ratio);
    QPixmap face;
    if (!QPixmapCache::find(key, &face)) {
        // Made in device pixels: a 60 by 20 face at ratio 1.5 is 90 by 30, and the ratio set next
        // makes it draw at 60 by 20 again.
        face = QPixmap(rect.size() * ratio);
        face.setDevicePixelRatio(ratio);
        face.fill(Qt::transparent);
        QStyleOptionButton button;
        button.rect = QRect(QPoint(0, 0), rect.size());
        button.text = text;
        button.palette = cell.palette;
        button.fontMetrics = cell.fontMetrics;
        button.state = QStyle::State_Raised;
        if (enabled) {
            button.state |= QStyle::State_Enabled;
        } else {
            button.palette.setCurrentColorGroup(QPalette::Disabled);
        }
        if (sunken) {
            button.state |= QStyle::State_Sunken;
        }
        QPainter facePainter(&face);
        facePainter.setFont(cell.font);
        QStyle* style = cell.widget != nullptr ? cell.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, &facePainter, cell.widget);
        // The painter lets go of the pixmap before it is copied into the cache.
        facePainter.end();
        QPixmapCache::insert(key, face);
    }
    painter->drawPixmap(rect.topLeft(), face);
}
