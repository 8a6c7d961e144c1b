#include "editor/SelectionTool.h"

#include <utility>

#include "editor/CommandRunner.h"
#include "editor/DocumentSession.h"
#include "editor/GestureParts.h"
#include "editor/Measurements.h"
#include "editor/Unsaved.h"
#include "view/ViewTransform.h"

namespace cse {

Corner& SelectionTool::referenceCorner(DocumentSession& state) const {
    return state.elements[drag.reference.slot].corners[drag.reference.corner];
}

// ---- press ----

// The highest slot is the one drawn on top, so the scan runs downward; corners are tried
// before any body, because the 4-unit margin along the outline belongs to the corners.
bool SelectionTool::pressCorner(DocumentSession& state, Point point, Modifiers keys) {
    const bool ctrl = keys.ctrl;
    // With Alt the press takes the corner of the stack that is selected, so that the one a
    // step reached is dragged, not the one on top.
    if (keys.alt) {
        const CornerStack stack = CornerStack::at(state.elements, point);
        if (stack.empty()) return false;
        pressHit = PressHit::Corner;
        drag.reference = altPressCorner(state.elements, stack);
        if (referenceCorner(state).selected)
            wasSelected = true;
        else if (!ctrl)
            deselectAllCorners(state);
        return true;
    }
    for (int n = kMaxElements; n >= 1; --n) {
        Element& elem = state.elements[n];
        if (!elem.used) continue;
        for (int k = 1; k <= 4; ++k) {
            Corner& corner = elem.corners[k];
            if (!corner.isHitBy(point)) continue;
            pressHit = PressHit::Corner;
            drag.reference = {n, k};
            if (corner.selected)
                wasSelected = true;
            else if (!ctrl)
                deselectAllCorners(state);
            return true;
        }
    }
    return false;
}

bool SelectionTool::pressBody(DocumentSession& state, Point point) {
    for (int n = kMaxElements; n >= 1; --n) {
        Element& elem = state.elements[n];
        if (!elem.used || !elem.containsPoint(point)) continue;
        pressHit = PressHit::Element;
        drag.reference.slot = n;
        wasSelected = elem.selected;
        return true;
    }
    return false;
}

void SelectionTool::press(DocumentSession& state, PointerAt at, Modifiers keys) {
    wasSelected = false;
    current = SelectionStep::Pressed;
    pressHit = PressHit::Nothing;
    // Shift makes every gesture a band or a click.
    if (!keys.shift) {
        if (!pressCorner(state, at.model, keys)) pressBody(state, at.model);
    }
    // Before anything moves, even if the gesture ends as a plain click.
    if (pressHit != PressHit::Nothing) {
        markUnsavedAnyway(state, UnsavedAnyway::PressOnElement);
        openPressMark(state);
    }
    drawBand(state);
}

// ---- move ----

// Where the drag's steps start from, for snapping to corners and the measurements: read
// before the first step, with the band point still that of the event before.
void SelectionTool::noteDragStart(DocumentSession& state) {
    drag.startOffset = unsnappedOffset(state, state.gesture.bandModel);
    drag.startReference = referenceCorner(state).position();
    drag.snap = CornerSnap{};
    drag.movingAtEdits = UINT64_MAX;
    // An Alt drag takes what it pressed alone, whatever the switch says.
    drag.keepLinks = state.program.keepLinksWhileDragging && !state.gesture.atPress.alt;
}

void SelectionTool::startCornerDrag(DocumentSession& state) {
    current = SelectionStep::CornerDragging;
    drag.kind = MoveKind::CornerDrag;
    deselectAllElements(state);
    Corner& corner = referenceCorner(state);
    if (!wasSelected) {
        clearAnchors(state.elements);
        corner.anchor = true;
    }
    corner.selected = true;
    state.host().hidePointer();
    rebaseCorners(state.elements);
    noteDragStart(state);
    drawingChanged(state);
}

void SelectionTool::startElementDrag(DocumentSession& state) {
    // Ctrl at the press lets an unselected element join the selection it is dragged with.
    if (!wasSelected && !state.gesture.atPress.ctrl) deselectAllElements(state);
    current = SelectionStep::ElementDragging;
    drag.kind = MoveKind::ElementDrag;
    deselectAllCorners(state);
    state.elements[drag.reference.slot].selected = true;
    drag.reference.corner = 1;
    rebaseCorners(state.elements);
    noteDragStart(state);
    drawingChanged(state);
}

void SelectionTool::leavePressed(DocumentSession& state) {
    switch (pressHit) {
    case PressHit::Corner:
        startCornerDrag(state);
        break;
    case PressHit::Element:
        startElementDrag(state);
        break;
    case PressHit::Nothing:
        current = SelectionStep::Banding;
        break;
    }
}

// One move of a drag. `step` is the change of the pointer's snapped offset since the
// previous event. With `unsnapped` the step is instead what brings the dragged corners to
// where the pointer's own offset since the drag began puts them, whatever the grid or a
// corner did to them before, so that they follow the pointer exactly. With `toCorners` the
// dragged corners may land on a corner that stays. Without either, exactly the drag step of
// the classic editor: in an element drag the step is changed so that the reference corner
// lands on the grid, and every other corner keeps its offset to it, on the grid or not.
void SelectionTool::dragStep(DocumentSession& state, Point step, Point at, bool unsnapped,
                             bool toCorners) {
    const bool elemDrag = current == SelectionStep::ElementDragging;
    // Nothing has touched the drawing since the last step left every link meeting.
    const bool linksMet = drag.linksMetAtEdits == std::as_const(state.elements).editCount();
    const CornerSnap was = drag.snap;
    const MovingSet& moving = dragMovingSet(state, drag);
    takeBackCornerSnap(state, drag, moving);
    if (unsnapped) {
        const Corner& reference = referenceCorner(state);
        const Point wanted = difference(unsnappedOffset(state, at), drag.startOffset);
        step = difference(wanted, {reference.dragX, reference.dragY});
    }
    if (step != Point{0, 0}) {
        if (elemDrag && !unsnapped) step = fitStepToGrid(state.grid, referenceCorner(state), step);
        // A corner drag holds each corner inside the area and snaps it on its own; an
        // element moves rigidly and may leave the area.
        const MoveRules rules{.grid = !elemDrag && !unsnapped ? &state.grid : nullptr,
                              .insideArea = !elemDrag};
        moving.forEach(state.elements, [&](Corner& c) { c.moveBy(step, rules); });
    }
    if (toCorners)
        snapToCorners(state, drag, moving,
                      difference(unsnappedOffset(state, at), drag.startOffset));
    showSnapMarker(state, drag.snap, was);
    // Moving corners changes nothing of what moves.
    keepDragMovingSet(state, drag);
    if (step == Point{0, 0} && sameSnap(was, drag.snap)) return;
    const Corner& reference = referenceCorner(state);
    state.host().setStatusText("LP: " + pairText(reference.x, reference.y));
    // A link broken here stays broken when the sides meet again: only Connect makes links.
    // Only the elements with a corner dragged have moved since every link met.
    if (linksMet)
        updateConnectionsTouching(state.elements, moving.slotsMoving());
    else
        updateConnections(state.elements);
    drag.linksMetAtEdits = std::as_const(state.elements).editCount();
    keepDragMovingSet(state, drag);
    drawingChanged(state);
}

void SelectionTool::move(DocumentSession& state, PointerAt at, Modifiers keys) {
    const Gesture& g = state.gesture;
    // Once past the threshold the gesture never falls back to a click-in-waiting, even if
    // the pointer returns.
    if (current == SelectionStep::Pressed && beyondThreshold(at.pixel, g.downPoint))
        leavePressed(state);
    const bool isDrag = dragging() != nullptr;
    // The key that suspends snapping acts on drags only; with it the drag step works out its
    // own step from the pointer's unsnapped movement.
    const bool unsnapped = isDrag && keys.suspendSnapping;
    // The offset the previous event had reached: only the change since then moves anything,
    // so dragged items trail the pointer by what it covered before the drag began.
    const Point before = snappedOffset(state, g.bandModel);
    if (bandShown()) moveBand(state, at.pixel);
    const Point step = difference(snappedOffset(state, at.model), before);
    // Snapping to corners follows the pointer within a grid step too, and a snap that is
    // suspended or switched off meanwhile must be taken back.
    const bool toCorners = isDrag && state.program.snapToCorners && !keys.suspendSnapping;
    if (step == Point{0, 0} && !toCorners && !unsnapped && !drag.snap.active) return;
    if (isDrag)
        dragStep(state, step, at.model, unsnapped, toCorners);
    else
        showBandStatus(state, at.model);
}

// ---- release ----

void SelectionTool::release(DocumentSession& state, PointerAt at, Modifiers keys) {
    const SelectionStep finished = current;
    const bool dragged = dragging() != nullptr;
    // The pointer reappears on the dropped corner, which snapping or the edge of the area
    // may have kept away from where the button was let go.
    if (finished == SelectionStep::CornerDragging)
        state.host().movePointer(modelToScreen(state.view, referenceCorner(state).position()));
    // A press that ended as a click leaves its mark open.
    if (dragged) closePressMark(state);
    settleAfterRelease(state);
    endCornerSnap(state, drag);
    current = SelectionStep::Idle;
    Gesture& g = state.gesture;
    // Judged on the release point alone, whatever the pointer did in between: a click, the
    // end of a drag that came back near the press point, or a band selection.
    const bool away = beyondThreshold(at.pixel, g.downPoint);
    if (!away && !dragged) {
        // Alt at the press steps through the corners stacked there instead.
        const bool stepping = g.atPress.alt && !g.atPress.shift;
        if (!stepping || !stepThroughStack(state, at.model)) clickSelect(state, at.model, keys.ctrl);
    } else if (!away && wasSelected && finished == SelectionStep::CornerDragging) {
        referenceCorner(state).selected = false;
    } else if (!away && wasSelected && finished == SelectionStep::ElementDragging) {
        state.elements[drag.reference.slot].selected = false;
    } else {
        g.bandPoint = at.pixel;
        g.bandModel = at.model;
        if (!dragged && away) bandSelect(state, spanning(at.pixel, g.downPoint), keys.ctrl);
    }
    // Also wipes the band.
    drawingChanged(state);
}

void SelectionTool::cancel(DocumentSession& state) {
    endCornerSnap(state, drag);
    current = SelectionStep::Idle;
}

// A drag names its step; a click or a band has one only when a command ran while the button
// was held.
std::optional<StepKind> SelectionTool::stepKind() const {
    if (current == SelectionStep::CornerDragging) return StepKind::MoveCorners;
    if (current == SelectionStep::ElementDragging) return StepKind::MoveElements;
    return std::nullopt;
}

} // namespace cse
