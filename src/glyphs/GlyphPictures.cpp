/*
 * Draws the small pictures with QPainter on transparent pixmaps. The functions that answer a
 * GlyphPaint draw nothing themselves: they return a closure, which glyphPicture runs on a painter
 * already scaled so that 16 x 16 coordinates fill the side asked for. Shapes are therefore given
 * in glyph pixels, and a closure needs the scale it is handed only to choose a pen of whole device
 * pixels. The other pictures are painted directly.
 */
#include "glyphs/GlyphPictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace cse {

namespace {
// A pen of `width` glyph pixels that stays whole device pixels wide: the plain pen at 16
// pixels, otherwise one of the width times the scale rounded, measured on the device.
QPen glyphPen(double scale, int width = 1, Qt::PenStyle style = Qt::SolidLine) {
    // A cosmetic pen ignores the painter's scaling, so its width is worked out here in device
    // pixels: width 1 at scale 1.5 gives 2, at 1.25 gives 1. The floor of 1 keeps a line from
    // rounding down to 0 at small scales.
    QPen pen(Qt::black, width, style);
    if (scale != 1.0) {
        pen.setWidthF(std::max(1.0, std::round(width * scale)));
        pen.setCosmetic(true);
    }
    return pen;
}

// A three-quarter circle with an arrow head at its end, turning the given way.
void drawTurn(QPainter& p, QRectF box, bool clockwise, const QColor& colour) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour, 1.6));
    p.setBrush(Qt::NoBrush);
    const int start = clockwise ? 60 * 16 : 120 * 16;
    const int span = clockwise ? 270 * 16 : -270 * 16;
    p.drawArc(box, start, span);
    // drawArc counts in sixteenths of a degree, cos and sin in radians: a start of 960 and a span
    // of 4320 end at 330 degrees.
    const double endDeg = (start + span) / 16.0 * M_PI / 180.0;
    const QPointF c = box.center();
    const double rx = box.width() / 2, ry = box.height() / 2;
    // The sine is subtracted because angles are counted anticlockwise while y grows downwards.
    const QPointF tip(c.x() + rx * std::cos(endDeg), c.y() - ry * std::sin(endDeg));
    // The head points along the direction of travel at the arc's end.
    const double dir = clockwise ? endDeg - M_PI / 2 : endDeg + M_PI / 2;
    const QPointF along(std::cos(dir), -std::sin(dir));
    const QPointF across(-along.y(), along.x());
    const QPolygonF head{tip + along * 3.0, tip - along * 1.0 + across * 3.0,
                         tip - along * 1.0 - across * 3.0};
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(head);
}
} // namespace

QPixmap blankPicture(int size) {
    QPixmap pm(size, size);
    // A new QPixmap holds undefined pixels, so it must be filled before anything is painted over
    // it.
    pm.fill(Qt::transparent);
    return pm;
}

QPixmap glyphPicture(const GlyphPaint& paint, int side) {
    QPixmap pm = blankPicture(side);
    QPainter p(&pm);
    const double scale = side / double(kGlyph);
    if (side != kGlyph) p.scale(scale, scale);
    // `paint` must hold a function, as calling an empty std::function throws. A side of 24 gives
    // it a scale of 1.5.
    paint(p, side == kGlyph ? 1.0 : scale);
    return pm;
}

GlyphPaint rotationPaint(int degrees, bool clockwise) {
    // The scale is not used: the arc's pen is not cosmetic, so it grows with the painter, and so
    // does the text. The values are captured by copy, so the closure can outlive this call.
    return [degrees, clockwise](QPainter& p, double) {
        drawTurn(p, QRectF(1.5, 1.5, 13, 13), clockwise,
                 clockwise ? QColor(0, 0, 128) : QColor(128, 0, 0));
        QFont font("DejaVu Sans");
        font.setPixelSize(7);
        font.setBold(true);
        p.setFont(font);
        // drawTurn leaves the painter without a pen, and text is drawn with the pen, so one must
        // be set again.
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, kGlyph, kGlyph), Qt::AlignCenter, QString::number(degrees));
    };
}

