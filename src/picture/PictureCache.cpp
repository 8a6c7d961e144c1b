#include "picture/PictureCache.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace cse {

using namespace PictureSteps;

namespace {

// The face asked for by name, without blanks; the font mapper picks what it yields here.
constexpr const char* kFontFace = "MSSansSerif";
// Element numbers are 8 points on a 96-dpi canvas: an em of 11 pixels.
constexpr int kNumberPixels = 11;
// Side labels are asked for by their cell height, ascent plus descent.
constexpr int kLabelCellHeight = 10;
constexpr int kLabelInset = 6;

// A corner mark is a circle 6 pixels across whose box starts half that up and left of its
// pixel.
constexpr int kMarkSize = 6;

// A plain size times the ratio, to the nearest whole pixel (halves up), at least 1.
int scaled(int plain, double ratio) {
    const double v = std::round(plain * ratio);
    return v >= 1 && v < 1 << 20 ? static_cast<int>(v) : 1;
}

// The extent of `text` as the painter measures it on an image.
QSize textExtent(const QFont& font, const QString& text) {
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter p(&probe);
    p.setFont(font);
    const QFontMetrics fm(p.font());
    return {fm.horizontalAdvance(text), fm.height()};
}

// Lets `draw` paint around the origin twice, on two different grounds, and keeps every
// pixel that came out the same both times: that is what the drawing wrote.
template <class Draw> Stamp record(QRect around, Draw draw) {
    const QRgb grounds[2] = {kFirstGround, kSecondGround};
    QImage takes[2];
    for (int i = 0; i < 2; ++i) {
        takes[i] = QImage(around.size(), QImage::Format_RGB32);
        takes[i].fill(grounds[i]);
        QPainter p(&takes[i]);
        setCrisp(p);
        draw(p, -around.topLeft());
    }
    return differenceStamp(takes[0], takes[1], grounds[0], grounds[1], -around.topLeft());
}

Stamp recordLabel(const QFont& font, const QString& text, bool selected) {
    const QSize extent = textExtent(font, text);
    // Room for glyphs that reach beyond their box on any side.
    const int margin = extent.height() + 4;
    const QRect around(-extent.width() / 2 - margin, -extent.height() / 2 - margin,
                       extent.width() + 2 * margin, extent.height() + 2 * margin);
    return record(around, [&](QPainter& p, QPoint origin) {
        drawLabel(p, font, text, origin, selected ? kRed : kSilver);
    });
}

} // namespace

ElementStamp& PictureCache::elementStamp(int slot, const ElementKey& key) {
    SlotStamps& stamps = elementStamps[static_cast<std::size_t>(slot)];
    for (ElementStamp& kept : stamps.kept)
        if ((kept.seen || kept.stamp) && kept.key == key) return kept;
    ElementStamp& fresh = stamps.kept[static_cast<std::size_t>(stamps.oldest)];
    stamps.oldest = (stamps.oldest + 1) % kElementStampsPerSlot;
    fresh = ElementStamp{key, false, true, std::nullopt};
    return fresh;
}

void PlaceTable::useView(const ViewTransform& next) {
    if (next.scaleX == view.scaleX && next.scaleY == view.scaleY) return;
    view = next;
    columns.fill(kUnknown);
    rows.fill(kUnknown);
}

DeviceSizes::DeviceSizes(double ratio)
    : ratio(ratio), line(scaled(1, ratio)), labelInset(scaled(kLabelInset, ratio)),
      numberPixels(scaled(kNumberPixels, ratio)), labelCell(scaled(kLabelCellHeight, ratio)),
      markSize(scaled(kMarkSize, ratio)), markHalf(markSize / 2) {}

void PictureCache::useRatio(double ratio) {
    if (ratio == deviceSizes.ratio) return;
    deviceSizes = DeviceSizes(ratio);
    lattice.key.reset();
    cachedNumberFont.reset();
    cachedLabelFont.reset();
    for (auto& pair : numbers)
        for (auto& stamp : pair)
            stamp.reset();
    for (auto& pair : sideLabels)
        for (auto& stamp : pair)
            stamp.reset();
    for (auto& stamp : cornerMarks)
        stamp.reset();
    elementStamps = {};
}

const QFont& PictureCache::numberFont() {
    if (!cachedNumberFont) {
        QFont font;
        font.setFamily(kFontFace);
        font.setPixelSize(deviceSizes.numberPixels);
        // Crisp text in the font's colour, as the small labels were always drawn.
        font.setStyleStrategy(QFont::NoAntialias);
        font.setHintingPreference(kLabelHinting);
        cachedNumberFont = font;
    }
    return *cachedNumberFont;
}

const QFont& PictureCache::labelFont() {
    if (!cachedLabelFont) cachedLabelFont = fontWithCellHeight(numberFont(), deviceSizes.labelCell);
    return *cachedLabelFont;
}

const Stamp& PictureCache::number(int32_t n, bool selected, Stamp& scratch) {
    if (n < 0 || n > kMaxElements) {
        scratch = recordLabel(numberFont(), QString::number(n), selected);
        return scratch;
    }
    auto& stamp = numbers[n][selected];
    if (!stamp) stamp = recordLabel(numberFont(), QString::number(n), selected);
    return *stamp;
}

const Stamp& PictureCache::sideLabel(char letter, bool selected) {
    auto& stamp = sideLabels[letter == 'L'][selected];
    if (!stamp) stamp = recordLabel(labelFont(), QString(QChar(letter)), selected);
    return *stamp;
}

