#include "editor/DragSteps.h"

#include <optional>

#include "editor/CornerSnapping.h"
#include "editor/EditorState.h"

Point fitStepToGrid(const Grid& grid, Corner& reference, Point step) {
    const Point before = reference.position();
    reference.moveBy(step, true, true);
    const Point onGrid = grid.resolveToGrid(reference.position());
    reference.moveBy({-step.x, -step.y}, true, true);
    return difference(onGrid, before);
}

namespace {
template <class Visit> void forEachDraggedCorner(EditorState& state, Visit&& visit) {
    const bool elemDrag = state.gesture.elemDrag();
    for (auto& elem : state.elements) {
        if (!elem.used) continue;
        for (auto& corner : elem.corners)
            if (dragMovesCorner(elemDrag, elem.selected, corner.selected)) visit(corner);
    }
}

void shiftCorner(Corner& corner, Point by) {
    corner.x = saturate(int64_t{corner.x} + by.x);
    corner.y = saturate(int64_t{corner.y} + by.y);
    corner.realsFollowPosition();
}

bool insideArea(Point p) {
    return p.x >= -100 && p.x <= 100 && p.y >= -100 && p.y <= 100;
}
} // namespace

void showSnapMarker(EditorState& state, const CornerSnap& was) {
    const CornerSnap& now = state.gesture.snap;
    if (now.active == was.active && (!now.active || now.target == was.target)) return;
    if (now.active)
        state.host().setSnapMarker(now.target);
    else
        state.host().setSnapMarker(std::nullopt);
}

void takeBackCornerSnap(EditorState& state) {
    CornerSnap& snap = state.gesture.snap;
    if (!snap.active) return;
    snap.active = false;
    if (state.elements[snap.slot].corners[snap.corner].position() != snap.target) return;
    const Point back{-snap.shift.x, -snap.shift.y};
    forEachDraggedCorner(state, [&](Corner& c) { shiftCorner(c, back); });
}

void snapToCorners(EditorState& state, Point freeOffset) {
    Gesture& g = state.gesture;
    const bool elemDrag = g.elemDrag();
    const auto found = g.snapTargets.find(state.elements, state.view, elemDrag, freeOffset);
    if (!found) return;
    const Point shift =
        difference(found->target, state.elements[found->slot].corners[found->corner].position());
    if (!elemDrag) {
        bool fits = true;
        forEachDraggedCorner(state, [&](Corner& c) {
            fits = fits &&
                   insideArea({saturate(int64_t{c.x} + shift.x), saturate(int64_t{c.y} + shift.y)});
        });
        if (!fits) return;
    }
    forEachDraggedCorner(state, [&](Corner& c) { shiftCorner(c, shift); });
    g.snap = CornerSnap{true, shift, found->target, found->slot, found->corner};
}

bool sameSnap(const CornerSnap& a, const CornerSnap& b) {
    return a.active == b.active && (!a.active || (a.shift == b.shift && a.target == b.target));
}

void endCornerSnap(EditorState& state) {
    const CornerSnap was = state.gesture.snap;
    state.gesture.snap = CornerSnap{};
    showSnapMarker(state, was);
}
