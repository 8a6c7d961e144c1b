#pragma once
#include <array>
#include <cstdint>

#include "model/Element.h"
#include "problems/Geometry.h"

namespace cse {

// What the pair checks need of an element in use, worked out once per check of the drawing.
struct Shape {
    int32_t slot = 0;
    Quad q;
    int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    // Neither degenerate nor self-crossing: its inside is a plain area.
    bool simple = true;
};

// Whether side `side` of `e` is linked to side `otherSide` of slot `otherSlot`.
bool linked(const Element& e, int side, int32_t otherSlot, int otherSide);

// For each shape i (an index into `shapes`, which are in slot order), bit j for each later
// shape j that the pair checks must look at with it. A pair left out is one on which no
// pair check can find anything; a pair in may still turn out to have no problem.
using PairsToCheck = std::array<uint64_t, kMaxElements>;
PairsToCheck pairsToCheck(const ElementTable& drawing, const std::array<Shape, kMaxElements>& shapes,
                          int used);

} // namespace cse
