#include "editor/CornerSnapping.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "model/Element.h"
#include "view/ViewTransform.h"

namespace {
int32_t saturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + b;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(sum);
}

bool anyCornerSelected(const Element& elem) {
    for (const Corner& c : elem.corners)
        if (c.selected) return true;
    return false;
}

// An element the drag leaves where it is: in an element drag one not selected, in a corner
// drag one with no selected corner (a dragged corner never lands on a corner of its own
// element, which would fold it).
bool staysPut(const Element& elem, bool elementDrag) {
    return elem.used && !(elementDrag ? elem.selected : anyCornerSelected(elem));
}

struct Target {
    Point pixel;
    Point model;
};
} // namespace

Point CornerPixelCache::pixelOf(const ViewTransform& view, const Corner& corner) {
    if (view.scaleX != scaleX || view.scaleY != scaleY) {
        for (Entry& e : entries) e.known = false;
        scaleX = view.scaleX;
        scaleY = view.scaleY;
    }
    const std::size_t at = static_cast<std::size_t>(corner.slot) * 5 +
                           static_cast<std::size_t>(corner.cornerNo);
    if (at >= entries.size()) return modelToScreen(view, corner.position());
    Entry& e = entries[at];
    if (!e.known || e.model != corner.position()) {
        e.model = corner.position();
        e.pixel = modelToScreen(view, e.model);
        e.known = true;
    }
    return e.pixel;
}

bool dragMovesCorner(bool elementDrag, bool elementSelected, bool cornerSelected) {
    return elementDrag ? elementSelected : cornerSelected;
}

std::optional<CornerSnapTarget> findCornerSnap(const ElementTable& table,
                                               const ViewTransform& view, bool elementDrag,
                                               Point freeOffset, CornerPixelCache& cache) {
    // The corners that stay, on the surface, with the box around them: a dragged corner
    // farther than the snapping distance from the box needs no closer look.
    std::array<Target, kMaxElements * 4> targets;
    std::size_t count = 0;
    int32_t left = INT32_MAX, right = INT32_MIN, top = INT32_MAX, bottom = INT32_MIN;
    for (const Element& elem : table) {
        if (!staysPut(elem, elementDrag)) continue;
        for (const Corner& c : elem.corners) {
            const Point pixel = cache.pixelOf(view, c);
            targets[count++] = {pixel, c.position()};
            left = std::min(left, pixel.x);
            right = std::max(right, pixel.x);
            top = std::min(top, pixel.y);
            bottom = std::max(bottom, pixel.y);
        }
    }
    if (count == 0) return std::nullopt;

    std::optional<CornerSnapTarget> best;
    int64_t bestAxis = 0, bestSquare = 0;
    for (const Element& elem : table) {
        if (!elem.used) continue;
        for (const Corner& c : elem.corners) {
            if (!dragMovesCorner(elementDrag, elem.selected, c.selected)) continue;
            const Point free{saturatingAdd(c.baseX, freeOffset.x),
                             saturatingAdd(c.baseY, freeOffset.y)};
            const Point p = modelToScreen(view, free);
            if (int64_t{p.x} < int64_t{left} - kCornerSnapPixels ||
                int64_t{p.x} > int64_t{right} + kCornerSnapPixels ||
                int64_t{p.y} < int64_t{top} - kCornerSnapPixels ||
                int64_t{p.y} > int64_t{bottom} + kCornerSnapPixels)
                continue;
            for (std::size_t i = 0; i < count; ++i) {
                const int64_t dx = std::llabs(int64_t{p.x} - targets[i].pixel.x);
                const int64_t dy = std::llabs(int64_t{p.y} - targets[i].pixel.y);
                if (dx > kCornerSnapPixels || dy > kCornerSnapPixels) continue;
                const int64_t axis = std::max(dx, dy), square = dx * dx + dy * dy;
                if (best && (axis > bestAxis || (axis == bestAxis && square >= bestSquare)))
                    continue;
                best = CornerSnapTarget{elem.slot, c.cornerNo, targets[i].model};
                bestAxis = axis;
                bestSquare = square;
            }
        }
    }
    return best;
}
