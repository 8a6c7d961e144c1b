#include "app/Glyphs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <cstddef>
#include <functional>
#include <map>
#include <vector>
#include <utility>

namespace cse {

namespace {
// A picture drawn afresh for every size and device pixel ratio it is asked for, so a dense
// screen gets it drawn at its own resolution rather than a plain pixmap blown up. `draw`
// paints the whole picture on a square pixmap of the given side in device pixels.
class DrawnIconEngine : public QIconEngine {
  public:
    using Draw = std::function<QPixmap(int side)>;
    DrawnIconEngine(Draw draw, QList<QSize> sizes) : draw(std::move(draw)), sizes(std::move(sizes)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap(rect.size() * ratio, mode, state);
        pm.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pm);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    // Asked for in device pixels; the icon sets the ratio on what comes back. Each size and
    // mode is drawn once and kept, for every window that shows the icon; a restyled one is
    // drawn again when the style or the palette changes.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        const bool restyled = mode == QIcon::Disabled || mode == QIcon::Active;
        const QPalette palette = QApplication::palette();
        const Drawn key{side, restyled ? int(mode) : int(QIcon::Normal),
                        restyled ? palette.cacheKey() : 0,
                        restyled ? static_cast<const void*>(QApplication::style()) : nullptr};
        for (const auto& [at, kept] : drawn)
            if (at == key) return kept;
        QPixmap pm = draw(side);
        if (restyled) {
            QStyleOption option;
            option.palette = palette;
            pm = QApplication::style()->generatedIconPixmap(mode, pm, &option);
        }
        if (drawn.size() >= kKept) drawn.erase(drawn.begin());
        drawn.emplace_back(key, pm);
        return pm;
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // From Qt 6.8 on the icon asks in its own units with the ratio, and takes the
        // pixmap as it comes back.
        QPixmap pm = pixmap((QSizeF(size) * scale).toSize(), mode, state);
        pm.setDevicePixelRatio(scale);
        return pm;
#else
        Q_UNUSED(scale);
        return pixmap(size, mode, state);
#endif
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return sizes; }
    QIconEngine* clone() const override { return new DrawnIconEngine(draw, sizes); }

  private:
    struct Drawn {
        int side;
        int mode;
        qint64 palette;
        const void* style;
        bool operator==(const Drawn&) const = default;
    };
    // Enough for the modes at a plain and a dense ratio, and the program icon's sizes.
    static constexpr std::size_t kKept = 16;
    Draw draw;
    QList<QSize> sizes;
    std::vector<std::pair<Drawn, QPixmap>> drawn;
};

} // namespace

QIcon glyphIcon(const GlyphPaint& paint) {
    return QIcon(new DrawnIconEngine(
        [paint](int side) { return glyphPicture(paint, side); }, {QSize(kGlyph, kGlyph)}));
}

namespace {
// The icons made once a program, let go with the application (their pictures must not
// outlive it).
template <typename Maker> std::map<Maker, QIcon>& madeIcons() {
    static std::map<Maker, QIcon>* made = [] {
        auto* icons = new std::map<Maker, QIcon>;
        qAddPostRoutine([] { madeIcons<Maker>().clear(); });
        return icons;
    }();
    return *made;
}

template <typename Maker, typename Make> QIcon sharedIcon(Maker maker, Make make) {
    auto& made = madeIcons<Maker>();
    const auto found = made.find(maker);
    if (found != made.end()) return found->second;
    return made.emplace(maker, make()).first->second;
}
} // namespace

QIcon sharedGlyphIcon(GlyphPaint (*glyph)()) {
    return sharedIcon(glyph, [glyph] { return glyphIcon(glyph()); });
}

QIcon sharedFixedIcon(QPixmap (*picture)()) {
    return sharedIcon(picture, [picture] { return QIcon(picture()); });
}

QIcon rotationGlyph(int degrees, bool clockwise) {
    return glyphIcon(rotationPaint(degrees, clockwise));
}

QIcon directionGlyph(bool clockwise) {
    return glyphIcon(directionPaint(clockwise));
}

QIcon drawElementGlyph() {
    return glyphIcon(drawElementPaint());
}

QIcon mirrorGlyph(bool horizontal) {
    return glyphIcon(mirrorPaint(horizontal));
}

QIcon snapToCornersGlyph() {
    return QIcon(snapToCornersPicture());
}

QIcon programIcon() {
    // The sizes a window system may take for the window's icon, plain and dense.
    QList<QSize> sizes;
    for (int size : {16, 24, 32, 48, 64, 96, 128, 256})
        sizes << QSize(size, size);
    return QIcon(new DrawnIconEngine([](int side) { return programPicture(side); }, sizes));
}

QCursor crossCursor() {
    return QCursor(crossCursorPicture(), 0, 0);
}

} // namespace cse
