#pragma once
#include <array>
#include <cstdint>

#include "model/Element.h"

namespace cse {

// The kinds of move that take corners of the drawing along.
enum class MoveKind {
    CornerDrag,  // a drag of corners: every selected corner
    ElementDrag, // a drag of elements: every corner of a selected element, and every selected
                 // corner
    Selection,   // the arrow keys and Move Precisely: the selected elements whole when any is
                 // selected, else every selected corner
};

// A corner by slot and corner number, both from 1; slot 0 is none.
struct CornerRef {
    int32_t slot = 0;
    int32_t corner = 0;
};

// Which corners one move takes, and the corner it is measured by. A drag, its landing on a
// corner, its link re-check and its measurement, an arrow key and Move Precisely all read it,
// so that they never disagree; it is worked out once per drag step that follows a change of
// the table, and once per key or command, never per corner. A plain value: no allocation.
class MovingSet {
  public:
    bool moves(int32_t slot, int32_t corner) const {
        return movesAnyOf(slot) && corner >= 1 && corner <= 4 &&
               ((bits[static_cast<std::size_t>(slot - 1)] >> (corner - 1)) & 1u) != 0;
    }
    // Whether any corner of the slot moves: an element the move leaves where it is has none.
    bool movesAnyOf(int32_t slot) const {
        return slot >= 1 && slot <= kMaxElements && bits[static_cast<std::size_t>(slot - 1)] != 0;
    }
    int32_t count() const { return cornerCount; }
    // Of those, the corners that Keep Links While Dragging took along (takeLinkedCornersAlong).
    int32_t takenAlong() const { return takenAlongCount; }
    bool empty() const { return cornerCount == 0; }
    // The elements move rigidly, neither held inside the area nor snapped corner by corner:
    // an element drag, or the keys with elements selected.
    bool elementsWhole() const { return whole; }
    // A drag's pressed corner (corner 1 of the pressed element in an element drag); for the
    // keys, corner 1 of the lowest selected element, or the one selected corner; else none.
    CornerRef reference() const { return referenceCorner; }
    MoveKind kind() const { return moveKind; }

    // The slots with a moving corner, slot n at n - 1.
    std::array<bool, kMaxElements> slotsMoving() const {
        std::array<bool, kMaxElements> out{};
        for (std::size_t n = 0; n < out.size(); ++n)
            out[n] = bits[n] != 0;
        return out;
    }

    // Calls `visit` with every moving corner of `table`, in slot and corner order.
    template <class Table, class Visit> void forEach(Table& table, Visit&& visit) const {
        auto& elems = table.asArray();
        for (std::size_t n = 0; n < elems.size(); ++n) {
            if (bits[n] == 0) continue;
            for (std::size_t k = 0; k < 4; ++k)
                if ((bits[n] >> k) & 1u) visit(elems[n].corners.items[k]);
        }
    }

  private:
    friend MovingSet movingSet(const ElementTable& table, MoveKind kind, CornerRef pressed);
    friend void takeLinkedCornersAlong(MovingSet& moving, const ElementTable& table);
    std::array<uint8_t, kMaxElements> bits{}; // corner k of slot n + 1 at bit k - 1
    int32_t cornerCount = 0;
    int32_t takenAlongCount = 0;
    bool whole = false;
    CornerRef referenceCorner;
    MoveKind moveKind = MoveKind::Selection;
};

// The one rule of what moves: a selected corner of an element in use, and in an element drag
// (or for the keys, when any element is selected) every corner of a selected element in use.
// For the keys with elements selected only the elements move, whole. `pressed` is a drag's
// reference corner; the keys find theirs.
MovingSet movingSet(const ElementTable& table, MoveKind kind, CornerRef pressed = {});

} // namespace cse
