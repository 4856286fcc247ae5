// Draws a push button's face as the style does, from a cache: a 240-row window repaints the
// same few faces (captions, keys) on every refresh, and the style's drawing is the cost.
#pragma once

#include <QRect>
#include <QString>

class QPainter;
class QStyleOptionViewItem;

void DrawButtonFace(QPainter* painter, const QStyleOptionViewItem& cell, const QRect& rect,
                    const QString& text, bool enabled, bool sunken);
