#pragma once
#include <array>
#include <cstdint>

#include "model/Element.h"

namespace cse {

struct ElementState {
    std::array<CornerState, 4> corners;
    std::array<LinkState, 4> links;
    bool used = false;
    bool selected = false;
    friend bool operator==(const ElementState&, const ElementState&) = default;
};

// The drawing as one history step must put it back: every slot's use, corners, selection
// and both halves of every link. A fraction of an ElementTable's size, because the history
// keeps two of these per step; slot numbers and bindings never change, so they are left out.
struct DrawingSnapshot {
    std::array<ElementState, kMaxElements> elements;

    void capture(const ElementTable& table);
    void restore(ElementTable& table) const;
    // Whether `table` holds the same drawing: slots in use, corner positions and links.
    // Selection, anchor marks and the drag bookkeeping (base, offset, reals) are not part of
    // it: a click rebases every slot's reals, and must not count as a change.
    bool sameDrawingAs(const ElementTable& table) const;
    // Whether capturing `table` would give exactly this snapshot, without writing one.
    bool holds(const ElementTable& table) const;

    friend bool operator==(const DrawingSnapshot&, const DrawingSnapshot&) = default;
};

} // namespace cse
