#pragma once
#include <QImage>
#include <QRect>
#include <QRgb>
#include <algorithm>
#include <cstdint>

#include "model/Point.h"
#include "picture/PixelRuns.h"

namespace cse {

struct Stamp;

// The pixels of an RGB32 image, written straight into its rows: pixels and runs clipped to
// the part of the image being drawn (`within`, the whole image unless given), recorded
// stamps, and sides that run along an axis, each exactly as the painter would draw it. The
// rules for sides hold only for shapes within the painter's trim box (inTrimBox), which is
// the whole image's, whatever part is drawn; whatever lies beyond it is the painter's to draw.
class ImagePixels {
  public:
    // `line` is the width of a line in the image's pixels: 1 on a plain screen.
    ImagePixels(QImage& image, int line) : ImagePixels(image, line, image.rect()) {}
    ImagePixels(QImage& image, int line, const QRect& within)
        : line(line), width(image.width()), height(image.height()),
          bits(reinterpret_cast<QRgb*>(image.bits())), stride(image.bytesPerLine() / 4),
          left(std::max(within.left(), 0)), top(std::max(within.top(), 0)),
          right(std::min(within.right(), width - 1)),
          bottom(std::min(within.bottom(), height - 1)) {}

    // Inline, as the runs below: a repaint calls them for every run it writes.
    QRgb* rowPixels(int y) { return bits + static_cast<qsizetype>(y) * stride; }

    // Pixels x0 to x1 of row y, whatever of them lies in the part drawn.
    void fill(int64_t x0, int64_t x1, int64_t y, QRgb colour) {
        if (y < top || y > bottom) return;
        x0 = std::max<int64_t>(x0, left);
        x1 = std::min<int64_t>(x1, right);
        if (x0 <= x1) fillPixels(rowPixels(static_cast<int>(y)) + x0, x1 - x0 + 1, colour);
    }
    void put(int64_t x, int64_t y, QRgb colour) {
        if (x >= left && x <= right && y >= top && y <= bottom)
            rowPixels(static_cast<int>(y))[x] = colour;
    }
    // The part drawn, all in `colour`.
    void fillPart(QRgb colour) {
        for (int y = top; y <= bottom; ++y)
            fill(left, right, y, colour);
    }
    // The frame: black bands a line wide along the image's four edges.
    void frame();
    // Whether the part drawn holds any pixel within `reach` of the box of `corners`.
    bool reaches(const Point (&corners)[4], int64_t reach) const;

    // The painter first trims lines to the image grown by one pixel left and above and two
    // right and below (grown by a line more for wide lines).
    bool inTrimBox(Point p) const;
    // Copies a stamp's runs with its origin at `at`, whatever of them lies in the part drawn.
    void stamp(const Stamp& stamp, Point at);
    // The body of an upright element with opposite corners at a and b, within the trim box:
    // its rim `line` rows and columns from the corners' pixels on, inward at the top and left
    // and outward at the bottom and right, and its fill (none for a wireframe) inside.
    void uprightBody(Point a, Point b, QRgb rim, const QRgb* fillColour);
    // Draws a side that runs along an axis within the trim box, its dotted gaps in
    // `fillColour`; false for any other.
    bool uprightSide(Point a, Point b, bool dotted, QRgb fillColour);
    // A wide side that runs along an axis within the trim box; false for any other. It
    // covers the squares of both ends and the band between; dotted, its pixels are black
    // `line` at a time from the outer edge of a's square, and the gaps `fillColour`.
    bool uprightWideSide(Point a, Point b, bool dotted, QRgb fillColour);

    const int line;
    // The whole image's size.
    const int width, height;
    QRgb* const bits;
    const qsizetype stride;
    // The part drawn, its edges included: nothing outside it is written.
    const int left, top, right, bottom;
};

} // namespace cse
