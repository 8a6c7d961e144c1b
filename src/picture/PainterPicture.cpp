#include "picture/PainterPicture.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <cstdlib>

#include "picture/PictureSubject.h"
#include "picture/PaintOrder.h"
#include "picture/PictureCache.h"
#include "view/ViewTransform.h"

namespace cse {

namespace {

const QColor kWhite(255, 255, 255), kBlack(0, 0, 0), kSilver(192, 192, 192), kRed(255, 0, 0),
    kNavy(0, 0, 128), kBlue(0, 0, 255);

QPoint toQt(Point p) {
    return {p.x, p.y};
}

Point mean(Point a, Point b) {
    return {static_cast<int32_t>((int64_t{a.x} + b.x) / 2),
            static_cast<int32_t>((int64_t{a.y} + b.y) / 2)};
}

// On a dense screen (a ratio above 1) the picture is drawn in device pixels: every place
// through the transform scaled by the ratio, fonts and offsets scaled, and lines, rims,
// the frame and the dots `line` pixels wide, as the shared wide steps draw them.
class Canvas {
  public:
    Canvas(const PictureSubject& subject, QPainter& painter, const QSize& surface, double ratio)
        : subject(subject), view(atDeviceRatio(subject.view, ratio)), sizes(ratio),
          line(sizes.line), surface(surface), p(painter) {
        font.setFamily("MSSansSerif");
        font.setPixelSize(sizes.numberPixels);
        font.setStyleStrategy(QFont::NoAntialias);
        font.setHintingPreference(PictureSteps::kLabelHinting);
        p.setFont(font);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
    }

    void frame() {
        p.fillRect(QRect(QPoint(0, 0), surface), kWhite);
        if (line > 1) {
            const int w = surface.width(), h = surface.height();
            p.fillRect(QRect(0, 0, w, line), kBlack);
            p.fillRect(QRect(0, h - line, w, line), kBlack);
            p.fillRect(QRect(0, 0, line, h), kBlack);
            p.fillRect(QRect(w - line, 0, line, h), kBlack);
            return;
        }
        setPen(kBlack, Qt::SolidLine);
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, surface.width() - 1, surface.height() - 1);
    }

    void drawElement(const Element& e) {
        const QPoint outline[4] = {screen(e.corners[1]), screen(e.corners[4]), screen(e.corners[3]),
                                   screen(e.corners[2])};
        brush = e.selected ? kRed : kSilver;
        const QColor rim = e.selected && subject.settings.wireframe ? kRed : kBlack;
        if (line > 1) {
            const QRgb fill = brush.rgb();
            PictureSteps::drawWideBody(p, outline, rim.rgb(),
                                       subject.settings.wireframe ? nullptr : &fill, line);
        } else {
            setPen(rim, Qt::SolidLine);
            if (subject.settings.wireframe)
                p.setBrush(Qt::NoBrush);
            else
                p.setBrush(brush);
            p.drawPolygon(outline, 4);
        }
        if (subject.settings.numbering) {
            int64_t sx = 0, sy = 0;
            for (const auto& c : e.corners) {
                sx += c.x;
                sy += c.y;
            }
            p.setFont(font);
            text(QString::number(e.slot), toQt(modelToScreen(view, {static_cast<int32_t>(sx / 4),
                                                                   static_cast<int32_t>(sy / 4)})));
        }
        if (subject.settings.sideLabels) {
            p.setFont(PictureSteps::fontWithCellHeight(font, sizes.labelCell));
            const int inset = sizes.labelInset;
            text("T",
                 toQt(modelToScreen(view, mean(e.corners[1].position(), e.corners[4].position()))) +
                     QPoint(0, inset));
            text("L",
                 toQt(modelToScreen(view, mean(e.corners[1].position(), e.corners[2].position()))) +
                     QPoint(inset, 0));
        }
        for (const auto& c : e.connections) {
            const QPoint a = screen(e.corners[firstCornerOf(c.side)]);
            const QPoint b = screen(e.corners[secondCornerOf(c.side)]);
            if (line > 1) {
                if (c.connected) PictureSteps::drawWideSide(p, a, b, brush.rgb(), false, line);
                PictureSteps::drawWideSide(p, a, b, kBlack.rgb(), c.connected, line);
            } else if (c.connected) {
                side(a, b, brush, Qt::SolidLine);
                side(a, b, kBlack, Qt::DotLine);
            } else {
                side(a, b, kBlack, Qt::SolidLine);
            }
        }
    }

