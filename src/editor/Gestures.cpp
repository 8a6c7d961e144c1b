#include "editor/Gestures.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "editor/CommandRunner.h"
#include "editor/DragSteps.h"
#include "editor/EditorState.h"
#include "editor/HistoryCommands.h"
#include "editor/Measurements.h"
#include "editor/NewElements.h"
#include "view/ViewTransform.h"

namespace {
// Pixels the pointer must leave the press point by, on either axis, before a drag or a band
// begins; smaller movements still count as a click.
constexpr int64_t kThreshold = 4;

bool beyondThreshold(Point p, Point from) {
    return std::llabs(int64_t{p.x} - from.x) > kThreshold ||
           std::llabs(int64_t{p.y} - from.y) > kThreshold;
}

// How far the pointer over model point `at` lies from the press point, both snapped, in
// model units.
Point snappedOffset(const EditorState& state, Point at) {
    return difference(state.grid.resolveToGrid(at),
                      state.grid.resolveToGrid(state.gesture.downModel));
}

// The same, neither point snapped.
Point unsnappedOffset(const EditorState& state, Point at) {
    return difference(at, state.gesture.downModel);
}

Corner& referenceCorner(EditorState& state) {
    return state.elements[state.gesture.hitSlot].corners[state.gesture.hitCorner];
}

// The band is an XOR outline: drawing the same one again erases it.
void drawBand(EditorState& state) {
    if (state.gesture.bandShown())
        state.host().xorRubberBand(state.gesture.downPoint, state.gesture.bandPoint);
}

// ---- press ----

// The highest slot is the one drawn on top, so the scan runs downward; corners are tried
// before any body, because the 4-unit margin along the outline belongs to the corners.
bool pressCorner(EditorState& state, Point point) {
    Gesture& g = state.gesture;
    for (int n = kMaxElements; n >= 1; --n) {
        Element& elem = state.elements[n];
        if (!elem.used) continue;
        for (int k = 1; k <= 4; ++k) {
            Corner& corner = elem.corners[k];
            if (!corner.isHitBy(point)) continue;
            g.hit = PressHit::Corner;
            g.hitSlot = n;
            g.hitCorner = k;
            if (corner.selected)
                g.hitWasSelected = true;
            else if (!g.ctrlAtPress)
                deselectAllCorners(state);
            return true;
        }
    }
    return false;
}

bool pressBody(EditorState& state, Point point) {
    Gesture& g = state.gesture;
    for (int n = kMaxElements; n >= 1; --n) {
        Element& elem = state.elements[n];
        if (!elem.used || !elem.containsPoint(point)) continue;
        g.hit = PressHit::Element;
        g.hitSlot = n;
        g.hitWasSelected = elem.selected;
        return true;
    }
    return false;
}

void startPress(EditorState& state, Point p, Point m, bool ctrl, bool shift) {
    Gesture& g = state.gesture;
    // Escape puts it back with the drawing; the press itself may set it.
    g.modifiedAtPress = state.document.modified;
    g.hitWasSelected = false;
    g.ctrlAtPress = ctrl;
    g.ctrlAtLast = ctrl;
    g.downPoint = p;
    g.bandPoint = p;
    g.downModel = m;
    g.bandModel = m;
    g.action = GestureAction::Pressed;
    g.hit = PressHit::Nothing;
    // Every press opens a step: a command run while the button is held joins it.
    openGestureStep(state);
    // Shift and the draw tool make every gesture a band or a click.
    if (!shift && !g.drawMode) {
        if (!pressCorner(state, m)) pressBody(state, m);
    }
    // Before anything moves, even if the gesture ends as a plain click.
    if (g.hit != PressHit::Nothing) {
        markUnsavedAnyway(state, UnsavedAnyway::PressOnElement);
        openPressMark(state);
    }
    drawBand(state);
}

// ---- move ----

// Where the drag's steps start from, for snapping to corners and the measurements: read
// before the first step, with the band point still that of the event before.
void noteDragStart(EditorState& state) {
    Gesture& g = state.gesture;
    g.dragStartOffset = unsnappedOffset(state, g.bandModel);
    g.dragStartReference = referenceCorner(state).position();
    g.snap = CornerSnap{};
    g.movingAtEdits = UINT64_MAX;
}

void startCornerDrag(EditorState& state) {
    Gesture& g = state.gesture;
    g.action = GestureAction::CornerDragging;
    deselectAllElements(state);
    Corner& corner = referenceCorner(state);
    if (!g.hitWasSelected) {
        clearAnchors(state.elements);
        corner.anchor = true;
    }
    corner.selected = true;
    state.host().hidePointer();
    rebaseCorners(state.elements);
    noteDragStart(state);
    drawingChanged(state);
}

void startElementDrag(EditorState& state) {
    Gesture& g = state.gesture;
    // Ctrl at the press lets an unselected element join the selection it is dragged with.
    if (!g.hitWasSelected && !g.ctrlAtPress) deselectAllElements(state);
    g.action = GestureAction::ElementDragging;
    deselectAllCorners(state);
    state.elements[g.hitSlot].selected = true;
    g.hitCorner = 1;
    rebaseCorners(state.elements);
    noteDragStart(state);
    drawingChanged(state);
}

void leavePressed(EditorState& state) {
    switch (state.gesture.hit) {
    case PressHit::Corner:
        startCornerDrag(state);
        break;
    case PressHit::Element:
        startElementDrag(state);
        break;
    case PressHit::Nothing:
        state.gesture.action = GestureAction::Banding;
        break;
    }
}

// The step is changed so that the reference corner lands on the grid; every other corner
// keeps its offset to it, on the grid or not.
// One move of a drag. `step` is the change of the pointer's snapped offset since the
// previous event. With `unsnapped` the step is instead what brings the dragged corners to
// where the pointer's own offset since the drag began puts them, whatever the grid or a
// corner did to them before, so that they follow the pointer exactly. With `toCorners` the
// dragged corners may land on a corner that stays. Without either, exactly the drag step of
// the classic editor.
void dragStep(EditorState& state, Point step, Point at, bool unsnapped, bool toCorners) {
    Gesture& g = state.gesture;
    const bool elemDrag = g.elemDrag();
    // Nothing has touched the drawing since the last step left every link meeting.
    const bool linksMet = g.linksMetAtEdits == std::as_const(state.elements).editCount();
    const CornerSnap was = g.snap;
    const MovingSet& moving = dragMovingSet(state);
    takeBackCornerSnap(state, moving);
    if (unsnapped) {
        const Corner& reference = referenceCorner(state);
        const Point wanted = difference(unsnappedOffset(state, at), g.dragStartOffset);
        step = difference(wanted, {reference.dragX, reference.dragY});
    }
    if (step != Point{0, 0}) {
        if (elemDrag && !unsnapped) step = fitStepToGrid(state.grid, referenceCorner(state), step);
        // A corner drag holds each corner inside the area and snaps it on its own; an
        // element moves rigidly and may leave the area.
        moving.forEach(state.elements,
                       [&](Corner& c) { c.moveBy(step, elemDrag || unsnapped, elemDrag); });
    }
    if (toCorners)
        snapToCorners(state, moving,
                      difference(unsnappedOffset(state, at), g.dragStartOffset));
    showSnapMarker(state, was);
    // Moving corners changes nothing of what moves.
    keepDragMovingSet(state);
    if (step == Point{0, 0} && sameSnap(was, g.snap)) return;
    const Corner& reference = referenceCorner(state);
    state.host().setStatusText("LP: " + pairText(reference.x, reference.y));
    // A link broken here stays broken when the sides meet again: only Connect makes links.
    // Only the elements with a corner dragged have moved since every link met.
    if (linksMet)
        updateConnectionsTouching(state.elements, moving.slotsMoving());
    else
        updateConnections(state.elements);
    g.linksMetAtEdits = std::as_const(state.elements).editCount();
    keepDragMovingSet(state);
    drawingChanged(state);
}

void showHoverStatus(EditorState& state, Point at) {
    const Point g = state.grid.resolveToGrid(at);
    state.host().setStatusText(pairText(g.x, g.y));
}

// The band's extent, signed: right and down read as positive X and negative Y.
void showBandStatus(EditorState& state) {
    const Point d = snappedOffset(state, state.gesture.bandModel);
    state.host().setStatusText(pairText(d.x, d.y));
}

// ---- release ----

void clickSelect(EditorState& state, Point point, bool ctrl) {
    if (!ctrl) {
        deselectAllCorners(state);
        deselectAllElements(state);
    }
    // Every element under the point takes part, not only the topmost.
    for (auto& elem : state.elements)
        elem.pickAt(point, true, ctrl);
}

void bandSelect(EditorState& state, const PixelRect& rect, bool ctrl) {
    if (!ctrl) deselectAllCorners(state);
    for (auto& elem : state.elements) {
        if (!elem.used) continue;
        for (auto& corner : elem.corners) {
            if (!pointInRect(modelToScreen(state.view, corner.position()), rect)) continue;
            // A band that takes in a corner selects corners, not elements.
            deselectAllElements(state);
            corner.selected = ctrl ? !corner.selected : true;
            // The anchor ends on the last corner selected in scan order.
            if (corner.selected) {
                clearAnchors(state.elements);
                corner.anchor = true;
            }
        }
    }
}

PixelRect spanning(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// What the release does once the drag, if any, is closed: a click, the end of a drag that
// came back near the press point, a new element or a band selection.
void finishGesture(EditorState& state, GestureAction finished, Point p, Point m, bool ctrl) {
    Gesture& g = state.gesture;
    // Judged on the release point alone, whatever the pointer did in between.
    const bool away = beyondThreshold(p, g.downPoint);
    const bool dragged =
        finished == GestureAction::CornerDragging || finished == GestureAction::ElementDragging;
    if (!away && !dragged) {
        clickSelect(state, m, ctrl);
    } else if (!away && g.hitWasSelected && finished == GestureAction::CornerDragging) {
        referenceCorner(state).selected = false;
    } else if (!away && g.hitWasSelected && finished == GestureAction::ElementDragging) {
        state.elements[g.hitSlot].selected = false;
    } else {
        g.bandPoint = p;
        g.bandModel = m;
        const PixelRect rect = spanning(p, g.downPoint);
        // With every slot used the drawn band falls back to selecting.
        if (g.drawMode && newElementFromBand(state, rect)) return;
        const bool bandShown =
            finished == GestureAction::Pressed || finished == GestureAction::Banding;
        if (bandShown && away) bandSelect(state, rect, ctrl);
    }
    // Also wipes the band.
    drawingChanged(state);
}
} // namespace

void deselectAllElements(EditorState& state) {
    for (auto& elem : state.elements)
        elem.selected = false;
}

void deselectAllCorners(EditorState& state) {
    for (auto& elem : state.elements)
        for (auto& corner : elem.corners)
            corner.selected = false;
}

bool pointInRect(Point p, const PixelRect& rect) {
    return rect.left <= p.x && p.x <= rect.right && rect.top <= p.y && p.y <= rect.bottom;
}

void surfaceMousePress(EditorState& state, Point pixel, bool ctrl, bool shift) {
    surfaceMousePress(state, pixel, screenToModel(state.view, pixel), ctrl, shift);
}

void surfaceMouseMove(EditorState& state, Point pixel, bool ctrl, bool shift,
                      bool suspendSnapping) {
    surfaceMouseMove(state, pixel, screenToModel(state.view, pixel), ctrl, shift,
                     suspendSnapping);
}

void surfaceMouseRelease(EditorState& state, Point pixel, bool ctrl, bool shift,
                         bool othersHeld) {
    surfaceMouseRelease(state, pixel, screenToModel(state.view, pixel), ctrl, shift,
                        othersHeld);
}

void surfaceMousePress(EditorState& state, Point pixel, Point model, bool ctrl, bool shift) {
    // A second button pressed during a gesture joins it rather than starting another one,
    // which would leave the band on screen and drop the drag's step.
    if (state.gesture.buttonDown()) return;
    startPress(state, pixel, model, ctrl, shift);
}

void surfaceMouseMove(EditorState& state, Point p, Point m, bool ctrl, bool,
                      bool suspendSnapping) {
    Gesture& g = state.gesture;
    g.ctrlAtLast = ctrl;
    // Once past the threshold the gesture never falls back to a click-in-waiting, even if
    // the pointer returns.
    if (g.action == GestureAction::Pressed && beyondThreshold(p, g.downPoint)) leavePressed(state);
    const bool dragging = g.cornerDrag() || g.elemDrag();
    // The key that suspends snapping acts on drags only; with it the drag step works out its
    // own step from the pointer's unsnapped movement.
    const bool unsnapped = dragging && suspendSnapping;
    // The offset the previous event had reached: only the change since then moves anything,
    // so dragged items trail the pointer by what it covered before the drag began.
    const Point before = snappedOffset(state, g.bandModel);
    if (g.bandShown()) {
        drawBand(state);
        g.bandPoint = p;
        drawBand(state);
    }
    g.bandPoint = p;
    g.bandModel = m;
    const Point step = difference(snappedOffset(state, m), before);
    // Snapping to corners follows the pointer within a grid step too, and a snap that is
    // suspended or switched off meanwhile must be taken back.
    const bool toCorners = dragging && state.snapToCorners && !suspendSnapping;
    if (step == Point{0, 0} && !toCorners && !unsnapped && !g.snap.active) return;
    switch (g.action) {
    case GestureAction::Idle:
    case GestureAction::Cancelled:
        // A cancelled gesture's button is ignored: the pointer reads as hovering.
        showHoverStatus(state, m);
        break;
    case GestureAction::Pressed:
    case GestureAction::Banding:
        showBandStatus(state);
        break;
    case GestureAction::CornerDragging:
    case GestureAction::ElementDragging:
        dragStep(state, step, m, unsnapped, toCorners);
        break;
    }
}

namespace {
// The step a gesture that ends in this state records: a drag names it; a click or a band
// has one only when a command ran while the button was held.
std::optional<StepKind> stepKindOf(GestureAction action) {
    if (action == GestureAction::CornerDragging) return StepKind::MoveCorners;
    if (action == GestureAction::ElementDragging) return StepKind::MoveElements;
    return std::nullopt;
}
} // namespace

void surfaceMouseRelease(EditorState& state, Point p, Point m, bool ctrl, bool,
                         bool othersHeld) {
    Gesture& g = state.gesture;
    // A release with no gesture open (the second of two buttons) has nothing to finish.
    if (!g.buttonDown()) return;
    // Escape has put everything back already: the last release only ends the wait for it.
    if (g.action == GestureAction::Cancelled) {
        if (!othersHeld) g.action = GestureAction::Idle;
        return;
    }
    const GestureAction finished = g.action;
    // Closes the gesture's step however the release ends, an error included.
    struct StepCloser {
        EditorState& state;
        GestureAction finished;
        ~StepCloser() { closeGestureStep(state, stepKindOf(finished)); }
    } closer{state, finished};
    // The pointer reappears on the dropped corner, which snapping or the edge of the area
    // may have kept away from where the button was let go.
    if (finished == GestureAction::CornerDragging)
        state.host().movePointer(modelToScreen(state.view, referenceCorner(state).position()));
    // A press that ended as a click leaves its mark open.
    if (finished == GestureAction::CornerDragging || finished == GestureAction::ElementDragging)
        closePressMark(state);
    state.host().showPointer();
    state.document.recount();
    rebaseCorners(state.elements);
    endCornerSnap(state);
    g.action = GestureAction::Idle;
    finishGesture(state, finished, p, m, ctrl);
}

void endGestureWithoutRelease(EditorState& state) {
    const Gesture& g = state.gesture;
    if (!g.buttonDown()) return;
    surfaceMouseRelease(state, g.bandPoint, g.bandModel, g.ctrlAtLast, false, false);
}

void cancelGesture(EditorState& state) {
    Gesture& g = state.gesture;
    if (!g.buttonDown() || g.action == GestureAction::Cancelled) return;
    g.action = GestureAction::Cancelled;
    // Restoring the drawing takes back any snap with it.
    endCornerSnap(state);
    // The press's step remembered the drawing before anything moved; it is put back and
    // nothing recorded. Were it another document's (a load while the button was held), there
    // would be nothing to put back.
    if (state.history.loadCount() == state.document.loadCount &&
        state.history.cancel(state.elements))
        state.document.modified = g.modifiedAtPress;
    else
        state.history.abandon();
    closePressMark(state);
    state.host().showPointer();
    state.document.recount();
    // The read-out says where the pointer is, as it will while the button is ignored, not
    // where the cancelled drag had put its corner.
    showHoverStatus(state, g.bandModel);
    // Also wipes the band.
    drawingChanged(state);
}

void abandonGesture(EditorState& state) {
    const GestureAction ended = state.gesture.action;
    endCornerSnap(state);
    state.gesture.action = GestureAction::Idle;
    // A gesture ended by an error records its step like a finished one, if the drawing
    // changed; a release that failed has closed its step already.
    if (state.history.scopeOpen()) closeGestureStep(state, stepKindOf(ended));
    closePressMark(state);
    rebaseCorners(state.elements);
    state.host().showPointer();
    state.document.recount();
    drawingChanged(state);
}
