#pragma once
#include "model/Point.h"
#include "model/Real48.h"

class Grid;
struct ElementTable;

// What a corner carries that changes, in one plain block: its position, the base and drag
// offset of the current drag, a real-valued copy for rotation, its number, its selection and
// the anchor mark. The undo history keeps and compares corners as whole blocks of this.
struct CornerState {
    int32_t x = 0, y = 0;
    int32_t baseX = 0, baseY = 0;
    int32_t dragX = 0, dragY = 0;
    Real48 realX, realY;
    int32_t cornerNo = 0;
    bool selected = false;
    bool anchor = false;

    // Every field compared, without a branch for each: the history compares all corners of
    // the drawing at every press of an arrow key.
    friend bool operator==(const CornerState& a, const CornerState& b) {
        const uint32_t ints = static_cast<uint32_t>((a.x ^ b.x) | (a.y ^ b.y) |
                                                    (a.baseX ^ b.baseX) | (a.baseY ^ b.baseY) |
                                                    (a.dragX ^ b.dragX) | (a.dragY ^ b.dragY) |
                                                    (a.cornerNo ^ b.cornerNo)) |
                              static_cast<uint32_t>(a.selected != b.selected) |
                              static_cast<uint32_t>(a.anchor != b.anchor);
        return (ints == 0) & (a.realX == b.realX) & (a.realY == b.realY);
    }
};

// One corner of an element: its state, the slot it belongs to and the grid it snaps to.
class Corner : public CornerState {
  public:
    int32_t slot = 0;

    // The grid the corner snaps to, for the corner's whole life.
    void attach(const Grid* snapGrid) { grid = snapGrid; }

    void init(int32_t ownerSlot, int32_t number, Point p);
    void copyTo(Corner& dest) const;
    void setPosition(Point p, bool resolveBase);
    void moveBy(Point delta, bool noSnap, bool noClamp);
    bool isHitBy(Point p) const;
    Point position() const { return {x, y}; }

  private:
    const Grid* grid = nullptr;
};

// Table-wide corner passes over all 50 slots, in use or not.
void clearAnchors(ElementTable& table);
void rebaseCorners(ElementTable& table);
