#pragma once
#include <cstddef>
#include <cstring>

#include "model/Point.h"
#include "model/Real48.h"

#include "model/Grid.h"

namespace cse {

struct ElementTable;

// How near, in model units, a point must be to a corner to hit it, and how far inside an
// element's box to hit its body.
inline constexpr int32_t kHitMargin = 4;

// The drawing area runs from -kAreaLimit to kAreaLimit on both axes.
inline constexpr int32_t kAreaLimit = 100;
// Whether the point (x, y) lies in the drawing area, its edges included; wide enough for a
// point worked out past the range of a corner.
inline constexpr bool insideArea(int64_t x, int64_t y) {
    return x >= -kAreaLimit && x <= kAreaLimit && y >= -kAreaLimit && y <= kAreaLimit;
}

// What a corner carries that changes, in one plain block: its position, the base and drag
// offset of the current drag, a real-valued copy for rotation, its number, its selection and
// the anchor mark. The undo history keeps and compares corners as whole blocks of this.
struct CornerState {
    int32_t x = 0, y = 0;
    int32_t baseX = 0, baseY = 0;
    int32_t dragX = 0, dragY = 0;
    // The real-valued copy is kept only while it is not the position's own value, which is
    // the rule: a corner placed, dragged or nudged keeps none and converts nothing. Rotation
    // keeps the fractions it turns to, and a few commands move a corner under its copy. When
    // nothing is kept both words are 0, so that equal corners are equal block for block.
    Real48 keptRealX, keptRealY;
    int32_t cornerNo = 0;
    bool selected = false;
    bool anchor = false;
    bool realsKept = false;

    Real48 realX() const { return realsKept ? keptRealX : Real48::fromInt(x); }
    Real48 realY() const { return realsKept ? keptRealY : Real48::fromInt(y); }
    // The real-valued copy from now on, for the position the corner has now.
    void setReals(Real48 rx, Real48 ry) {
        realsKept = !(rx == Real48::fromInt(x) && ry == Real48::fromInt(y));
        keptRealX = realsKept ? rx : Real48();
        keptRealY = realsKept ? ry : Real48();
    }
    void realsFollowPosition() {
        keptRealX = Real48();
        keptRealY = Real48();
        realsKept = false;
    }
    // Moves the corner and leaves its real-valued copy where it was.
    void placeUnderReals(Point p) {
        const Real48 rx = realX(), ry = realY();
        x = p.x;
        y = p.y;
        setReals(rx, ry);
    }

    // Every field compared, without a branch for each: the history compares all corners of
    // the drawing at every press of an arrow key. Position, base, offset and reals lie in
    // one run of five words with no gap, compared as words.
    friend bool operator==(const CornerState& a, const CornerState& b) {
        uint64_t differ = static_cast<uint32_t>(a.cornerNo ^ b.cornerNo) |
                          static_cast<uint64_t>(a.selected != b.selected) |
                          static_cast<uint64_t>(a.anchor != b.anchor) |
                          static_cast<uint64_t>(a.realsKept != b.realsKept);
        const auto* wa = reinterpret_cast<const unsigned char*>(&a);
        const auto* wb = reinterpret_cast<const unsigned char*>(&b);
        for (std::size_t i = 0; i < 5; ++i) {
            uint64_t u = 0, v = 0;
            std::memcpy(&u, wa + i * sizeof u, sizeof u);
            std::memcpy(&v, wb + i * sizeof v, sizeof v);
            differ |= u ^ v;
        }
        return differ == 0;
    }
};

static_assert(sizeof(Real48) == sizeof(uint64_t) && offsetof(CornerState, x) == 0 &&
                  offsetof(CornerState, keptRealX) == 6 * sizeof(int32_t) &&
                  offsetof(CornerState, keptRealY) + sizeof(Real48) == 5 * sizeof(uint64_t),
              "a corner's position, base, offset and reals must be five words with no gap");

// How a corner's move is held: with a `grid` it lands on the grid point nearest to where the
// move takes it (while that grid snaps); with `insideArea` each axis is held back at the
// edge of the drawing area. A corner drag and the arrow keys move corners with both.
struct MoveRules {
    const Grid* grid = nullptr;
    bool insideArea = true;
};
// A rigid move, as elements are moved whole: neither snapped nor held back.
inline constexpr MoveRules kFreeMove{.grid = nullptr, .insideArea = false};

// One corner of an element: its state and the slot it belongs to. It knows no grid of its
// own: whatever snaps it is handed the grid.
class Corner : public CornerState {
  public:
    int32_t slot = 0;

    void init(int32_t ownerSlot, int32_t number, Point p);
    void copyTo(Corner& dest) const;
    // Here rather than in the source file: a burst of arrow keys sets every moved corner.
    void setPosition(Point p) {
        x = p.x;
        y = p.y;
        realsFollowPosition();
        dragX = 0;
        dragY = 0;
        baseX = p.x;
        baseY = p.y;
    }
    // The same, with the base put onto `baseGrid`: the corner stays where it was put and
    // jumps to the grid when a later moveBy recomputes it from the base.
    void setPosition(Point p, const Grid& baseGrid) {
        setPosition(p);
        const Point base = baseGrid.resolveToGrid(p);
        baseX = base.x;
        baseY = base.y;
    }
    // Moves the corner to its base plus its drag offset grown by `delta`, as `rules` hold it.
    void moveBy(Point delta, MoveRules rules);
    bool isHitBy(Point p) const;
    Point position() const { return {x, y}; }
};

// Table-wide corner passes over all 50 slots, in use or not.
void clearAnchors(ElementTable& table);
void rebaseCorners(ElementTable& table);

} // namespace cse
