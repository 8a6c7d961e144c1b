#include "view/Picture.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "app/core/State.h"
#include "view/PictureCache.h"
#include "view/core/Transform.h"

using namespace PictureSteps;

namespace {

// The side labels sit this many pixels inside their side.
constexpr int kLabelInset = 6;

QPoint ToQt(TPoint p) {
    return {p.X, p.Y};
}

// Row pieces are short (a label is a dozen pixels wide) and many; the library's fill and
// copy loops go pixel by pixel or through a call each. These move 16 bytes at a time, the
// last block overlapping the one before.
void FillPixels(QRgb* to, qsizetype n, QRgb colour) {
    const QRgb block[4] = {colour, colour, colour, colour};
    if (n < 4) {
        for (qsizetype i = 0; i < n; ++i)
            to[i] = colour;
        return;
    }
    for (qsizetype i = 0; i < n - 4; i += 4)
        std::memcpy(to + i, block, sizeof block);
    std::memcpy(to + n - 4, block, sizeof block);
}

void CopyPixels(QRgb* to, const QRgb* from, qsizetype n) {
    constexpr std::size_t kBlock = 4 * sizeof(QRgb);
    if (n < 4) {
        for (qsizetype i = 0; i < n; ++i)
            to[i] = from[i];
        return;
    }
    for (qsizetype i = 0; i < n - 4; i += 4)
        std::memcpy(to + i, from + i, kBlock);
    std::memcpy(to + n - 4, from + n - 4, kBlock);
}

// Means of corner coordinates truncate toward zero, as integer division does.
TPoint Mean(TPoint a, TPoint b) {
    return {static_cast<int32_t>((int64_t{a.X} + b.X) / 2),
            static_cast<int32_t>((int64_t{a.Y} + b.Y) / 2)};
}

// The canvas of one repaint. Most of the picture is written straight into the image's
// rows: upright rectangles, upright sides, labels and marks, grid dots. They come out
// pixel for pixel as the painter draws them, which is what the rules below mirror; shapes
// they do not cover (slanted ones, or ones reaching far off the image) go to the painter,
// begun only when one is met.
//
// The painter's 1-pixel lines leave out the pixel at the larger coordinate whichever way
// they run, a dotted one starts its pattern at its first drawn pixel in the direction of
// travel, and a line of no length is one pixel. An upright filled polygon is its fill with
// the whole closed rim drawn over it. The painter first trims lines to the image grown by
// one pixel left and above and two right and below, which can shift a dotted pattern and
// the rim's corners, so the direct rules hold only for shapes within that box.
class Canvas {
  public:
    Canvas(const State& S, QImage& image, TPictureCache& cache)
        : S(S), image(image), cache(cache), W(image.width()), H(image.height()),
          bits(reinterpret_cast<QRgb*>(image.bits())), stride(image.bytesPerLine() / 4) {}

    void Frame() {
        image.fill(kWhite);
        if (W < 2 || H < 2) {
            QPainter& p = Painter();
            SetPen(p, kBlack);
            p.setBrush(Qt::NoBrush);
            p.drawRect(0, 0, W - 1, H - 1);
            return;
        }
        FillPixels(Row(0), W, kBlack);
        FillPixels(Row(H - 1), W, kBlack);
        for (int y = 1; y < H - 1; ++y)
            Row(y)[0] = Row(y)[W - 1] = kBlack;
    }

    // The labels sit on a box of the element's fill colour, wireframe or not.
    void Element(const TElems& e) {
        fill = e.Selected ? kRed : kSilver;
        for (int k = 1; k <= 4; ++k)
            corner[k - 1] = Screen(e.Corners[k].Position());
        Body(e);
        if (S.Settings.Numbering) Number(e);
        if (S.Settings.SideReference) SideLabels(e);
        for (const auto& c : e.Connections)
            Side(c);
    }

    void CornerMarks(const TElems& e) {
        for (const auto& c : e.Corners) {
            if (!c.Selected) continue;
            const TPoint s = Screen(c.Position());
            const TStamp& mark = cache.CornerMark(c.Anchor);
            if (mark.exact)
                Stamp(mark, s);
            else
                DrawCornerMark(Painter(), ToQt(s), c.Anchor ? kRed : kNavy);
        }
    }

