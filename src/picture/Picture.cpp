#include "picture/Picture.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "picture/PictureSubject.h"
#include "picture/GridDots.h"
#include "picture/ImagePixels.h"
#include "picture/PaintOrder.h"
#include "picture/PictureCache.h"
#include "picture/PixelRuns.h"
#include "view/ViewTransform.h"

namespace cse {

using namespace PictureSteps;

namespace {

QPoint toQt(Point p) {
    return {p.x, p.y};
}

// Means of corner coordinates truncate toward zero, as integer division does.
Point mean(Point a, Point b) {
    return {static_cast<int32_t>((int64_t{a.x} + b.x) / 2),
            static_cast<int32_t>((int64_t{a.y} + b.y) / 2)};
}

// The canvas of one repaint. Most of the picture is written straight into the image's
// rows: upright rectangles, upright sides, labels and marks, grid dots. They come out
// pixel for pixel as the painter draws them, which is what the rules below mirror; shapes
// they do not cover (slanted ones, or ones reaching far off the image) go to the painter,
// begun only when one is met.
//
// The painter's 1-pixel lines leave out the pixel at the larger coordinate whichever way
// they run, a dotted one starts its pattern at its first drawn pixel in the direction of
// travel, and a line of no length is one pixel. Sides are turned into lines that leave out
// their second corner instead (see painterSide). An upright filled polygon is its fill with
// the whole closed rim drawn over it. The painter first trims lines to the image grown by
// one pixel left and above and two right and below, which can shift a dotted pattern and
// the rim's corners, so the direct rules hold only for shapes within that box.
//
// On a dense screen lines are `line` pixels wide (see drawWideSide): a point becomes a
// square with the point's pixel at its top-left. The painter draws such strokes with a pen
// of that width along the squares' centres, all of whose edges fall between pixels; the
// direct rules for them hold for shapes within the trim box grown by a line.
class Canvas {
  public:
    // Only the part `within` is drawn: see paintCrossSection.
    Canvas(const PictureSubject& subject, QImage& image, PictureCache& cache,
           const ViewTransform& view, const QRect& within)
        : subject(subject), image(image), cache(cache), places(cache.places()), view(view),
          pixels(image, cache.sizes().line, within), whole(within.contains(image.rect())) {
        places.useView(view);
    }
    Canvas(const PictureSubject& subject, QImage& image, PictureCache& cache,
           const ViewTransform& view)
        : Canvas(subject, image, cache, view, image.rect()) {}

    void frame() {
        if (whole)
            image.fill(kWhite);
        else
            pixels.fillPart(kWhite);
        if (pixels.line == 1 && (pixels.width < 2 || pixels.height < 2)) {
            QPainter& p = painter();
            setPen(p, kBlack);
            p.setBrush(Qt::NoBrush);
            p.drawRect(0, 0, pixels.width - 1, pixels.height - 1);
            return;
        }
        pixels.frame();
    }

    // The places of an element's parts on the image: its corners 1 to 4 and the centres of
    // its number and side labels (those shown).
    struct Places {
        Point corner[4];
        Point number, top, left;
    };

    // The labels sit on a box of the element's fill colour, wireframe or not.
    void drawElement(const Element& e) {
        Places at;
        for (int k = 1; k <= 4; ++k)
            at.corner[k - 1] = screen(e.corners[k].position());
        if (!reachesPartDrawn(at.corner)) return;
        if (subject.settings.numbering) {
            int64_t sx = 0, sy = 0;
            for (const auto& c : e.corners) {
                sx += c.x;
                sy += c.y;
            }
            at.number = screen({static_cast<int32_t>(sx / 4), static_cast<int32_t>(sy / 4)});
        }
        if (subject.settings.sideLabels) {
            const int inset = cache.sizes().labelInset;
            at.top = screen(mean(e.corners[1].position(), e.corners[4].position()));
            at.top.y += inset;
            at.left = screen(mean(e.corners[1].position(), e.corners[2].position()));
            at.left.x += inset;
        }
        if (!stampElement(e, at)) drawParts(e, at);
    }