    // A side from its first corner a to its second b, b left out, dots starting at a. The
    // painter itself leaves out the end with the larger coordinate along the longer axis
    // (x when both are as long); when that is a, a is added, b put back, and the dots shifted.
    // Only a picture of pixels can have b put back; a vector picture draws the side whole,
    // which differs from the pixel picture in at most the corner pixels.
    void side(QPoint a, QPoint b, const QColor& colour, Qt::PenStyle style) {
        const int dx = b.x() - a.x(), dy = b.y() - a.y();
        const bool aLeftOut = std::abs(dx) >= std::abs(dy) ? dx < 0 : dy < 0;
        QImage* image = p.device() && p.device()->devType() == QInternal::Image
                            ? static_cast<QImage*>(p.device())
                            : nullptr;
        if (!aLeftOut || !image) {
            setPen(colour, style);
            p.drawLine(a, b);
            return;
        }
        setPen(colour, style, 1);
        const bool bOnImage = image->rect().contains(b);
        const QColor under = bOnImage ? image->pixelColor(b) : QColor();
        p.drawLine(a, b);
        if (bOnImage) {
            setPen(under, Qt::SolidLine);
            p.drawPoint(b);
        }
        setPen(colour, Qt::SolidLine);
        p.drawPoint(a);
    }

    void cornerMarks(const Element& e) {
        for (const auto& c : e.corners) {
            if (!c.selected) continue;
            const QPoint s = screen(c);
            if (line > 1) {
                PictureSteps::drawCornerMark(p, s, (c.anchor ? kRed : kNavy).rgb(), sizes);
                continue;
            }
            setPen(kBlack, Qt::SolidLine);
            p.setBrush(c.anchor ? kRed : kNavy);
            p.drawEllipse(QRect(s.x() - sizes.markHalf, s.y() - sizes.markHalf, sizes.markSize - 1,
                                sizes.markSize - 1));
        }
    }

    void gridDots() {
        const int64_t step = std::llabs(int64_t{subject.settings.gridSpacing});
        if (!subject.settings.gridVisible || step == 0) return;
        setPen(kBlue, Qt::SolidLine);
        for (int64_t gx = -130; gx <= 130; gx += step)
            for (int64_t gy = -130; gy <= 130; gy += step) {
                const QPoint dot = toQt(modelToScreen(
                    view, subject.grid.resolveToGrid({static_cast<int32_t>(gx), static_cast<int32_t>(gy)})));
                if (line > 1)
                    PictureSteps::fillSquare(p, dot, line, kBlue.rgb(), surface);
                else
                    p.drawPoint(dot);
            }
    }

  private:
    QPoint screen(const Corner& c) const { return toQt(modelToScreen(view, c.position())); }

    void setPen(const QColor& colour, Qt::PenStyle style, int dashOffset = 0) {
        QPen pen(colour, 0, style, Qt::FlatCap, Qt::MiterJoin);
        if (style == Qt::DotLine) {
            pen.setDashPattern({1, 1});
            pen.setDashOffset(dashOffset);
        }
        // PDF measures dashes in pen widths, and a hairline's width is 0 there, which would
        // draw the dotted line solid: one unit wide, its dashes stay a pixel long.
        if (style == Qt::DotLine && p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf)
            pen.setWidth(1);
        p.setPen(pen);
    }

    void text(const QString& label, QPoint centre) {
        const QFontMetrics fm(p.font());
        const int w = fm.horizontalAdvance(label), h = fm.height();
        const QRect box(centre.x() - w / 2, centre.y() - h / 2, w, h);
        p.fillRect(box, brush);
        p.setPen(kBlack);
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, label);
    }

    const PictureSubject& subject;
    const ViewTransform view;
    const DeviceSizes sizes;
    const int line;
    QSize surface;
    QPainter& p;
    QFont font;
    QColor brush = kSilver;
};

} // namespace

void paintWithPainter(const PictureSubject& subject, QPainter& painter, const QSize& surface,
                      double ratio) {
    painter.save();
    Canvas canvas(subject, painter, surface, ratio);
    paintInOrder(subject, canvas);
    painter.restore();
}

void paintWithPainterOnly(const PictureSubject& subject, QImage& image) {
    // In the image's own pixels: a painter on an image with a ratio scales by it.
    const double ratio = image.devicePixelRatio();
    image.setDevicePixelRatio(1);
    {
        QPainter painter(&image);
        paintWithPainter(subject, painter, image.size(), ratio);
    }
    image.setDevicePixelRatio(ratio);
}

} // namespace cse
