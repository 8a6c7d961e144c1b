#include "model/Corner.h"

#include <cstdlib>

#include "model/Element.h"

namespace cse {

namespace {
bool outsideArea(int32_t v) {
    return v < -kAreaLimit || v > kAreaLimit;
}
} // namespace

void Corner::init(int32_t ownerSlot, int32_t number, Point p) {
    slot = ownerSlot;
    cornerNo = number;
    placeUnderReals(p);
    selected = false;
    anchor = false;
}

void Corner::copyTo(Corner& dest) const {
    dest.x = x;
    dest.y = y;
    dest.baseX = baseX;
    dest.baseY = baseY;
    dest.dragX = dragX;
    dest.dragY = dragY;
    dest.keptRealX = keptRealX;
    dest.keptRealY = keptRealY;
    dest.realsKept = realsKept;
    dest.selected = selected;
    dest.anchor = false;
}

void Corner::moveBy(Point delta, MoveRules rules) {
    const int32_t oldX = x, oldY = y;
    dragX = saturatingAdd(dragX, delta.x);
    dragY = saturatingAdd(dragY, delta.y);
    x = saturatingAdd(baseX, dragX);
    y = saturatingAdd(baseY, dragY);
    // Each axis is held back on its own, and the drag offset keeps the full movement, so
    // the corner follows the pointer again once base plus offset is back in range.
    if (rules.insideArea) {
        if (outsideArea(x)) x = oldX;
        if (outsideArea(y)) y = oldY;
    }
    if (rules.grid) {
        Point snapped = rules.grid->resolveToGrid({x, y});
        x = snapped.x;
        y = snapped.y;
    }
    realsFollowPosition();
}

bool Corner::isHitBy(Point p) const {
    return std::llabs(int64_t{p.x} - x) <= kHitMargin && std::llabs(int64_t{p.y} - y) <= kHitMargin;
}

void clearAnchors(ElementTable& table) {
    for (auto& elem : table)
        for (auto& corner : elem.corners)
            corner.anchor = false;
}

void rebaseCorners(ElementTable& table) {
    for (auto& elem : table)
        for (auto& corner : elem.corners)
            corner.setPosition(corner.position());
}

} // namespace cse