    // The body, the number, the side labels and the sides, one over the other.
    void drawParts(const Element& e, const Places& at) {
        fillColour = e.selected ? kRed : kSilver;
        std::copy(at.corner, at.corner + 4, corner);
        body(e);
        if (subject.settings.numbering) number(e, at.number);
        if (subject.settings.sideLabels) {
            sideLabel('T', e.selected, at.top);
            sideLabel('L', e.selected, at.left);
        }
        for (const auto& c : e.connections)
            side(c);
    }

    void cornerMarks(const Element& e) {
        if (!whole) {
            Point at[4];
            for (int k = 1; k <= 4; ++k)
                at[k - 1] = screen(e.corners[k].position());
            if (!reachesPartDrawn(at)) return;
        }
        for (const auto& c : e.corners) {
            if (!c.selected) continue;
            const Point s = screen(c.position());
            const Stamp& mark = cache.cornerMark(c.anchor);
            if (mark.exact)
                pixels.stamp(mark, s);
            else
                drawCornerMark(painter(), toQt(s), c.anchor ? kRed : kNavy, cache.sizes());
        }
    }

    void gridDots() { drawGridDots(subject, view, cache, pixels); }

  private:
    Point screen(Point m) { return {places.column(m.x), places.row(m.y)}; }

    // Whether an element with its corners at these pixels may draw any pixel of the part
    // drawn: nothing it draws lies further from its corners' box than an element's reach.
    bool reachesPartDrawn(const Point (&corner)[4]) const {
        return whole || pixels.reaches(corner, cache.sizes().elementReach());
    }

    QPainter& painter() {
        if (!painterInstance) {
            painterInstance.emplace(&image);
            setCrisp(*painterInstance);
        }
        return *painterInstance;
    }

    // A small element is stamped whole from the cache, once it has been met before with the
    // same key; false for any other, which is drawn part by part. Larger elements are mostly
    // fill, which is quicker drawn. An upright one goes straight into the pixels; a slanted
    // one is the painter's, whose 1-pixel lines and fills between whole-pixel corners come
    // out the same wherever they are moved by whole pixels, as long as nothing of them is
    // trimmed: a drag that bends an element back and forth (a corner no link takes along)
    // would otherwise begin the painter and draw through it at every step. Wide lines are
    // stroked along fractional paths, whose rounding may differ from place to place, so
    // those elements stay the painter's.
    bool stampElement(const Element& e, const Places& at) {
        constexpr int64_t kMostStampedPixels = 64 * 64;
        const Point p[4] = {at.corner[0], at.corner[3], at.corner[2], at.corner[1]};
        if (e.slot < 1 || e.slot > kMaxElements) return false;
        if (!upright(p) &&
            (pixels.line != 1 ||
             !std::all_of(p, p + 4, [this](Point q) { return pixels.inTrimBox(q); })))
            return false;
        int left = p[0].x, top = p[0].y, right = p[0].x, bottom = p[0].y;
        for (const Point& q : p) {
            left = std::min(left, q.x);
            top = std::min(top, q.y);
            right = std::max(right, q.x);
            bottom = std::max(bottom, q.y);
        }
        const int64_t across = int64_t{right} - left + pixels.line;
        const int64_t down = int64_t{bottom} - top + pixels.line;
        if (across * down > kMostStampedPixels) return false;
        const Point origin{left, top};
        auto relative = [origin](Point q) { return Point{q.x - origin.x, q.y - origin.y}; };
        ElementKey key;
        for (int k = 0; k < 4; ++k)
            key.corners[k] = relative(at.corner[k]);
        const Settings& set = subject.settings;
        if (set.numbering) key.number = relative(at.number);
        if (set.sideLabels) {
            key.top = relative(at.top);
            key.left = relative(at.left);
        }
        key.flags = e.selected | set.wireframe << 1 | set.numbering << 2 | set.sideLabels << 3;
        for (int k = 0; k < 4; ++k) {
            const Connection& c = e.connections[k + 1];
            key.flags |= (uint32_t{c.side} << 1 | c.connected) << (4 + 3 * k);
        }
        ElementStamp& kept = cache.elementStamp(e.slot, key);
        if (!kept.usable) return false;
        if (!kept.stamp) {
            if (!kept.seen) {
                kept.seen = true;
                return false;
            }
            kept.stamp = recordElement(e, at, origin);
            if (!kept.stamp->exact) {
                kept.usable = false;
                kept.stamp.reset();
                return false;
            }
        }
        pixels.stamp(*kept.stamp, origin);
        return true;
    }

