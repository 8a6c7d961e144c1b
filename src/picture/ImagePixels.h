#pragma once
#include <QImage>
#include <QRgb>
#include <algorithm>
#include <cstdint>

#include "model/Point.h"
#include "picture/PixelRuns.h"

namespace cse {

struct Stamp;

// The pixels of an RGB32 image, written straight into its rows: pixels and runs clipped to
// the image, recorded stamps, and sides that run along an axis, each exactly as the painter
// would draw it. The rules for sides hold only for shapes within the painter's trim box
// (inTrimBox); whatever lies beyond it is the painter's to draw.
class ImagePixels {
  public:
    // `line` is the width of a line in the image's pixels: 1 on a plain screen.
    ImagePixels(QImage& image, int line)
        : line(line), width(image.width()), height(image.height()),
          bits(reinterpret_cast<QRgb*>(image.bits())), stride(image.bytesPerLine() / 4) {}

    // Inline, as the runs below: a repaint calls them for every run it writes.
    QRgb* rowPixels(int y) { return bits + static_cast<qsizetype>(y) * stride; }

    // Pixels x0 to x1 of row y, whatever of them lies on the image.
    void fill(int64_t x0, int64_t x1, int64_t y, QRgb colour) {
        if (y < 0 || y >= height) return;
        x0 = std::max<int64_t>(x0, 0);
        x1 = std::min<int64_t>(x1, width - 1);
        if (x0 <= x1) fillPixels(rowPixels(y) + x0, x1 - x0 + 1, colour);
    }
    void put(int64_t x, int64_t y, QRgb colour) {
        if (x >= 0 && x < width && y >= 0 && y < height) rowPixels(y)[x] = colour;
    }

    // The painter first trims lines to the image grown by one pixel left and above and two
    // right and below (grown by a line more for wide lines).
    bool inTrimBox(Point p) const;
    // Copies a stamp's runs with its origin at `at`, whatever of them lies on the image.
    void stamp(const Stamp& stamp, Point at);
    // Draws a side that runs along an axis within the trim box, its dotted gaps in
    // `fillColour`; false for any other.
    bool uprightSide(Point a, Point b, bool dotted, QRgb fillColour);
    // A wide side that runs along an axis within the trim box; false for any other. It
    // covers the squares of both ends and the band between; dotted, its pixels are black
    // `line` at a time from the outer edge of a's square, and the gaps `fillColour`.
    bool uprightWideSide(Point a, Point b, bool dotted, QRgb fillColour);

    const int line;
    const int width, height;
    QRgb* const bits;
    const qsizetype stride;
};

} // namespace cse
