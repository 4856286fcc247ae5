// Writes the application icon as the desktop installs it: probix-16.png, probix-32.png,
// probix-48.png and probix.svg in the folder given, all painted by the program's own icon code.
#include "app/AppIcon.h"

#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

    for (int size : {16, 32, 48}) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.scale(size / 48.0, size / 48.0);
        PaintAppIcon(painter);
        painter.end();
        const QString path = folder + QString("/probix-%1.png").arg(size);
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }

    QSvgGenerator svg;
    svg.setFileName(folder + "/probix.svg");
    svg.setSize(QSize(48, 48));
    svg.setViewBox(QRect(0, 0, 48, 48));
    svg.setTitle("Probix");
    svg.setDescription("A card edge with a telephone handset on it");
    QPainter painter;
    if (!painter.begin(&svg)) {
        std::fprintf(stderr, "cannot write %s/probix.svg\n", qPrintable(folder));
        return 1;
    }
    PaintAppIcon(painter);
    painter.end();
    return 0;
}