const Stamp& PictureCache::cornerMark(bool anchor) {
    auto& stamp = cornerMarks[anchor];
    if (!stamp) {
        const int reach = deviceSizes.markSize + deviceSizes.line + 2;
        stamp =
            record(QRect(-reach, -reach, 2 * reach, 2 * reach), [&](QPainter& p, QPoint origin) {
                drawCornerMark(p, origin, anchor ? kRed : kNavy, deviceSizes);
            });
    }
    return *stamp;
}

namespace PictureSteps {

QFont fontWithCellHeight(QFont font, int cellHeight) {
    int size = cellHeight;
    for (; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cellHeight) break;
    }
    font.setPixelSize(size);
    return font;
}

Stamp differenceStamp(const QImage& onFirst, const QImage& onSecond, QRgb firstGround,
                      QRgb secondGround, QPoint origin) {
    Stamp stamp;
    for (int y = 0; y < onFirst.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(onFirst.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(onSecond.constScanLine(y));
        bool inRun = false;
        for (int x = 0; x < onFirst.width(); ++x) {
            if (a[x] != b[x]) {
                if (a[x] != firstGround || b[x] != secondGround) stamp.exact = false;
                inRun = false;
                continue;
            }
            const auto dx = static_cast<int16_t>(x - origin.x());
            const auto dy = static_cast<int16_t>(y - origin.y());
            if (inRun) {
                ++stamp.runs.back().length;
            } else {
                stamp.runs.push_back({dx, dy, 1, static_cast<int32_t>(stamp.colours.size())});
                inRun = true;
            }
            stamp.colours.push_back(a[x]);
            const bool first = stamp.colours.size() == 1;
            stamp.left = first ? dx : std::min(stamp.left, dx);
            stamp.right = first ? dx : std::max(stamp.right, dx);
            stamp.top = first ? dy : std::min(stamp.top, dy);
            stamp.bottom = first ? dy : std::max(stamp.bottom, dy);
        }
    }
    return stamp;
}

void setCrisp(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
}

void setPen(QPainter& p, QRgb colour, bool dotted, int width) {
    // Width 1 is a cosmetic pen with a flat cap: one pixel wide at any scale, last pixel
    // left out. The dashes of a wider pen are measured in its width.
    QPen pen(QColor(colour), width == 1 ? 0 : width, dotted ? Qt::DotLine : Qt::SolidLine,
             Qt::FlatCap, Qt::MiterJoin);
    if (dotted) pen.setDashPattern({1, 1});
    p.setPen(pen);
}

void drawLabel(QPainter& p, const QFont& font, const QString& text, QPoint centre, QRgb fill) {
    p.setFont(font);
    const QFontMetrics fm(p.font());
    const int w = fm.horizontalAdvance(text), h = fm.height();
    const QRect box(centre.x() - w / 2, centre.y() - h / 2, w, h);
    p.fillRect(box, QColor(fill));
    p.setPen(QColor(kBlack));
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

void drawCornerMark(QPainter& p, QPoint centre, QRgb fill, const DeviceSizes& sizes) {
    p.setBrush(QColor(fill));
    const int left = centre.x() - sizes.markHalf, top = centre.y() - sizes.markHalf;
    if (sizes.line == 1) {
        // A box of markSize pixels, its right and bottom edges left out: the 1-pixel pen
        // covers the pixels right of and below its path.
        setPen(p, kBlack);
        p.drawEllipse(QRect(left, top, sizes.markSize - 1, sizes.markSize - 1));
        return;
    }
    // A wide pen is centred on its path: the path runs half a line inside the box.
    setPen(p, kBlack, false, sizes.line);
    const double half = sizes.line / 2.0;
    p.drawEllipse(
        QRectF(left + half, top + half, sizes.markSize - sizes.line, sizes.markSize - sizes.line));
}

namespace {
// The centre of the w x w square at `at`.
QPointF squareCentre(QPoint at, int w) {
    return {at.x() + w / 2.0, at.y() + w / 2.0};
}
} // namespace

void drawWideSide(QPainter& p, QPoint a, QPoint b, QRgb colour, bool dotted, int w) {
    if (a == b) {
        if (const QPaintDevice* device = p.device())
            fillSquare(p, a, w, colour, QSize(device->width(), device->height()));
        return;
    }
    // From the outer edge of a's square to the outer edge of b's, with flat ends: the line
    // between the centres, lengthened by half a width at each end.
    const QPointF from = squareCentre(a, w), to = squareCentre(b, w);
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    const QPointF reach = along * (w / 2.0 / length);
    setPen(p, colour, dotted, w);
    p.drawLine(from - reach, to + reach);
}

void drawWideBody(QPainter& p, const QPoint (&outline)[4], QRgb rim, const QRgb* fill, int w) {
    QPointF path[4];
    for (int i = 0; i < 4; ++i)
        path[i] = squareCentre(outline[i], w);
    setPen(p, rim, false, w);
    if (fill)
        p.setBrush(QColor(*fill));
    else
        p.setBrush(Qt::NoBrush);
    p.drawPolygon(path, 4);
}

void fillSquare(QPainter& p, QPoint at, int w, QRgb colour, QSize bounds) {
    const int64_t left = std::max<int64_t>(at.x(), 0), top = std::max<int64_t>(at.y(), 0);
    const int64_t right = std::min<int64_t>(int64_t{at.x()} + w, bounds.width());
    const int64_t bottom = std::min<int64_t>(int64_t{at.y()} + w, bounds.height());
    if (left >= right || top >= bottom) return;
    p.fillRect(QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                     static_cast<int>(bottom - top)),
               QColor(colour));
}

} // namespace PictureSteps

} // namespace cse
