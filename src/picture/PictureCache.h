#pragma once
#include <QFont>
#include <QPoint>
#include <QRgb>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/Element.h"
#include "view/ViewTransform.h"

class QPainter;

namespace cse {

// The sizes of the picture's strokes, marks and labels in device pixels, on a screen of
// `ratio` device pixels to a surface pixel: the plain sizes times the ratio, rounded, never
// below a pixel. A line is `line` pixels wide, so it keeps its physical width on a dense
// screen; at a ratio of 1 every size is the plain one.
struct DeviceSizes {
    explicit DeviceSizes(double ratio = 1.0);
    double ratio;
    // Lines, outlines, the frame, the rims of the corner marks and the grid dots.
    int line;
    // The side labels sit this far inside their side.
    int labelInset;
    // The element numbers' em, and the side labels' cell height (ascent plus descent).
    int numberPixels;
    int labelCell;
    // A corner mark's box is `markSize` across and starts `markHalf` up and left of the
    // corner's pixel.
    int markSize;
    int markHalf;
    // How far beyond the box of its corners' pixels an element's drawing may reach: a label
    // or number on its box with its margin, a line's width, a corner mark, and a pixel to
    // spare.
    int64_t elementReach() const { return 4 * int64_t{numberPixels} + 2 * line + markSize + 2; }
};

// A small picture the repaint draws over and over (an element number or side label on its
// fill box, a corner mark), recorded as exactly the pixels, with their colours, that the
// painter writes when it draws it. Text and aliased shapes at whole-pixel positions
// rasterise alike wherever they stand, so stamping the record at another place gives the
// painter's own pixels there; pixels off the target are left out, as the painter clips them.
struct Stamp {
    // A run of pixels on one row, relative to the stamp's origin; its colours are
    // `length` entries of `colours` from `first` on.
    struct Run {
        int16_t dx;
        int16_t dy;
        int16_t length;
        int32_t first;
    };
    std::vector<Run> runs;
    std::vector<QRgb> colours;
    // The box around every run, relative to the origin.
    int16_t left = 0, top = 0, right = -1, bottom = -1;
    // False when the painter blended some pixel with what lay beneath (smoothed text):
    // such a drawing cannot be stamped and is drawn with the painter instead.
    bool exact = true;
};

// The grid's dots before they are drawn: for each lattice value walked (-130 up to 130 by
// the spacing), the pixel column and the pixel row it snaps and maps to; snapping and
// mapping act on each axis alone, so one list serves both. They follow from the key alone
// (the spacing, the snap switch and start-up, which decide whether snapping is in force,
// and the scales), so a repaint works them out again only when the key has changed: at
// spacing 1 the snaps cost more than all the rest of a repaint. Should the snapping rule
// ever read anything else, that belongs in the key too.
struct DotLattice {
    static constexpr int kEnd = 130;
    static constexpr int kMaxPlaces = 2 * kEnd + 1;
    struct Key {
        int32_t spacing = 0;
        bool snapToGrid = false;
        bool appStarted = false;
        // The scales of the device transform.
        double scaleX = 0;
        double scaleY = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    std::optional<Key> key;
    int places = 0;
    std::array<int32_t, kMaxPlaces> columns{}, rows{};
};

// Where model coordinates land on the image, each axis on its own, as the transform's
// scales put them: worked out once per coordinate while the scales stay, since the exact
// rounding costs more than all the drawing of a small picture's corners and labels.
// Coordinates beyond the table's reach are worked out every time.
class PlaceTable {
  public:
    // Forgets every place when the scales differ from those the table holds.
    void useView(const ViewTransform& view);
    int32_t column(int32_t x) { return place(columns, x, true); }
    int32_t row(int32_t y) { return place(rows, y, false); }

  private:
    static constexpr int32_t kLowest = -512;
    static constexpr int32_t kCount = 1024;
    static constexpr int32_t kUnknown = INT32_MIN;
    int32_t place(std::array<int32_t, kCount>& table, int32_t v, bool across) {
        const int64_t i = int64_t{v} - kLowest;
        if (i < 0 || i >= kCount) return compute(v, across);
        int32_t& known = table[static_cast<std::size_t>(i)];
        if (known == kUnknown) known = compute(v, across);
        return known;
    }
    int32_t compute(int32_t v, bool across) const {
        return across ? modelToScreen(view, {v, 0}).x : modelToScreen(view, {0, v}).y;
    }
    ViewTransform view{0, 0};
    std::array<int32_t, kCount> columns, rows;
};

// Everything the pixels of one element follow from when the repaint stamps it whole: its
// corners and its labels' centres relative to the top-left of its corners' box, and its
// switches. Two elements with equal keys and slots have the same pixels, one shifted from
// the other.
struct ElementKey {
    std::array<Point, 4> corners{};
    Point number, top, left;
    // Selected, wireframe, numbers, side labels, then each side's code and link.
    uint32_t flags = 0;
    friend bool operator==(const ElementKey&, const ElementKey&) = default;
};

// The whole picture of a small element (body, labels, sides) as one stamp, so that a
// repaint writes each of its rows once instead of drawing every part over the last.
// It is recorded the second time its key is met (a key met once, as while dragging, is
// drawn part by part); `usable` is false when the parts cannot be stamped.
struct ElementStamp {
    ElementKey key;
    bool seen = false;
    bool usable = true;
    std::optional<Stamp> stamp;
};

// The fonts, stamps and dot lattice of the picture, built on first use and kept as long as
// the window lives; nothing the user can change alters the fonts and stamps. They are made
// for one device pixel ratio; another one throws them away and starts afresh.
class PictureCache {
  public:
    void useRatio(double ratio);
    const DeviceSizes& sizes() const { return deviceSizes; }