    // Each row of dots is a few runs of pixels, written straight into the row.
    void GridDots() {
        if (!S.Settings.GridVisible || S.Settings.SizeValue == 0) return;
        const TDotLattice& lattice = Lattice();
        std::array<int32_t, TDotLattice::kMaxPlaces> columns, rows;
        int nColumns = 0, nRows = 0;
        for (int i = 0; i < lattice.places; ++i) {
            if (lattice.columns[i] >= 0 && lattice.columns[i] < W)
                columns[nColumns++] = lattice.columns[i];
            if (lattice.rows[i] >= 0 && lattice.rows[i] < H) rows[nRows++] = lattice.rows[i];
        }
        // Two places can snap to one pixel; a dot drawn twice is the same dot. The columns
        // come in order unless a scale is negative.
        if (!std::is_sorted(columns.begin(), columns.begin() + nColumns))
            std::sort(columns.begin(), columns.begin() + nColumns);
        nColumns = std::unique(columns.begin(), columns.begin() + nColumns) - columns.begin();
        std::array<std::pair<int, int>, TDotLattice::kMaxPlaces> runs; // first column, length
        int nRuns = 0;
        for (int i = 0; i < nColumns; ++i) {
            if (nRuns > 0 && runs[nRuns - 1].first + runs[nRuns - 1].second == columns[i])
                ++runs[nRuns - 1].second;
            else
                runs[nRuns++] = {columns[i], 1};
        }
        // Long runs (a dense grid) are copied from the first row of dots, a block copy being
        // quicker than filling them afresh.
        constexpr int kLongRun = 64;
        for (int i = 0; i < nRows; ++i) {
            QRgb* row = Row(rows[i]);
            for (int r = 0; r < nRuns; ++r) {
                const auto [first, length] = runs[r];
                if (i > 0 && length >= kLongRun)
                    std::memcpy(row + first, Row(rows[0]) + first, length * sizeof(QRgb));
                else
                    FillPixels(row + first, length, kBlue);
            }
        }
    }

  private:
    TPoint Screen(TPoint m) const { return ModelToScreen(S, m); }

    // The lattice walks -130, -130 + S, ... up to 130 for the spacing's magnitude S; the
    // first place is walked whatever the spacing.
    const TDotLattice& Lattice() {
        TDotLattice& lattice = cache.DotLattice();
        const TDotLattice::Key key{S.Settings.SizeValue, S.Settings.SnapToGrid, S.AppStarted,
                                   S.ScaleX, S.ScaleY};
        if (lattice.key == key) return lattice;
        const int64_t step = std::llabs(int64_t{S.Settings.SizeValue});
        lattice.places = 0;
        for (int64_t g = -TDotLattice::kEnd; g <= TDotLattice::kEnd; g += step) {
            const int32_t v = static_cast<int32_t>(g);
            const TPoint s = Screen(S.Grid.ResolveToGrid({v, v}));
            lattice.columns[lattice.places] = s.X;
            lattice.rows[lattice.places++] = s.Y;
        }
        lattice.key = key;
        return lattice;
    }

    QPainter& Painter() {
        if (!painter) {
            painter.emplace(&image);
            SetCrisp(*painter);
        }
        return *painter;
    }

    QRgb* Row(int y) { return bits + static_cast<qsizetype>(y) * stride; }

    // Pixels x0 to x1 of row y, whatever of them lies on the image.
    void Fill(int64_t x0, int64_t x1, int64_t y, QRgb colour) {
        if (y < 0 || y >= H) return;
        x0 = std::max<int64_t>(x0, 0);
        x1 = std::min<int64_t>(x1, W - 1);
        if (x0 <= x1) FillPixels(Row(y) + x0, x1 - x0 + 1, colour);
    }
    void Put(int64_t x, int64_t y, QRgb colour) {
        if (x >= 0 && x < W && y >= 0 && y < H) Row(y)[x] = colour;
    }

    bool InTrimBox(TPoint p) const {
        return p.X >= -1 && p.X <= W + 1 && p.Y >= -1 && p.Y <= H + 1;
    }

    void Stamp(const TStamp& stamp, TPoint at) {
        const int64_t x = at.X, y = at.Y;
        const bool whole = x + stamp.left >= 0 && x + stamp.right < W && y + stamp.top >= 0 &&
                           y + stamp.bottom < H;
        for (const auto& run : stamp.runs) {
            const QRgb* colours = stamp.colours.data() + run.first;
            int64_t from = x + run.dx, to = from + run.length;
            const int64_t row = y + run.dy;
            if (!whole) {
                if (row < 0 || row >= H) continue;
                colours += std::max<int64_t>(0, -from);
                from = std::max<int64_t>(from, 0);
                to = std::min<int64_t>(to, W);
                if (from >= to) continue;
            }
            CopyPixels(Row(row) + from, colours, to - from);
        }
    }

    void Body(const TElems& e) {
        const TPoint P[4] = {corner[0], corner[3], corner[2], corner[1]};
        const bool wireframe = S.Settings.Wireframe;
        const QRgb rim = e.Selected && wireframe ? kRed : kBlack;
        if (!Upright(P)) {
            const QPoint outline[4] = {ToQt(P[0]), ToQt(P[1]), ToQt(P[2]), ToQt(P[3])};
            QPainter& p = Painter();
            SetPen(p, rim);
            if (wireframe)
                p.setBrush(Qt::NoBrush);
            else
                p.setBrush(QColor(fill));
            p.drawPolygon(outline, 4);
            return;
        }
        const int left = std::min(P[0].X, P[2].X), right = std::max(P[0].X, P[2].X);
        const int top = std::min(P[0].Y, P[2].Y), bottom = std::max(P[0].Y, P[2].Y);
        Fill(left, right, top, rim);
        for (int y = std::max(top + 1, 0); y < std::min(bottom, H); ++y) {
            Put(left, y, rim);
            if (!wireframe) Fill(left + 1, right - 1, y, fill);
            Put(right, y, rim);
        }
        Fill(left, right, bottom, rim);
    }

