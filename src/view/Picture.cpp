#include "view/Picture.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "app/core/State.h"
#include "view/core/Transform.h"

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kSilver(192, 192, 192);
const QColor kRed(255, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);

// The face asked for by name, without blanks; the font mapper picks what it yields here.
constexpr const char* kFontFace = "MSSansSerif";
// Element numbers are 8 points on a 96-dpi canvas: an em of 11 pixels.
constexpr int kNumberPixels = 11;
// Side labels are asked for by their cell height, ascent plus descent.
constexpr int kLabelCellHeight = 10;
// The side labels sit this many pixels inside their side.
constexpr int kLabelInset = 6;

QPoint ToQt(TPoint p) {
    return {p.X, p.Y};
}

// Means of corner coordinates truncate toward zero, as integer division does.
TPoint Mean(TPoint a, TPoint b) {
    return {static_cast<int32_t>((int64_t{a.X} + b.X) / 2),
            static_cast<int32_t>((int64_t{a.Y} + b.Y) / 2)};
}

// The largest pixel size whose cell (ascent plus descent) fits the wanted cell height.
QFont FontWithCellHeight(QFont font, int cellHeight) {
    int size = cellHeight;
    for (; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cellHeight) break;
    }
    font.setPixelSize(size);
    return font;
}

// The canvas of one repaint: the painter with the pen, brush and font that carry over from
// one drawing step to the next.
class Canvas {
  public:
    Canvas(const State& S, QImage& image) : S(S), image(image), p(&image) {
        font.setFamily(kFontFace);
        font.setPixelSize(kNumberPixels);
        // Crisp text in the font's colour, as the small labels were always drawn.
        font.setStyleStrategy(QFont::NoAntialias);
        p.setFont(font);
        // Every pixel is exact: no smoothing of shapes or text.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
    }

    void Frame() {
        p.fillRect(image.rect(), kWhite);
        SetPen(kBlack, Qt::SolidLine);
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, image.width() - 1, image.height() - 1);
    }

    void Element(const TElems& e) {
        const TPoint P1 = Screen(e.Corners[1].Position()), P2 = Screen(e.Corners[4].Position()),
                     P3 = Screen(e.Corners[3].Position()), P4 = Screen(e.Corners[2].Position());
        const QPoint outline[4] = {ToQt(P1), ToQt(P2), ToQt(P3), ToQt(P4)};
        brush = e.Selected ? kRed : kSilver;
        const QColor outlineColour = e.Selected && S.Settings.Wireframe ? kRed : kBlack;
        SetPen(outlineColour, Qt::SolidLine);
        if (S.Settings.Wireframe) {
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(outline, 4);
        } else {
            p.setBrush(brush);
            p.drawPolygon(outline, 4);
        }
        if (S.Settings.Numbering) Number(e);
        if (S.Settings.SideReference) SideLabels(e);
        for (const auto& c : e.Connections)
            Side(e, c);
    }

    void CornerMarks(const TElems& e) {
        for (const auto& c : e.Corners) {
            if (!c.Selected) continue;
            SetPen(kBlack, Qt::SolidLine);
            p.setBrush(c.Anchor ? kRed : kNavy);
            const TPoint s = Screen(c.Position());
            // A box of 6 pixels from s - 3, its right and bottom edges left out.
            p.drawEllipse(QRect(s.X - 3, s.Y - 3, 5, 5));
        }
    }

    void GridDots() {
        const int64_t step = std::llabs(int64_t{S.Settings.SizeValue});
        if (!S.Settings.GridVisible || step == 0) return;
        // A single-pixel pen; points off the image are clipped away.
        SetPen(kBlue, Qt::SolidLine);
        for (int64_t gx = -130; gx <= 130; gx += step) {
            for (int64_t gy = -130; gy <= 130; gy += step) {
                const TPoint q =
                    S.Grid.ResolveToGrid({static_cast<int32_t>(gx), static_cast<int32_t>(gy)});
                p.drawPoint(ToQt(Screen(q)));
            }
        }
    }

  private:
    TPoint Screen(TPoint m) const { return ModelToScreen(S, m); }

    void SetPen(const QColor& colour, Qt::PenStyle style) {
        QPen pen(colour, 0, style, Qt::FlatCap, Qt::MiterJoin);
        if (style == Qt::DotLine) pen.setDashPattern({1, 1});
        p.setPen(pen);
    }

    // Text sits on a box of the element's fill colour, wireframe or not.
    void Text(const QString& text, TPoint centre) {
        const QFontMetrics fm(p.font());
        const int w = fm.horizontalAdvance(text), h = fm.height();
        const QRect box(centre.X - w / 2, centre.Y - h / 2, w, h);
        p.fillRect(box, brush);
        p.setPen(kBlack);
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    }

    void Number(const TElems& e) {
        int64_t sx = 0, sy = 0;
        for (const auto& c : e.Corners) {
            sx += c.X;
            sy += c.Y;
        }
        const TPoint centre{static_cast<int32_t>(sx / 4), static_cast<int32_t>(sy / 4)};
        p.setFont(font);
        Text(QString::number(e.ElemNo), Screen(centre));
    }

    void SideLabels(const TElems& e) {
        p.setFont(FontWithCellHeight(font, kLabelCellHeight));
        TPoint top = Screen(Mean(e.Corners[1].Position(), e.Corners[4].Position()));
        top.Y += kLabelInset;
        Text("T", top);
        TPoint left = Screen(Mean(e.Corners[1].Position(), e.Corners[2].Position()));
        left.X += kLabelInset;
        Text("L", left);
    }

    // Sides are drawn black over the outline in every mode. A linked side is dotted; its
    // gaps take the element's fill colour, so the dots stand out from the outline below.
    void Side(const TElems& e, const TConnection& c) {
        const QPoint a = ToQt(Screen(e.Corners[FirstCornerOf(c.Side)].Position()));
        const QPoint b = ToQt(Screen(e.Corners[SecondCornerOf(c.Side)].Position()));
        if (c.Connected) {
            SetPen(brush, Qt::SolidLine);
            p.drawLine(a, b);
            SetPen(kBlack, Qt::DotLine);
        } else {
            SetPen(kBlack, Qt::SolidLine);
        }
        // The flat cap leaves out the line's last pixel.
        p.drawLine(a, b);
        SetPen(kBlack, Qt::SolidLine);
    }

    const State& S;
    QImage& image;
    QPainter p;
    QFont font;
    QColor brush = kSilver;
};

} // namespace

void PaintCrossSection(const State& S, QImage& image) {
    Canvas canvas(S, image);
    canvas.Frame();
    for (const auto& e : S.Elems)
        if (e.Used) canvas.Element(e);
    canvas.GridDots();
    for (const auto& e : S.Elems)
        if (e.Used) canvas.CornerMarks(e);
}