    // Draws the element part by part on two images of the two grounds, around its place
    // moved near their top-left, and keeps what came out the same on both, relative to
    // `origin`.
    Stamp recordElement(const Element& e, const Places& at, Point origin) {
        // Room for labels beyond the corners' box on any side.
        const Point corners[4] = {at.corner[0], at.corner[1], at.corner[2], at.corner[3]};
        int right = origin.x, bottom = origin.y;
        for (const Point& q : corners) {
            right = std::max(right, q.x);
            bottom = std::max(bottom, q.y);
        }
        const int margin = 4 * cache.sizes().numberPixels;
        const QPoint shift(margin - origin.x, margin - origin.y);
        const QSize size(right - origin.x + pixels.line + 2 * margin,
                         bottom - origin.y + pixels.line + 2 * margin);
        Places moved = at;
        auto move = [shift](Point& q) { q = {q.x + shift.x(), q.y + shift.y()}; };
        for (Point& q : moved.corner)
            move(q);
        move(moved.number);
        move(moved.top);
        move(moved.left);
        QImage takes[2];
        const QRgb grounds[2] = {kFirstGround, kSecondGround};
        for (int i = 0; i < 2; ++i) {
            takes[i] = QImage(size, QImage::Format_RGB32);
            takes[i].fill(grounds[i]);
            Canvas scratch(subject, takes[i], cache, view);
            scratch.drawParts(e, moved);
        }
        return differenceStamp(takes[0], takes[1], grounds[0], grounds[1], QPoint(margin, margin));
    }

    void body(const Element& e) {
        const Point p[4] = {corner[0], corner[3], corner[2], corner[1]};
        const bool wireframe = subject.settings.wireframe;
        const QRgb rim = e.selected && wireframe ? kRed : kBlack;
        if (!upright(p)) {
            const QPoint outline[4] = {toQt(p[0]), toQt(p[1]), toQt(p[2]), toQt(p[3])};
            QPainter& p = painter();
            if (pixels.line > 1) {
                drawWideBody(p, outline, rim, wireframe ? nullptr : &fillColour, pixels.line);
                return;
            }
            setPen(p, rim);
            if (wireframe)
                p.setBrush(Qt::NoBrush);
            else
                p.setBrush(QColor(fillColour));
            p.drawPolygon(outline, 4);
            return;
        }
        pixels.uprightBody(p[0], p[2], rim, wireframe ? nullptr : &fillColour);
    }

    // An outline that is a rectangle with sides along the axes, of some width and height,
    // within the painter's trim box.
    bool upright(const Point (&p)[4]) const {
        const bool across =
            p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
        const bool down =
            p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
        return (across || down) && p[0].x != p[2].x && p[0].y != p[2].y &&
               std::all_of(p, p + 4, [this](Point p) { return pixels.inTrimBox(p); });
    }

    void number(const Element& e, Point centre) {
        Stamp scratch;
        const Stamp& number = cache.number(e.slot, e.selected, scratch);
        if (number.exact)
            pixels.stamp(number, centre);
        else
            drawLabel(painter(), cache.numberFont(), QString::number(e.slot), toQt(centre),
                      fillColour);
    }

