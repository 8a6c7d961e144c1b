#pragma once
#include "model/Point.h"
#include "model/Real48.h"

class Grid;
struct ElementTable;

// One corner of an element: its position, the base and drag offset of the current drag,
// a real-valued copy for rotation, its selection and the anchor mark.
class Corner {
  public:
    int32_t x = 0, y = 0;
    int32_t baseX = 0, baseY = 0;
    int32_t dragX = 0, dragY = 0;
    Real48 realX, realY;
    int32_t slot = 0;
    int32_t cornerNo = 0;
    bool selected = false;
    bool anchor = false;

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
