#include "editor/DragSteps.h"

#include <optional>
#include <utility>

#include "editor/CornerSnapping.h"
#include "editor/EditorState.h"

Point fitStepToGrid(const Grid& grid, Corner& reference, Point step) {
    const Point before = reference.position();
    reference.moveBy(step, true, true);
    const Point onGrid = grid.resolveToGrid(reference.position());
    reference.moveBy({-step.x, -step.y}, true, true);
    return difference(onGrid, before);
}

const MovingSet& dragMovingSet(EditorState& state) {
    Gesture& g = state.gesture;
    const MoveKind kind = g.elemDrag() ? MoveKind::ElementDrag : MoveKind::CornerDrag;
    if (g.movingAtEdits != std::as_const(state.elements).editCount() || g.moving.kind() != kind)
        g.moving = movingSet(state.elements, kind, {g.hitSlot, g.hitCorner});
    g.movingAtEdits = std::as_const(state.elements).editCount();
    return g.moving;
}

void keepDragMovingSet(EditorState& state) {
    state.gesture.movingAtEdits = std::as_const(state.elements).editCount();
}

namespace {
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

void takeBackCornerSnap(EditorState& state, const MovingSet& moving) {
    CornerSnap& snap = state.gesture.snap;
    if (!snap.active) return;
    snap.active = false;
    if (state.elements[snap.slot].corners[snap.corner].position() != snap.target) return;
    const Point back{-snap.shift.x, -snap.shift.y};
    moving.forEach(state.elements, [&](Corner& c) { shiftCorner(c, back); });
}

void snapToCorners(EditorState& state, const MovingSet& moving, Point freeOffset) {
    Gesture& g = state.gesture;
    const auto found = g.snapTargets.find(state.elements, state.view, moving, freeOffset);
    if (!found) return;
    const Point shift =
        difference(found->target, state.elements[found->slot].corners[found->corner].position());
    if (!moving.elementsWhole()) {
        bool fits = true;
        moving.forEach(state.elements, [&](Corner& c) {
            fits = fits &&
                   insideArea({saturate(int64_t{c.x} + shift.x), saturate(int64_t{c.y} + shift.y)});
        });
        if (!fits) return;
    }
    moving.forEach(state.elements, [&](Corner& c) { shiftCorner(c, shift); });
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
