/*
 * Supplies the steps from which tools build their press, move and release handling. Hit tests and
 * the band work in surface pixels, while offsets, the read-out and click picking work in model
 * points. The functions share the gesture record in the session, whose press point must be set
 * before an offset or the band is asked for.
 */
#include "editor/GestureParts.h"

#include <algorithm>
#include <cstdlib>

#include "editor/DragSteps.h"
#include "editor/DocumentSession.h"
#include "editor/Measurements.h"
#include "view/ViewTransform.h"

namespace cse {

bool pointInRect(Point p, const PixelRect& rect) {
    return rect.left <= p.x && p.x <= rect.right && rect.top <= p.y && p.y <= rect.bottom;
}

PixelRect spanning(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool beyondThreshold(Point p, Point from) {
    constexpr int64_t kThreshold = 4;
    // Widening to 64 bits keeps the subtraction from overflowing for far-apart coordinates. From a
    // press at x = 10, x = 14 is still a click and x = 15 is beyond.
    return std::llabs(int64_t{p.x} - from.x) > kThreshold ||
           std::llabs(int64_t{p.y} - from.y) > kThreshold;
}

Point snappedOffset(const DocumentSession& state, Point at) {
    return difference(state.grid.resolveToGrid(at),
                      state.grid.resolveToGrid(state.gesture.downModel));
}

Point unsnappedOffset(const DocumentSession& state, Point at) {
    return difference(at, state.gesture.downModel);
}

void drawBand(DocumentSession& state) {
    state.host().xorRubberBand(state.gesture.downPoint, state.gesture.bandPoint);
}

void moveBand(DocumentSession& state, Point to) {
    // Erases the old outline, so it must run before the band point changes.
    drawBand(state);
    state.gesture.bandPoint = to;
    drawBand(state);
}

void showHoverStatus(DocumentSession& state, Point at) {
    const Point g = state.grid.resolveToGrid(at);
    state.host().setStatusText(pairText(g.x, g.y));
}

void showBandStatus(DocumentSession& state, Point to) {
    const Point d = snappedOffset(state, to);
    state.host().setStatusText(pairText(d.x, d.y));
}

void clickSelect(DocumentSession& state, Point point, bool ctrl) {
    if (!ctrl) {
        deselectAllCorners(state);
        deselectAllElements(state);
    }
    for (auto& elem : state.elements)
        elem.pickAt(point, true, ctrl, state.elements);
}

void bandSelect(DocumentSession& state, const PixelRect& rect, bool ctrl) {
    // Elements stay selected here: a band that catches no corner leaves their selection alone.
    if (!ctrl) deselectAllCorners(state);
    for (auto& elem : state.elements) {
        if (!elem.used) continue;
        for (auto& corner : elem.corners) {
            if (!pointInRect(modelToScreen(state.view, corner.position()), rect)) continue;
            // A band that takes in a corner selects corners, not elements.
            deselectAllElements(state);
            // With Ctrl, a corner toggled off leaves the anchor where it was; only one switched on
            // takes it.
            corner.selected = ctrl ? !corner.selected : true;
            // The anchor ends on the last corner selected in scan order.
            if (corner.selected) {
                clearAnchors(state.elements);
                corner.anchor = true;
            }
        }
    }
}

void settleAfterRelease(DocumentSession& state) {
    state.host().showPointer();
    state.document.recount();
    rebaseCorners(state.elements);
}

void deselectAllElements(DocumentSession& state) {
    for (auto& elem : state.elements)
        elem.selected = false;
}

// Clears only the selected flags; anchors stay as they are.
void deselectAllCorners(DocumentSession& state) {
    for (auto& elem : state.elements)
        for (auto& corner : elem.corners)
            corner.selected = false;
}

} // namespace cse
