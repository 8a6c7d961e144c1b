/*
 * Carries the state a drag keeps between steps: which corners move, and the corner snap laid over
 * their positions. A snap lives in `drag.snap`: takeBackCornerSnap subtracts its shift before the
 * next step, snapToCorners adds a new one, and endCornerSnap forgets it but leaves the corners in
 * place. The moving set is cached against the table's edit count, so a step that edits the table
 * must call keepDragMovingSet afterwards or the next dragMovingSet builds it again.
 */
#include "editor/DragSteps.h"

#include <optional>
#include <utility>

#include "editor/CornerSnapping.h"
#include "editor/DocumentSession.h"
#include "editor/LinkedCorners.h"

namespace cse {

Point fitStepToGrid(const Grid& grid, Corner& reference, Point step) {
    const Point before = reference.position();
    reference.moveBy(step, kFreeMove);
    // With a spacing of 10, a reference at x 13 and a step of 10 reach 23, which resolves to 20,
    // so the step returned is 7.
    const Point onGrid = grid.resolveToGrid(reference.position());
    reference.moveBy({-step.x, -step.y}, kFreeMove);
    return difference(onGrid, before);
}

const MovingSet& dragMovingSet(const DocumentSession& state, Drag& drag) {
    if (drag.movingAtEdits != state.elements.editCount() || drag.moving.kind() != drag.kind) {
        drag.moving = movingSet(state.elements, drag.kind, drag.reference);
        if (drag.keepLinks) takeLinkedCornersAlong(drag.moving, state.elements);
    }
    drag.movingAtEdits = state.elements.editCount();
    return drag.moving;
}

void keepDragMovingSet(const DocumentSession& state, Drag& drag) {
    drag.movingAtEdits = state.elements.editCount();
}

namespace {
void shiftCorner(Corner& corner, Point by) {
    corner.x = saturate(int64_t{corner.x} + by.x);
    corner.y = saturate(int64_t{corner.y} + by.y);
    corner.realsFollowPosition();
}
} // namespace

void showSnapMarker(DocumentSession& state, const CornerSnap& now, const CornerSnap& was) {
    if (now.active == was.active && (!now.active || now.target == was.target)) return;
    if (now.active)
        state.host().setSnapMarker(now.target);
    else
        state.host().setSnapMarker(std::nullopt);
}

void takeBackCornerSnap(DocumentSession& state, Drag& drag, const MovingSet& moving) {
    CornerSnap& snap = drag.snap;
    if (!snap.active) return;
    // Cleared before the check below, so that a snap whose corner has since moved is dropped for
    // good, not subtracted later.
    snap.active = false;
    if (state.elements[snap.slot].corners[snap.corner].position() != snap.target) return;
    const Point back{-snap.shift.x, -snap.shift.y};
    moving.forEach(state.elements, [&](Corner& c) { shiftCorner(c, back); });
}

void snapToCorners(DocumentSession& state, Drag& drag, const MovingSet& moving, Point freeOffset) {
    const auto found = drag.snapTargets.find(state.elements, state.view, moving, freeOffset);
    if (!found) return;
    // Measured from where the corner stands now, not from its free place: standing at x 90 with
    // the target at 97, everything shifts by 7.
    const Point shift =
        difference(found->target, state.elements[found->slot].corners[found->corner].position());
    if (!moving.elementsWhole()) {
        // Every corner is tested before the first one moves, so a refusal leaves the corners and
        // `drag.snap` untouched.
        bool fits = true;
        moving.forEach(state.elements, [&](Corner& c) {
            fits = fits &&
                   insideArea(saturate(int64_t{c.x} + shift.x), saturate(int64_t{c.y} + shift.y));
        });
        if (!fits) return;
    }
    moving.forEach(state.elements, [&](Corner& c) { shiftCorner(c, shift); });
    drag.snap = CornerSnap{true, shift, found->target, found->slot, found->corner};
}

bool sameSnap(const CornerSnap& a, const CornerSnap& b) {
    return a.active == b.active && (!a.active || (a.shift == b.shift && a.target == b.target));
}

void endCornerSnap(DocumentSession& state, Drag& drag) {
    const CornerSnap was = drag.snap;
    drag.snap = CornerSnap{};
    showSnapMarker(state, drag.snap, was);
}

} // namespace cse
