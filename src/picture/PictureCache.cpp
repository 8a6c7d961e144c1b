#include "picture/PictureCache.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

using namespace PictureSteps;

namespace {

// The face asked for by name, without blanks; the font mapper picks what it yields here.
constexpr const char* kFontFace = "MSSansSerif";
// Element numbers are 8 points on a 96-dpi canvas: an em of 11 pixels.
constexpr int kNumberPixels = 11;
// Side labels are asked for by their cell height, ascent plus descent.
constexpr int kLabelCellHeight = 10;

// The extent of `text` as the painter measures it on an image.
QSize textExtent(const QFont& font, const QString& text) {
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter p(&probe);
    p.setFont(font);
    const QFontMetrics fm(p.font());
    return {fm.horizontalAdvance(text), fm.height()};
}

// Lets `draw` paint around the origin twice, on two different grounds, and keeps every
// pixel that came out the same both times: that is what the drawing wrote. A pixel that
// differs yet left neither ground as it was was blended, and the drawing is not exact.
template <class Draw> Stamp record(QRect around, Draw draw) {
    const QRgb grounds[2] = {qRgb(1, 2, 3), qRgb(250, 251, 252)};
    QImage takes[2];
    for (int i = 0; i < 2; ++i) {
        takes[i] = QImage(around.size(), QImage::Format_RGB32);
        takes[i].fill(grounds[i]);
        QPainter p(&takes[i]);
        setCrisp(p);
        draw(p, -around.topLeft());
    }
    Stamp stamp;
    for (int y = 0; y < around.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(takes[0].constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(takes[1].constScanLine(y));
        bool inRun = false;
        for (int x = 0; x < around.width(); ++x) {
            if (a[x] != b[x]) {
                if (a[x] != grounds[0] || b[x] != grounds[1]) stamp.exact = false;
                inRun = false;
                continue;
            }
            const auto dx = static_cast<int16_t>(x + around.left());
            const auto dy = static_cast<int16_t>(y + around.top());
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

const QFont& PictureCache::numberFont() {
    if (!cachedNumberFont) {
        QFont font;
        font.setFamily(kFontFace);
        font.setPixelSize(kNumberPixels);
        // Crisp text in the font's colour, as the small labels were always drawn.
        font.setStyleStrategy(QFont::NoAntialias);
        cachedNumberFont = font;
    }
    return *cachedNumberFont;
}

const QFont& PictureCache::labelFont() {
    if (!cachedLabelFont) cachedLabelFont = fontWithCellHeight(numberFont(), kLabelCellHeight);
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
    if (!stamp)
        stamp = record(QRect(-8, -8, 16, 16), [&](QPainter& p, QPoint origin) {
            drawCornerMark(p, origin, anchor ? kRed : kNavy);
        });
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


void setCrisp(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
}

void setPen(QPainter& p, QRgb colour, bool dotted) {
    // A cosmetic pen with a flat cap: one pixel wide at any scale, last pixel left out.
    QPen pen(QColor(colour), 0, dotted ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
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

void drawCornerMark(QPainter& p, QPoint centre, QRgb fill) {
    setPen(p, kBlack);
    p.setBrush(QColor(fill));
    // A box of 6 pixels from centre - 3, its right and bottom edges left out.
    p.drawEllipse(QRect(centre.x() - 3, centre.y() - 3, 5, 5));
}

} // namespace PictureSteps
