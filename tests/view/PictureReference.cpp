/*
 * Draws the cross section with plain QPainter calls, as the picture that the faster repaint is
 * compared with. PaintWithPainterOnly sets the order of the layers, and a Canvas holds the
 * painter, the label font and the current fill colour while they are drawn. Element sets that fill
 * colour first, and its labels and linked sides then reuse it. Model points go through
 * ModelToScreen, so the scales must already suit the image.
 */
#include "view/PictureReference.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "app/core/State.h"
#include "view/core/Transform.h"

namespace {

const QColor kWhite(255, 255, 255), kBlack(0, 0, 0), kSilver(192, 192, 192), kRed(255, 0, 0),
    kNavy(0, 0, 128), kBlue(0, 0, 255);

QPoint ToQt(TPoint p) {
    return {p.X, p.Y};
}

// Adds in 64 bits, since two 32-bit coordinates can overflow. The division drops the fraction
// towards zero: -3 and 0 give -1.
TPoint Mean(TPoint a, TPoint b) {
    return {static_cast<int32_t>((int64_t{a.X} + b.X) / 2),
            static_cast<int32_t>((int64_t{a.Y} + b.Y) / 2)};
}

// Starts at the cell height and goes down one pixel at a time until the font's full height fits.
// It stops at size 1 even if that is still too tall.
QFont FontWithCellHeight(QFont font, int cellHeight) {
    int size = cellHeight;
    for (; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cellHeight) break;
    }
    font.setPixelSize(size);
    return font;
}

class Canvas {
  public:
    Canvas(const State& S, QImage& image) : S(S), image(image), p(&image) {
        font.setFamily("MSSansSerif");
        font.setPixelSize(11);
        // Smoothing is off for text and lines alike, so that pixels carry exact colours that can
        // be compared.
        font.setStyleStrategy(QFont::NoAntialias);
        p.setFont(font);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
    }

    void Frame() {
        p.fillRect(image.rect(), kWhite);
        SetPen(kBlack, Qt::SolidLine);
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline covers one pixel more than the given width, so 199 on a 200-pixel
        // image reaches from column 0 to 199.
        p.drawRect(0, 0, image.width() - 1, image.height() - 1);
    }

    void Element(const TElems& e) {
        const QPoint outline[4] = {Screen(e.Corners[1]), Screen(e.Corners[4]), Screen(e.Corners[3]),
                                   Screen(e.Corners[2])};
        // Kept in wireframe too, where the body stays open but the label boxes and the gaps of
        // linked sides still use it.
        brush = e.Selected ? kRed : kSilver;
        SetPen(e.Selected && S.Settings.Wireframe ? kRed : kBlack, Qt::SolidLine);
        if (S.Settings.Wireframe)
            p.setBrush(Qt::NoBrush);
        else
            p.setBrush(brush);
        p.drawPolygon(outline, 4);
        if (S.Settings.Numbering) {
            int64_t sx = 0, sy = 0;
            for (const auto& c : e.Corners) {
                sx += c.X;
                sy += c.Y;
            }
            p.setFont(font);
            Text(QString::number(e.ElemNo), ToQt(ModelToScreen(S, {static_cast<int32_t>(sx / 4),
                                                                   static_cast<int32_t>(sy / 4)})));
        }
        if (S.Settings.SideReference) {
            p.setFont(FontWithCellHeight(font, 10));
            Text("T",
                 ToQt(ModelToScreen(S, Mean(e.Corners[1].Position(), e.Corners[4].Position()))) +
                     QPoint(0, 6));
            Text("L",
                 ToQt(ModelToScreen(S, Mean(e.Corners[1].Position(), e.Corners[2].Position()))) +
                     QPoint(6, 0));
        }
        for (const auto& c : e.Connections) {
            const QPoint a = Screen(e.Corners[FirstCornerOf(c.Side)]);
            const QPoint b = Screen(e.Corners[SecondCornerOf(c.Side)]);
            if (c.Connected) {
                // The outline has already drawn this side in black. A solid line in the fill
                // colour covers it first, or the gaps between the dots would stay black.
                SetPen(brush, Qt::SolidLine);
                p.drawLine(a, b);
                SetPen(kBlack, Qt::DotLine);
            } else {
                SetPen(kBlack, Qt::SolidLine);
            }
            p.drawLine(a, b);
        }
    }

    void CornerMarks(const TElems& e) {
        for (const auto& c : e.Corners) {
            if (!c.Selected) continue;
            SetPen(kBlack, Qt::SolidLine);
            p.setBrush(c.Anchor ? kRed : kNavy);
            const QPoint s = Screen(c);
            // With its outline the circle is 6 pixels across, from 3 before the corner's pixel to
            // 2 after it.
            p.drawEllipse(QRect(s.x() - 3, s.y() - 3, 5, 5));
        }
    }

    void GridDots() {
        // Widened before taking the magnitude, because that of INT32_MIN does not fit 32 bits. A
        // step of 0 has to leave here, as the loops would not end.
        const int64_t step = std::llabs(int64_t{S.Settings.SizeValue});
        if (!S.Settings.GridVisible || step == 0) return;
        SetPen(kBlue, Qt::SolidLine);
        for (int64_t gx = -130; gx <= 130; gx += step)
            for (int64_t gy = -130; gy <= 130; gy += step)
                p.drawPoint(
                    ToQt(ModelToScreen(S, S.Grid.ResolveToGrid({static_cast<int32_t>(gx),
                                                                static_cast<int32_t>(gy)}))));
    }

  private:
    QPoint Screen(const TCorner& c) const { return ToQt(ModelToScreen(S, c.Position())); }

    void SetPen(const QColor& colour, Qt::PenStyle style) {
        // Width 0 is a one-pixel line at any scale; the flat cap keeps each dot one pixel long.
        QPen pen(colour, 0, style, Qt::FlatCap, Qt::MiterJoin);
        if (style == Qt::DotLine) pen.setDashPattern({1, 1});
        p.setPen(pen);
    }

    void Text(const QString& text, QPoint centre) {
        const QFontMetrics fm(p.font());
        const int w = fm.horizontalAdvance(text), h = fm.height();
        // Halves are whole numbers: a text 7 pixels wide starts 3 left of the centre.
        const QRect box(centre.x() - w / 2, centre.y() - h / 2, w, h);
        p.fillRect(box, brush);
        p.setPen(kBlack);
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    }

    const State& S;
    QImage& image;
    QPainter p;
    QFont font;
    QColor brush = kSilver;
};

} // namespace

// Later slots cover earlier ones, the dots lie over all bodies, and the corner marks come last, in
// a loop of their own, so that nothing hides them.
void PaintWithPainterOnly(const State& S, QImage& image) {
    Canvas canvas(S, image);
    canvas.Frame();
    for (const auto& e : S.Elems)
        if (e.Used) canvas.Element(e);
    canvas.GridDots();
    for (const auto& e : S.Elems)
        if (e.Used) canvas.CornerMarks(e);
}