    // An outline that is a rectangle with sides along the axes, of some width and height,
    // within the painter's trim box.
    bool Upright(const TPoint (&P)[4]) const {
        const bool across =
            P[0].Y == P[1].Y && P[1].X == P[2].X && P[2].Y == P[3].Y && P[3].X == P[0].X;
        const bool down =
            P[0].X == P[1].X && P[1].Y == P[2].Y && P[2].X == P[3].X && P[3].Y == P[0].Y;
        return (across || down) && P[0].X != P[2].X && P[0].Y != P[2].Y &&
               std::all_of(P, P + 4, [this](TPoint p) { return InTrimBox(p); });
    }

    void Number(const TElems& e) {
        int64_t sx = 0, sy = 0;
        for (const auto& c : e.Corners) {
            sx += c.X;
            sy += c.Y;
        }
        const TPoint centre{static_cast<int32_t>(sx / 4), static_cast<int32_t>(sy / 4)};
        TStamp scratch;
        const TStamp& number = cache.Number(e.ElemNo, e.Selected, scratch);
        if (number.exact)
            Stamp(number, Screen(centre));
        else
            DrawLabel(Painter(), cache.NumberFont(), QString::number(e.ElemNo),
                      ToQt(Screen(centre)), fill);
    }

    void SideLabels(const TElems& e) {
        TPoint top = Screen(Mean(e.Corners[1].Position(), e.Corners[4].Position()));
        top.Y += kLabelInset;
        SideLabel('T', e.Selected, top);
        TPoint left = Screen(Mean(e.Corners[1].Position(), e.Corners[2].Position()));
        left.X += kLabelInset;
        SideLabel('L', e.Selected, left);
    }

    void SideLabel(char letter, bool selected, TPoint centre) {
        const TStamp& label = cache.SideLabel(letter, selected);
        if (label.exact)
            Stamp(label, centre);
        else
            DrawLabel(Painter(), cache.LabelFont(), QString(QChar(letter)), ToQt(centre), fill);
    }

    // Sides are drawn black over the outline in every mode. A linked side is dotted; its
    // gaps take the element's fill colour, so the dots stand out from the outline below.
    void Side(const TConnection& c) {
        const TPoint a = corner[FirstCornerOf(c.Side) - 1], b = corner[SecondCornerOf(c.Side) - 1];
        if (UprightSide(a, b, c.Connected)) return;
        QPainter& p = Painter();
        if (c.Connected) {
            SetPen(p, fill);
            p.drawLine(ToQt(a), ToQt(b));
        }
        SetPen(p, kBlack, c.Connected);
        p.drawLine(ToQt(a), ToQt(b));
    }

    // Draws a side that runs along an axis within the trim box; false for any other.
    bool UprightSide(TPoint a, TPoint b, bool dotted) {
        if ((a.X != b.X && a.Y != b.Y) || !InTrimBox(a) || !InTrimBox(b)) return false;
        if (a.X == b.X && a.Y == b.Y) {
            Put(a.X, a.Y, kBlack);
            return true;
        }
        const QRgb gap = dotted ? fill : kBlack;
        const bool down = a.X == b.X;
        const int from = down ? a.Y : a.X, to = down ? b.Y : b.X;
        const int across = down ? a.X : a.Y;
        if (across < 0 || across >= (down ? W : H)) return true;
        // The pattern's first dot is the first pixel drawn: `from` going up the axis,
        // `from` - 1 coming down it.
        const int first = from < to ? from : from - 1;
        const int low = std::max(std::min(from, to), 0);
        const int high = std::min(std::max(from, to) - 1, (down ? H : W) - 1);
        QRgb* pixel = down ? Row(low) + across : Row(across) + low;
        const qsizetype next = down ? stride : 1;
        for (int i = low; i <= high; ++i, pixel += next)
            *pixel = (i - first) & 1 ? gap : kBlack;
        return true;
    }

    const State& S;
    QImage& image;
    TPictureCache& cache;
    const int W, H;
    QRgb* const bits;
    const qsizetype stride;
    std::optional<QPainter> painter;
    // The element being drawn: its fill colour and its corners 1 to 4 on the surface.
    QRgb fill = kSilver;
    TPoint corner[4];
};

} // namespace

void PaintCrossSection(const State& S, QImage& image, TPictureCache& cache) {
    if (image.format() != QImage::Format_RGB32) image = QImage(image.size(), QImage::Format_RGB32);
    if (image.isNull()) return;
    Canvas canvas(S, image, cache);
    canvas.Frame();
    for (const auto& e : S.Elems)
        if (e.Used) canvas.Element(e);
    canvas.GridDots();
    for (const auto& e : S.Elems)
        if (e.Used) canvas.CornerMarks(e);
}

void PaintCrossSection(const State& S, QImage& image) {
    TPictureCache cache;
    PaintCrossSection(S, image, cache);
}
