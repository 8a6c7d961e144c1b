#pragma once
#include <array>

#include "model/Connection.h"
#include "model/Corner.h"
#include "model/OneBased.h"

namespace cse {

struct ElementTable;

using CornerPoints = std::array<Point, 4>; // corners 1 to 4 at indices 0 to 3

// A point held in single precision: an element's centre and the pivot of a rotation.
struct PointF {
    float x = 0;
    float y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

// One quadrilateral element in a slot of an element set. Its identity is its slot number.
// It keeps no pointer to its table or to a grid: what needs them is handed them.
class Element {
  public:
    OneBased<Corner, 4> corners;
    OneBased<Connection, 4> connections;
    int32_t slot = 0;
    bool used = false;
    bool selected = false;

    // What the constructor does: fixes the slot number and places the corners, unlinked.
    void create(int32_t ownSlot, const CornerPoints& points);

    void init(bool inUse, const CornerPoints& points);
    void add() { used = true; }
    // Frees the slot; its corners rest on a small square whose bases go onto `grid`.
    void release(const Grid& grid);
    void copyTo(Element& dest) const;
    bool containsPoint(Point p) const;
    // A press at `p` on this element of `drawing`, whose anchor moves with the selection.
    bool pickAt(Point p, bool select, bool toggle, ElementTable& drawing);
    // The mean of the four corners, in single precision.
    PointF center() const;
    // Turns the corners about `pivot`; a positive angle turns clockwise on screen.
    void rotate(int32_t degrees, PointF pivot);
};

// One set of 50 element slots: the table, the undo snapshot or the clipboard.
//
// The table counts every way into it that could change it: each call of a non-const member
// (an element by number, an iteration, the slots as an array, an assignment) adds one. A
// count that has not moved therefore proves that nothing changed the table, as long as no
// reference into it is kept from one event to the next; the window and the commands keep
// slot numbers, never references. A burst of arrow keys relies on that instead of comparing
// the whole drawing at every press. Reading through a const table counts nothing.
struct ElementTable : private OneBased<Element, kMaxElements> {
    using Array = std::array<Element, kMaxElements>;

    ElementTable() = default;
    ElementTable(const ElementTable&) = default;
    ElementTable& operator=(const ElementTable& other) {
        OneBased::operator=(other);
        ++edits;
        return *this;
    }

    void create(const CornerPoints& points) {
        for (int n = 1; n <= kMaxElements; ++n)
            (*this)[n].create(n, points);
    }

    Element& operator[](int slot) {
        ++edits;
        return OneBased::operator[](slot);
    }
    const Element& operator[](int slot) const { return OneBased::operator[](slot); }
    using OneBased::size;
    auto begin() {
        ++edits;
        return items.begin();
    }
    auto end() {
        ++edits;
        return items.end();
    }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    // The 50 slots from index 0, for passes that walk them by index.
    Array& asArray() {
        ++edits;
        return items;
    }
    const Array& asArray() const { return items; }

    uint64_t editCount() const { return edits; }

  private:
    uint64_t edits = 0;
};

} // namespace cse
