// What the browser test reads of a screenshot: how much of it is drawn at all, and how much of
// its upper part is the red of a failed case's marks.
//   png_stats FILE  ->  "size W H inked N red_top N"
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: png_stats FILE\n");
        return 2;
    }
    const QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "png_stats: cannot read %s\n", argv[1]);
        return 2;
    }
    long inked = 0;
    long redTop = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int r = qRed(p);
            const int g = qGreen(p);
            const int b = qBlue(p);
            inked += r + g + b < 3 * 235 ? 1 : 0;
            // The failed mark's #c22, give or take the browser's blending.
            const bool red = r > 170 && g < 80 && b < 80;
            redTop += red && y < image.height() * 2 / 5 ? 1 : 0;
        }
    }
    std::printf("size %d %d inked %ld red_top %ld\n", image.width(), image.height(), inked, redTop);
    return 0;
}
