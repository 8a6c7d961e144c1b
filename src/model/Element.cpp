#include "model/Element.h"

#include <algorithm>

#include "model/Grid.h"

namespace cse {

namespace {
constexpr CornerPoints kDeletedCorners{{{-40, 40}, {-40, -40}, {40, -40}, {40, 40}}};
} // namespace

void Element::create(int32_t ownSlot, const CornerPoints& points) {
    // The whole element is set back at once rather than corner by corner and link by link:
    // the same fresh fields, but one block write instead of eight, which counts where tables
    // are built over and over (a fuzzer resets three of them before every input).
    *this = Element();
    slot = ownSlot;
    for (int k = 1; k <= 4; ++k) {
        corners[k].init(ownSlot, k, points[k - 1]);
        connections[k].init(ownSlot, ownSlot, k, Side(k - 1), Side(k - 1));
    }
}

void Element::init(bool inUse, const CornerPoints& points) {
    used = inUse;
    for (int k = 1; k <= 4; ++k)
        corners[k].init(slot, k, points[k - 1]);
}

void Element::release(const Grid& grid) {
    used = false;
    selected = false;
    for (int k = 1; k <= 4; ++k) {
        corners[k].selected = false;
        corners[k].setPosition(kDeletedCorners[k - 1], grid);
    }
    // Links stay marked until the next updateConnections ends them on both sides.
}

void Element::copyTo(Element& dest) const {
    dest.selected = selected;
    dest.used = used;
    for (int k = 1; k <= 4; ++k) {
        corners[k].copyTo(dest.corners[k]);
        connections[k].copyTo(dest.connections[k]);
    }
}

bool Element::containsPoint(Point p) const {
    int64_t minX = corners[1].x, maxX = minX, minY = corners[1].y, maxY = minY;
    for (int k = 2; k <= 4; ++k) {
        minX = std::min<int64_t>(minX, corners[k].x);
        maxX = std::max<int64_t>(maxX, corners[k].x);
        minY = std::min<int64_t>(minY, corners[k].y);
        maxY = std::max<int64_t>(maxY, corners[k].y);
    }
    // The box shrinks by the corners' hit margin, so a point near the outline belongs to a
    // corner rather than to the body.
    return minX + kHitMargin <= p.x && p.x <= maxX - kHitMargin && minY + kHitMargin <= p.y &&
           p.y <= maxY - kHitMargin;
}

namespace {
// The anchor passes to the selected corner that comes last in slot order, then corner order;
// with no corner selected there is no anchor.
void handAnchorToLastSelected(ElementTable& table) {
    Corner* last = nullptr;
    for (auto& elem : table) {
        if (!elem.used) continue;
        for (auto& corner : elem.corners)
            if (corner.selected) last = &corner;
    }
    clearAnchors(table);
    if (last) last->anchor = true;
}
} // namespace

bool Element::pickAt(Point p, bool select, bool toggle, ElementTable& drawing) {
    if (!used) return false;
    if (select) {
        for (auto& corner : corners) {
            if (!corner.isHitBy(p)) continue;
            corner.selected = toggle ? !corner.selected : true;
            if (corner.anchor && !corner.selected) handAnchorToLastSelected(drawing);
            if (corner.selected) {
                clearAnchors(drawing);
                corner.anchor = true;
            }
            return true;
        }
    }
    if (!containsPoint(p)) return false;
    if (select) selected = toggle ? !selected : true;
    return true;
}

} // namespace cse
