#include "app/Glyphs.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <functional>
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
    // Asked for in device pixels; the icon sets the ratio on what comes back.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QPixmap pm = draw(std::min(size.width(), size.height()));
        if (mode == QIcon::Disabled || mode == QIcon::Active) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pm = QApplication::style()->generatedIconPixmap(mode, pm, &option);
        }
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
    Draw draw;
    QList<QSize> sizes;
};

} // namespace

QIcon glyphIcon(const GlyphPaint& paint) {
    return QIcon(new DrawnIconEngine(
        [paint](int side) { return glyphPicture(paint, side); }, {QSize(kGlyph, kGlyph)}));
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