GlyphPaint directionPaint(bool clockwise) {
    return [clockwise](QPainter& p, double) {
        drawTurn(p, QRectF(2.5, 2.5, 11, 11), clockwise, Qt::black);
    };
}

GlyphPaint drawElementPaint() {
    return [](QPainter& p, double scale) {
        // The dashed box runs from (1, 4) to (11, 12); the plus beside its top right corner is
        // centred on (12, 3).
        p.setPen(glyphPen(scale, 1, Qt::DashLine));
        p.drawRect(1, 4, 10, 8);
        p.setPen(glyphPen(scale));
        p.drawLine(12, 0, 12, 6);
        p.drawLine(9, 3, 15, 3);
    };
}

GlyphPaint mirrorPaint(bool horizontal) {
    return [horizontal](QPainter& p, double scale) {
        p.setPen(glyphPen(scale));
        // The second triangle is the first reflected in the line at 7, so its coordinates are 14
        // minus the first's: 1 becomes 13 and 5 becomes 9. The else branch does the same with x in
        // place of y.
        if (horizontal) {
            p.drawLine(0, 7, 15, 7);
            p.drawPolygon(QPolygon{{4, 1}, {11, 1}, {4, 5}});
            p.drawPolygon(QPolygon{{4, 13}, {11, 13}, {4, 9}});
        } else {
            p.drawLine(7, 0, 7, 15);
            p.drawPolygon(QPolygon{{1, 4}, {1, 11}, {5, 4}});
            p.drawPolygon(QPolygon{{13, 4}, {13, 11}, {9, 4}});
        }
    };
}

QColor snapMarkerColour() {
    return QColor(224, 0, 224);
}

QPixmap snapToCornersPicture() {
    QPixmap pm = blankPicture(kGlyph);
    QPainter p(&pm);
    // Two elements meeting corner to corner, and the snap marker on the corner they share.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(192, 192, 192));
    // With a 1-pixel pen a rectangle 7 wide from 1 reaches pixel 8, where the second one starts.
    // They share pixel (8, 8), whose middle is the circle's centre (8.5, 8.5). Antialiasing comes
    // on only afterwards, so the edges stay sharp.
    p.drawRect(1, 1, 7, 7);
    p.drawRect(8, 8, 6, 6);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(snapMarkerColour(), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8.5, 8.5), 3.5, 3.5);
    return pm;
}

QPixmap programPicture(int size) {
    QPixmap pm = blankPicture(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Everything below is laid out on a 32 x 32 grid, pen widths included, so at size 16 each unit
    // is half a pixel.
    const double u = size / 32.0;
    p.scale(u, u);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(192, 192, 192));
    p.drawPolygon(QPolygonF{{3, 6}, {3, 27}, {16, 27}, {16, 10}});
    p.setBrush(QColor(255, 0, 0));
    p.drawPolygon(QPolygonF{{16, 10}, {16, 27}, {29, 27}, {29, 4}});
    p.setPen(QPen(Qt::black, 1.2, Qt::DotLine));
    p.drawLine(QPointF(16, 10), QPointF(16, 27));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0, 0, 128));
    p.drawEllipse(QPointF(29, 4), 2.5, 2.5);
    return pm;
}

QPixmap programPicture(int size, double ratio) {
    // Size 32 at ratio 1.5 gives 48 device pixels; at least 1 is kept, since a pixmap of side 0
    // cannot be painted on.
    const int side = std::max(1, static_cast<int>(std::lround(size * ratio)));
    QPixmap pm = programPicture(side);
    // Set after the drawing: a painter opened on a pixmap that carries a ratio would scale by it
    // once more.
    pm.setDevicePixelRatio(ratio);
    return pm;
}

QPixmap crossCursorPicture() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // From 13 to 19 is three pixels either side of 16. Pixels are set one by one, so no pen or
    // smoothing can blur the cross.
    for (int k = 13; k <= 19; ++k) {
        image.setPixelColor(16, k, Qt::black);
        image.setPixelColor(k, 16, Qt::black);
    }
    return QPixmap::fromImage(image);
}

} // namespace cse
