#include "picture/ImagePixels.h"

#include "picture/PictureCache.h"

namespace cse {

using namespace PictureSteps;

bool ImagePixels::inTrimBox(Point p) const {
    const int grow = line > 1 ? line : 0;
    return p.x >= -1 - grow && p.x <= width + 1 + grow && p.y >= -1 - grow &&
           p.y <= height + 1 + grow;
}

void ImagePixels::stamp(const Stamp& stamp, Point at) {
    const int64_t x = at.x, y = at.y;
    const bool whole = x + stamp.left >= 0 && x + stamp.right < width && y + stamp.top >= 0 &&
                       y + stamp.bottom < height;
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
        if (row < 0 || row >= height) continue;
        colours += std::max<int64_t>(0, -from);
        from = std::max<int64_t>(from, 0);
        to = std::min<int64_t>(to, width);
        if (from >= to) continue;
        copyPixels(rowPixels(static_cast<int>(row)) + from, colours, to - from);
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
    if (across < 0 || across >= (down ? width : height)) return true;
    // From `from` up to `to` or down to it, `to` left out; the first dot is at `from`.
    const int low = std::max(from < to ? from : to + 1, 0);
    const int high = std::min(from < to ? to - 1 : from, (down ? height : width) - 1);
    QRgb* pixel = down ? rowPixels(low) + across : rowPixels(across) + low;
    if (!down && !dotted) {
        fillPixels(pixel, high - low + 1, kBlack);
        return true;
    }
    const qsizetype next = down ? stride : 1;
    const bool gapFirst = (low - from) & 1;
    const QRgb first = gapFirst ? gap : kBlack, second = gapFirst ? kBlack : gap;
    int i = low;
    for (; i < high; i += 2, pixel += 2 * next) {
        pixel[0] = first;
        pixel[next] = second;
    }
    if (i == high) *pixel = first;
    return true;
}

bool ImagePixels::uprightWideSide(Point a, Point b, bool dotted, QRgb fillColour) {
    if ((a.x != b.x && a.y != b.y) || !inTrimBox(a) || !inTrimBox(b)) return false;
    const bool down = a.x == b.x && a.y != b.y;
    const int64_t from = down ? a.y : a.x, to = down ? b.y : b.x;
    const int64_t across = down ? a.x : a.y;
    const int64_t low = std::min(from, to), high = std::max(from, to) + line - 1;
    // Where the pattern starts: the outer edge of a's square, counted toward b.
    const int64_t start = from <= to ? from : from + line - 1;
    const int64_t step = from <= to ? 1 : -1;
    const int alongSize = down ? height : width, acrossSize = down ? width : height;
    for (int64_t k = std::max<int64_t>(across, 0);
         k <= std::min<int64_t>(across + line - 1, acrossSize - 1); ++k) {
        const int64_t i0 = std::max<int64_t>(low, 0), i1 = std::min<int64_t>(high, alongSize - 1);
        if (!dotted || a == b) {
            if (down)
                for (int64_t i = i0; i <= i1; ++i)
                    rowPixels(static_cast<int>(i))[k] = kBlack;
            else if (i0 <= i1)
                fillPixels(rowPixels(static_cast<int>(k)) + i0, i1 - i0 + 1, kBlack);
            continue;
        }
        for (int64_t i = i0; i <= i1; ++i) {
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
