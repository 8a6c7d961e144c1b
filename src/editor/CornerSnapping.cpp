/*
 * Finds the resting corner that a dragged corner should land on, measured in surface pixels but
 * answered in model units. Each search first compares the kept list with the drawing and makes it
 * again if they differ. The list is sorted by pixel x, so a binary search finds where the
 * reachable run starts and a short walk finishes it. The best match of each dragged corner then
 * competes with those of the others.
 */
#include "editor/CornerSnapping.h"

#include <algorithm>
#include <cstdlib>

namespace cse {

namespace {
// An element the drag leaves where it is: in use, and none of its corners moves.
bool staysPut(const Element& elem, const MovingSet& moving) {
    return elem.used && !moving.movesAnyOf(elem.slot);
}
} // namespace

// Compares the stored inputs, not the pixels: the same scales, the same slots staying and the same
// places give the same list.
bool CornerSnapTargets::describes(const ElementTable& table, const ViewTransform& view,
                                  const MovingSet& moving) const {
    if (!made || view.scaleX != scaleX || view.scaleY != scaleY) return false;
    for (std::size_t n = 0; n < table.asArray().size(); ++n) {
        const Element& elem = table.asArray()[n];
        const bool stays = staysPut(elem, moving);
        // Must come before the places are compared: a slot that did not stay when the list was
        // made has no current places stored.
        if (stays != stayed[n]) return false;
        if (!stays) continue;
        bool same = true;
        for (std::size_t k = 0; k < 4; ++k)
            same = same & (elem.corners.items[k].position() == places[n * 4 + k]);
        if (!same) return false;
    }
    return true;
}

void CornerSnapTargets::make(const ElementTable& table, const ViewTransform& view,
                             const MovingSet& moving) {
    count = 0;
    for (std::size_t n = 0; n < table.asArray().size(); ++n) {
        const Element& elem = table.asArray()[n];
        stayed[n] = staysPut(elem, moving);
        if (!stayed[n]) continue;
        for (std::size_t k = 0; k < 4; ++k) {
            const Point model = elem.corners.items[k].position();
            places[n * 4 + k] = model;
            // The order number joins slot and corner: array index 2 with corner index 1 gives 2 *
            // 4 + 1 = 9.
            byPixelX[count++] = {modelToScreen(view, model), model,
                                 static_cast<int32_t>(n * 4 + k)};
        }
    }
    // Only the first `count` entries are sorted, as those behind them may be left from a longer
    // list. The order number settles equal x, which std::sort alone would leave in no fixed order.
    std::sort(byPixelX.begin(), byPixelX.begin() + static_cast<std::ptrdiff_t>(count),
              [](const Target& a, const Target& b) {
                  return a.pixel.x != b.pixel.x ? a.pixel.x < b.pixel.x : a.order < b.order;
              });
    scaleX = view.scaleX;
    scaleY = view.scaleY;
    made = true;
}

std::optional<CornerSnapTarget> CornerSnapTargets::find(const ElementTable& table,
                                                        const ViewTransform& view,
                                                        const MovingSet& moving, Point freeOffset) {
    if (!describes(table, view, moving)) make(table, view, moving);
    if (count == 0) return std::nullopt;
    const auto first = byPixelX.begin();
    const auto last = byPixelX.begin() + static_cast<std::ptrdiff_t>(count);

    std::optional<CornerSnapTarget> best;
    int64_t bestAxis = 0, bestSquare = 0;
    moving.forEach(table, [&](const Corner& c) {
        // Starts from the base, not from where the corner stands now, so an earlier landing does
        // not shift the next search.
        const Point free{saturatingAdd(c.baseX, freeOffset.x),
                         saturatingAdd(c.baseY, freeOffset.y)};
        const Point p = modelToScreen(view, free);
        // Within reach on the x axis: a run of the list.
        auto at = std::lower_bound(first, last, int64_t{p.x} - kCornerSnapPixels,
                                   [](const Target& t, int64_t x) { return t.pixel.x < x; });
        const Target* nearest = nullptr;
        int64_t axis = 0, square = 0;
        for (; at != last && int64_t{at->pixel.x} <= int64_t{p.x} + kCornerSnapPixels; ++at) {
            const int64_t dx = std::llabs(int64_t{p.x} - at->pixel.x);
            const int64_t dy = std::llabs(int64_t{p.y} - at->pixel.y);
            if (dy > kCornerSnapPixels) continue;
            // The larger axis distance decides first: a corner 5 by 5 pixels away beats one 6 by 0
            // away, although its square distance is 50 against 36.
            const int64_t a = std::max(dx, dy), s = dx * dx + dy * dy;
            // The walk runs by pixel x, so a full tie needs the order number: of two corners 2
            // pixels to the left and right, the lower order wins even when it is met second.
            if (nearest && (a > axis || (a == axis && s > square) ||
                            (a == axis && s == square && at->order > nearest->order)))
                continue;
            nearest = &*at;
            axis = a;
            square = s;
        }
        // Leaves only the lambda: the search goes on with the next dragged corner.
        if (!nearest) return;
        // Across dragged corners only a nearer one takes over: the first wins a tie.
        if (best && (axis > bestAxis || (axis == bestAxis && square >= bestSquare))) return;
        best = CornerSnapTarget{c.slot, c.cornerNo, nearest->model};
        bestAxis = axis;
        bestSquare = square;
    });
    return best;
}

} // namespace cse
