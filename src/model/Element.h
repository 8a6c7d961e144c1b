#pragma once
#include <array>

#include "model/Connection.h"
#include "model/Corner.h"
#include "model/OneBased.h"

class Grid;
struct ElementTable;

using CornerPoints = std::array<Point, 4>; // corners 1 to 4 at indices 0 to 3

// A point held in single precision: an element's centre and the pivot of a rotation.
struct PointF {
    float x = 0;
    float y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

// One quadrilateral element in a slot of an element set. Its identity is its slot number.
class Element {
  public:
    OneBased<Corner, 4> corners;
    OneBased<Connection, 4> connections;
    int32_t slot = 0;
    bool used = false;
    bool selected = false;

    // What the constructor does: fixes the slot number and places the corners, unlinked.
    // `grid` is what the corners snap to and `drawing` the table whose anchors and links
    // this element's selection and links are judged by, for the element's whole life.
    void create(const Grid& grid, ElementTable& drawing, int32_t ownSlot,
                const CornerPoints& points);

    void init(bool inUse, const CornerPoints& points);
    void add() { used = true; }
    void release();
    void copyTo(Element& dest) const;
    bool containsPoint(Point p) const;
    bool pickAt(Point p, bool select, bool toggle);
    // The mean of the four corners, in single precision.
    PointF center() const;
    // Turns the corners about `pivot`; a positive angle turns clockwise on screen.
    void rotate(int32_t degrees, PointF pivot);

  private:
    const Grid* grid = nullptr;
    ElementTable* drawing = nullptr;
};

// One set of 50 element slots: the table, the undo snapshot or the clipboard.
struct ElementTable : OneBased<Element, kMaxElements> {
    void create(const Grid& grid, ElementTable& drawing, const CornerPoints& points) {
        for (int n = 1; n <= kMaxElements; ++n)
            (*this)[n].create(grid, drawing, n, points);
    }
};