    void sideLabel(char letter, bool selected, Point centre) {
        const Stamp& label = cache.sideLabel(letter, selected);
        if (label.exact)
            pixels.stamp(label, centre);
        else
            drawLabel(painter(), cache.labelFont(), QString(QChar(letter)), toQt(centre),
                      fillColour);
    }

    // Sides are drawn black over the outline in every mode. A linked side is dotted; its
    // gaps take the element's fill colour, so the dots stand out from the outline below.
    // A side runs from its first corner to its second and leaves out the pixel at the
    // second, so every corner is drawn by the side that starts there.
    void side(const Connection& c) {
        const Point a = corner[firstCornerOf(c.side) - 1], b = corner[secondCornerOf(c.side) - 1];
        if (pixels.line > 1) {
            if (pixels.uprightWideSide(a, b, c.connected, fillColour)) return;
            QPainter& p = painter();
            if (c.connected) drawWideSide(p, toQt(a), toQt(b), fillColour, false, pixels.line);
            drawWideSide(p, toQt(a), toQt(b), kBlack, c.connected, pixels.line);
            return;
        }
        if (pixels.uprightSide(a, b, c.connected, fillColour)) return;
        if (c.connected) painterSide(a, b, fillColour, false);
        painterSide(a, b, kBlack, c.connected);
    }

    // The painter leaves out the end with the larger coordinate along the line's longer axis
    // (x when both are as long) and starts a dotted pattern at its first drawn pixel. When
    // that end is the first corner, the line is drawn with its pattern shifted by one, the
    // first corner is added and the second corner's pixel is put back as it was.
    void painterSide(Point a, Point b, QRgb colour, bool dotted) {
        const int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
        const bool firstLeftOut = std::llabs(dx) >= std::llabs(dy) ? dx < 0 : dy < 0;
        QPainter& p = painter();
        setPen(p, colour, dotted);
        if (!firstLeftOut) {
            p.drawLine(toQt(a), toQt(b));
            return;
        }
        if (dotted) {
            QPen shifted = p.pen();
            shifted.setDashOffset(1);
            p.setPen(shifted);
        }
        const bool bOnImage = b.x >= 0 && b.x < pixels.width && b.y >= 0 && b.y < pixels.height;
        const QRgb under = bOnImage ? pixels.rowPixels(b.y)[b.x] : 0;
        p.drawLine(toQt(a), toQt(b));
        if (bOnImage) pixels.rowPixels(b.y)[b.x] = under;
        pixels.put(a.x, a.y, colour);
    }

    const PictureSubject& subject;
    QImage& image;
    PictureCache& cache;
    PlaceTable& places;
    // The mapping onto the image's device pixels.
    const ViewTransform view;
    // The image's pixels, and the width of a line in them.
    ImagePixels pixels;
    // Whether the whole image is drawn.
    const bool whole;
    std::optional<QPainter> painterInstance;
    // The element being drawn: its fill colour and its corners 1 to 4 on the surface.
    QRgb fillColour = kSilver;
    Point corner[4];
};

} // namespace

void paintCrossSection(const PictureSubject& subject, QImage& image, PictureCache& cache,
                       const QRect& within) {
    const double ratio = image.devicePixelRatio();
    if (image.format() != QImage::Format_RGB32) {
        image = QImage(image.size(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
    }
    if (image.isNull()) return;
    cache.useRatio(ratio);
    // The painter, where one is needed, draws in the image's own pixels: an image with a
    // ratio would have it scale everything.
    image.setDevicePixelRatio(1);
    {
        Canvas canvas(subject, image, cache, atDeviceRatio(subject.view, ratio), within);
        paintInOrder(subject, canvas);
    }
    image.setDevicePixelRatio(ratio);
}

void paintCrossSection(const PictureSubject& subject, QImage& image, PictureCache& cache) {
    paintCrossSection(subject, image, cache, image.rect());
}

void paintCrossSection(const PictureSubject& subject, QImage& image) {
    PictureCache cache;
    paintCrossSection(subject, image, cache);
}

} // namespace cse
