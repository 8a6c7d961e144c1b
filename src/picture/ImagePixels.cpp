/*
 * Writes the frame, bodies, sides and recorded stamps as runs of pixels in the image's rows, cut
 * to the part drawn. The canvas in Picture.cpp calls these methods in painting order, so later
 * writes cover earlier ones. The two side methods test their ends with inTrimBox and answer false
 * before touching a pixel, which sends the side to the painter; true means it is dealt with, even
 * if none of it was in the part drawn. uprightBody makes no such test and relies on its caller for
 * it.
 */
#include "picture/ImagePixels.h"

#include "picture/PictureCache.h"

#include <cstdint>

namespace cse {

using namespace PictureSteps;

bool ImagePixels::inTrimBox(Point p) const {
    // With a width of 100, x may run from -1 to 101 for a line of 1, and from -3 to 103 for a line
    // of 2.
    const int grow = line > 1 ? line : 0;
    return p.x >= -1 - grow && p.x <= width + 1 + grow && p.y >= -1 - grow &&
           p.y <= height + 1 + grow;
}

void ImagePixels::frame() {
    for (int y = top; y <= bottom; ++y) {
        // With a height of 100 and a line of 2, rows 0, 1, 98 and 99 are black all across; the
        // rows between get only their two ends.
        if (y < line || y >= height - line) {
            fill(0, width - 1, y, kBlack);
        } else {
            fill(0, line - 1, y, kBlack);
            fill(int64_t{width} - line, width - 1, y, kBlack);
        }
    }
}

bool ImagePixels::reaches(const Point (&corners)[4], int64_t reach) const {
    // 64 bits keep a corner near the int32_t limits from overflowing when the reach is added. The
    // extremes start inverted so that the first corner sets them all.
    int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
    for (const Point& p : corners) {
        x0 = std::min<int64_t>(x0, p.x);
        x1 = std::max<int64_t>(x1, p.x);
        y0 = std::min<int64_t>(y0, p.y);
        y1 = std::max<int64_t>(y1, p.y);
    }
    return x1 + reach >= left && x0 - reach <= right && y1 + reach >= top && y0 - reach <= bottom;
}

void ImagePixels::stamp(const Stamp& stamp, Point at) {
    const int64_t x = at.x, y = at.y;
    // The stamp's own bounds decide once for all its runs, so a stamp wholly inside skips the
    // clipping of each run.
    const bool whole = x + stamp.left >= left && x + stamp.right <= right && y + stamp.top >= top &&
                       y + stamp.bottom <= bottom;
    if (whole) {
        QRgb* const origin = rowPixels(static_cast<int>(y)) + x;
        const QRgb* const colours = stamp.colours.data();
        for (const auto& run : stamp.runs)
            copyPixels(origin + run.dy * stride + run.dx, colours + run.first, run.length);
        return;
    }
    for (const auto& run : stamp.runs) {
        const QRgb* colours = stamp.colours.data() + run.first;
        int64_t from = x + run.dx, to = from + run.length;
        const int64_t row = y + run.dy;
        if (row < top || row > bottom) continue;
        // The colours skip what is cut off at the left, so this must come before `from` is moved.
        // With left 0, a run of 10 from x = -3 skips 3 colours and writes pixels 0 to 6.
        colours += std::max<int64_t>(0, left - from);
        from = std::max<int64_t>(from, left);
        to = std::min<int64_t>(to, int64_t{right} + 1);
        if (from >= to) continue;
        copyPixels(rowPixels(static_cast<int>(row)) + from, colours, to - from);
    }
}

void ImagePixels::uprightBody(Point a, Point b, QRgb rim, const QRgb* fillColour) {
    // These locals hide the members of the same names; the edges of the part drawn are reached
    // through `this`.
    const int64_t left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const int64_t top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    const int64_t last = bottom + line - 1;
    // Rows wholly in the part drawn are written without clipping each piece.
    const bool across = left >= this->left && right + line - 1 <= this->right;
    for (int64_t y = std::max<int64_t>(top, this->top); y <= std::min<int64_t>(last, this->bottom);
         ++y) {
        if (across) {
            QRgb* row = rowPixels(static_cast<int>(y)) + left;
            const qsizetype span = right - left;
            // For corners (10, 10) and (20, 15) and a line of 2, rows 10, 11, 15 and 16 are all
            // rim, from column 10 to 21. Rows 12 to 14 have rim at 10, 11, 20 and 21 and fill from
            // 12 to 19.
            if (y < top + line || y >= bottom) {
                fillPixels(row, span + line, rim);
            } else if (line == 1) {
                row[0] = rim;
                if (fillColour) fillPixels(row + 1, span - 1, *fillColour);
                row[span] = rim;
            } else {
                fillPixels(row, line, rim);
                if (fillColour) fillPixels(row + line, span - line, *fillColour);
                fillPixels(row + span, line, rim);
            }
            continue;
        }
        if (y < top + line || y >= bottom) {
            fill(left, right + line - 1, y, rim);
            continue;
        }
        fill(left, left + line - 1, y, rim);
        if (fillColour) fill(left + line, right - 1, y, *fillColour);
        fill(right, right + line - 1, y, rim);
    }
}

bool ImagePixels::uprightSide(Point a, Point b, bool dotted, QRgb fillColour) {
    if ((a.x != b.x && a.y != b.y) || !inTrimBox(a) || !inTrimBox(b)) return false;
    if (a.x == b.x && a.y == b.y) {
        put(a.x, a.y, kBlack);
        return true;
    }
    const QRgb gap = dotted ? fillColour : kBlack;
    const bool down = a.x == b.x;
    const int from = down ? a.y : a.x, to = down ? b.y : b.x;
    const int across = down ? a.x : a.y;
    // Outside the part drawn there is nothing to write, but the side still counts as handled.
    if (across < (down ? left : top) || across > (down ? right : bottom)) return true;
    // From `from` up to `to` or down to it, `to` left out; the first dot is at `from`.
    const int low = std::max(from < to ? from : to + 1, down ? top : left);
    const int high = std::min(from < to ? to - 1 : from, down ? bottom : right);
    if (low > high) return true;
    QRgb* pixel = down ? rowPixels(low) + across : rowPixels(across) + low;
    if (!down && !dotted) {
        fillPixels(pixel, high - low + 1, kBlack);
        return true;
    }
    const qsizetype next = down ? stride : 1;
    // Parity counted from a's pixel keeps the dots in step however the side is clipped or
    // directed. From 5 to 1, low is 2 and three pixels from the start, so 2 is a gap, 3 black, 4 a
    // gap and 5 black.
    const bool gapFirst = (low - from) & 1;
    const QRgb first = gapFirst ? gap : kBlack, second = gapFirst ? kBlack : gap;
    int i = low;
    for (; i < high; i += 2, pixel += 2 * next) {
        pixel[0] = first;
        pixel[next] = second;
    }
    // An odd number of pixels leaves one over after the pairs.
    if (i == high) *pixel = first;
    return true;
}

bool ImagePixels::uprightWideSide(Point a, Point b, bool dotted, QRgb fillColour) {
    if ((a.x != b.x && a.y != b.y) || !inTrimBox(a) || !inTrimBox(b)) return false;
    const bool down = a.x == b.x && a.y != b.y;
    const int64_t from = down ? a.y : a.x, to = down ? b.y : b.x;
    const int64_t across = down ? a.x : a.y;
    // Unlike uprightSide, b's end is covered too, since each end is a whole square reaching `line`
    // - 1 pixels beyond its point.
    const int64_t low = std::min(from, to), high = std::max(from, to) + line - 1;
    // Where the pattern starts: the outer edge of a's square, counted toward b.
    const int64_t start = from <= to ? from : from + line - 1;
    const int64_t step = from <= to ? 1 : -1;
    // The part drawn, along the side and across it.
    const int alongFirst = down ? top : left, alongLast = down ? bottom : right;
    const int acrossFirst = down ? left : top, acrossLast = down ? right : bottom;
    for (int64_t k = std::max<int64_t>(across, acrossFirst);
         k <= std::min<int64_t>(across + line - 1, acrossLast); ++k) {
        const int64_t i0 = std::max<int64_t>(low, alongFirst),
                      i1 = std::min<int64_t>(high, alongLast);
        // A side of no length is one solid square, dotted or not.
        if (!dotted || a == b) {
            if (down)
                for (int64_t i = i0; i <= i1; ++i)
                    rowPixels(static_cast<int>(i))[k] = kBlack;
            else if (i0 <= i1)
                fillPixels(rowPixels(static_cast<int>(k)) + i0, i1 - i0 + 1, kBlack);
            continue;
        }
        for (int64_t i = i0; i <= i1; ++i) {
            // The distance from `start` is never negative, so the division groups pixels evenly.
            // With a line of 2, from 10 to 4, start is 11: pixels 11 and 10 are black, 9 and 8
            // gap, 7 and 6 black, 5 and 4 gap.
            const QRgb colour = ((i - start) * step / line) % 2 == 0 ? kBlack : fillColour;
            if (down)
                rowPixels(static_cast<int>(i))[k] = colour;
            else
                rowPixels(static_cast<int>(k))[i] = colour;
        }
    }
    return true;
}

} // namespace cse