    const QFont& numberFont();
    const QFont& labelFont();

    // The number `n` centred on the stamp's origin, on a box of silver, or of red for a
    // selected element. Numbers beyond the element table are built afresh into `scratch`.
    const Stamp& number(int32_t n, bool selected, Stamp& scratch);
    // "T" or "L" centred on the stamp's origin, on a box of silver or red.
    const Stamp& sideLabel(char letter, bool selected);
    // The mark of a selected corner around the stamp's origin, filled navy, or red for the
    // anchor.
    const Stamp& cornerMark(bool anchor);

    DotLattice& dotLattice() { return lattice; }
    PlaceTable& places() { return placeTable; }
    // The element stamp of `slot` (1 to kMaxElements) for `key`: the one kept, or a fresh
    // one put in place of the slot's oldest. A slot keeps a few, for the places an element
    // goes back and forth between.
    ElementStamp& elementStamp(int slot, const ElementKey& key);

  private:
    DeviceSizes deviceSizes;
    DotLattice lattice;
    PlaceTable placeTable;
    static constexpr int kElementStampsPerSlot = 4;
    struct SlotStamps {
        std::array<ElementStamp, kElementStampsPerSlot> kept;
        int oldest = 0;
    };
    std::array<SlotStamps, kMaxElements + 1> elementStamps;
    std::optional<QFont> cachedNumberFont, cachedLabelFont;
    std::array<std::array<std::optional<Stamp>, 2>, kMaxElements + 1> numbers;
    std::array<std::array<std::optional<Stamp>, 2>, 2> sideLabels;
    std::array<std::optional<Stamp>, 2> cornerMarks;
};

// Colours and drawing steps shared by the stamps and by the painter that draws what cannot
// be stamped.
namespace PictureSteps {
// The labels' glyphs are fitted to the pixel grid vertically only, as the font mapper's
// setting here gives them on a plain screen. Left to its default, the toolkit drops the
// fitting whenever the screens are scaled, which would change the labels' pixels, and so the
// exports, with the screen.
inline constexpr QFont::HintingPreference kLabelHinting = QFont::PreferVerticalHinting;
// The largest pixel size whose cell (ascent plus descent) fits the wanted cell height.
QFont fontWithCellHeight(QFont font, int cellHeight);
inline constexpr QRgb kWhite = qRgb(255, 255, 255), kBlack = qRgb(0, 0, 0),
                      kSilver = qRgb(192, 192, 192), kRed = qRgb(255, 0, 0),
                      kNavy = qRgb(0, 0, 128), kBlue = qRgb(0, 0, 255);

// Every pixel exact: no smoothing of shapes or text.
void setCrisp(QPainter& p);
// A pen whose line leaves out its last pixel; dotted is one pixel on, one off. Wider than
// 1, it is a plain pen of that width (flat ends, mitred joins), dotted `width` on and
// `width` off.
void setPen(QPainter& p, QRgb colour, bool dotted = false, int width = 1);
// Text centred on `centre` on an opaque box of the fill colour; the box's top-left lies
// half the text's extent, rounded down, up and left of the centre.
void drawLabel(QPainter& p, const QFont& font, const QString& text, QPoint centre, QRgb fill);
// A filled circle `markSize` pixels across with a black rim `line` wide around the pixel
// `centre`: 6 across with a 1-pixel rim at a ratio of 1.
void drawCornerMark(QPainter& p, QPoint centre, QRgb fill, const DeviceSizes& sizes);

// Strokes wider than a pixel. A point of the plain picture is one pixel; here it is the
// square of w x w pixels with that pixel at its top-left, and a stroke covers the squares
// of its ends and the band between them. So a wide picture on a screen of ratio w has its
// lines where the plain picture, blown up w times, has them.
//
// A side from a to b, both squares included; dotted, it is w pixels on and w off from a's
// square. Sides of no length are a's square.
void drawWideSide(QPainter& p, QPoint a, QPoint b, QRgb colour, bool dotted, int w);
// An element's body: the quadrilateral through the squares of its corners, its rim the
// wide sides between them, filled with `fill` inside the rim unless there is none.
void drawWideBody(QPainter& p, const QPoint (&outline)[4], QRgb rim, const QRgb* fill, int w);
// What was drawn on two images of the same drawing made on the two grounds: every pixel that
// came out the same on both, as runs relative to `origin`. A pixel that differs yet left
// neither ground as it was was blended, and the stamp is not exact.
Stamp differenceStamp(const QImage& onFirst, const QImage& onSecond, QRgb firstGround,
                      QRgb secondGround, QPoint origin);
// The two grounds stamps are recorded on.
inline constexpr QRgb kFirstGround = 0xff010203u, kSecondGround = 0xfffafbfcu;

// The w x w square at `at`, whatever of it lies on `bounds`; the painter's own box fill
// wraps coordinates near the ends of the integers round.
void fillSquare(QPainter& p, QPoint at, int w, QRgb colour, QSize bounds);
} // namespace PictureSteps

} // namespace cse
