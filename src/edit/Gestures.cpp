#include "edit/Gestures.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/core/State.h"
#include "edit/NewElements.h"
#include "view/core/Transform.h"

using Action = TGestureAction;

namespace {
// Pixels the pointer must leave the press point by, on either axis, before a drag or a band
// begins; smaller movements still count as a click.
constexpr int64_t kThreshold = 4;

// Offsets are formed in 64 bits and brought back symmetric, so that a step can always be
// negated, whatever pixel points the window passes.
int32_t Saturate(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < -INT32_MAX) return -INT32_MAX;
    return static_cast<int32_t>(v);
}

TPoint Difference(TPoint a, TPoint b) {
    return {Saturate(int64_t{a.X} - b.X), Saturate(int64_t{a.Y} - b.Y)};
}

bool BeyondThreshold(TPoint p, TPoint from) {
    return std::llabs(int64_t{p.X} - from.X) > kThreshold ||
           std::llabs(int64_t{p.Y} - from.Y) > kThreshold;
}

std::string PairText(int32_t x, int32_t y) {
    return std::to_string(x) + ", " + std::to_string(y);
}

// How far the pointer at `pixel` lies from the press point, both snapped, in model units.
TPoint SnappedOffset(const State& S, TPoint pixel) {
    return Difference(ScreenToGridPoint(S, pixel), ScreenToGridPoint(S, S.Gesture.DownPoint));
}

TCorner& ReferenceCorner(State& S) {
    return S.Elems[S.Gesture.HitSlot].Corners[S.Gesture.HitCorner];
}

// The band is an XOR outline: drawing the same one again erases it.
void DrawBand(State& S) {
    if (S.Gesture.BandShown()) S.host().xorRubberBand(S.Gesture.DownPoint, S.Gesture.BandPoint);
}

// ---- press ----

// The highest slot is the one drawn on top, so the scan runs downward; corners are tried
// before any body, because the 4-unit margin along the outline belongs to the corners.
bool PressCorner(State& S, TPoint M) {
    TGesture& G = S.Gesture;
    for (int n = MaxElems; n >= 1; --n) {
        TElems& elem = S.Elems[n];
        if (!elem.Used) continue;
        for (int k = 1; k <= 4; ++k) {
            TCorner& corner = elem.Corners[k];
            if (!corner.CornerHit(M)) continue;
            G.Hit = TPressHit::Corner;
            G.HitSlot = n;
            G.HitCorner = k;
            if (corner.Selected)
                G.HitWasSelected = true;
            else if (!G.CtrlAtPress)
                DeselectAllCorners(S);
            return true;
        }
    }
    return false;
}

bool PressBody(State& S, TPoint M) {
    TGesture& G = S.Gesture;
    for (int n = MaxElems; n >= 1; --n) {
        TElems& elem = S.Elems[n];
        if (!elem.Used || !elem.CheckPointInElement(M)) continue;
        G.Hit = TPressHit::Element;
        G.HitSlot = n;
        G.HitWasSelected = elem.Selected;
        return true;
    }
    return false;
}

void StartPress(State& S, TPoint P, bool ctrl, bool shift) {
    TGesture& G = S.Gesture;
    G.HitWasSelected = false;
    G.CtrlAtPress = ctrl;
    G.DownPoint = P;
    G.BandPoint = P;
    G.Action = Action::Pressed;
    G.Hit = TPressHit::Nothing;
    // Shift and the draw tool make every gesture a band or a click.
    if (!shift && !G.DrawMode) {
        const TPoint M = ScreenToModel(S, P);
        if (!PressCorner(S, M)) PressBody(S, M);
    }
    // Before anything moves, even if the gesture ends as a plain click.
    if (G.Hit != TPressHit::Nothing) S.Undo.StartAction();
    DrawBand(S);
}

// ---- move ----

void StartCornerDrag(State& S) {
    TGesture& G = S.Gesture;
    G.Action = Action::CornerDragging;
    DeselectAllElements(S);
    TCorner& corner = ReferenceCorner(S);
    if (!G.HitWasSelected) {
        ClearMarks(S);
        corner.Anchor = true;
    }
    corner.Selected = true;
    S.host().hidePointer();
    RebaseCorners(S);
    S.host().repaint();
}

void StartElementDrag(State& S) {
    TGesture& G = S.Gesture;
    // Ctrl at the press lets an unselected element join the selection it is dragged with.
    if (!G.HitWasSelected && !G.CtrlAtPress) DeselectAllElements(S);
    G.Action = Action::ElementDragging;
    DeselectAllCorners(S);
    S.Elems[G.HitSlot].Selected = true;
    G.HitCorner = 1;
    RebaseCorners(S);
    S.host().repaint();
}

void LeavePressed(State& S) {
    switch (S.Gesture.Hit) {
    case TPressHit::Corner:
        StartCornerDrag(S);
        break;
    case TPressHit::Element:
        StartElementDrag(S);
        break;
    case TPressHit::Nothing:
        S.Gesture.Action = Action::Banding;
        break;
    }
}

// The step is changed so that the reference corner lands on the grid; every other corner
// keeps its offset to it, on the grid or not.
TPoint FitStepToGrid(State& S, TPoint step) {
    TCorner& R = ReferenceCorner(S);
    const TPoint Q = R.Position();
    R.MoveBy(step, true, true);
    const TPoint G = S.Grid.ResolveToGrid(R.Position());
    R.MoveBy({-step.X, -step.Y}, true, true);
    return Difference(G, Q);
}

void DragStep(State& S, TPoint step) {
    const bool elemDrag = S.Gesture.ElemDrag();
    if (elemDrag) step = FitStepToGrid(S, step);
    // A corner drag holds each corner inside the area and snaps it on its own; an element
    // moves rigidly and may leave the area.
    for (auto& elem : S.Elems) {
        if (!elem.Used) continue;
        for (auto& corner : elem.Corners)
            if (corner.Selected || (elemDrag && elem.Selected))
                corner.MoveBy(step, elemDrag, elemDrag);
    }
    const TCorner& R = ReferenceCorner(S);
    S.host().setStatusText("LP: " + PairText(R.X, R.Y));
    // A link broken here stays broken when the sides meet again: only Connect makes links.
    UpdateConnections(S);
    S.host().repaint();
}

void ShowHoverStatus(State& S, TPoint P) {
    const TPoint g = ScreenToGridPoint(S, P);
    S.host().setStatusText(PairText(g.X, g.Y));
}

// The band's extent, signed: right and down read as positive X and negative Y.
void ShowBandStatus(State& S) {
    const TPoint d = SnappedOffset(S, S.Gesture.BandPoint);
    S.host().setStatusText(PairText(d.X, d.Y));
}

// ---- release ----

void ClickSelect(State& S, TPoint P, bool ctrl) {
    const TPoint M = ScreenToModel(S, P);
    if (!ctrl) {
        DeselectAllCorners(S);
        DeselectAllElements(S);
    }
    // Every element under the point takes part, not only the topmost.
    for (auto& elem : S.Elems)
        elem.CheckPoint(M, true, ctrl);
}

void BandSelect(State& S, const TRect& R, bool ctrl) {
    if (!ctrl) DeselectAllCorners(S);
    for (auto& elem : S.Elems) {
        if (!elem.Used) continue;
        for (auto& corner : elem.Corners) {
            if (!PointInRect(ModelToScreen(S, corner.Position()), R)) continue;
            // A band that takes in a corner selects corners, not elements.
            DeselectAllElements(S);
            corner.Selected = ctrl ? !corner.Selected : true;
            // The anchor ends on the last corner selected in scan order.
            if (corner.Selected) {
                ClearMarks(S);
                corner.Anchor = true;
            }
        }
    }
}

TRect Spanning(TPoint a, TPoint b) {
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

// What the release does once the drag, if any, is closed: a click, the end of a drag that
// came back near the press point, a new element or a band selection.
void FinishGesture(State& S, Action finished, TPoint P, bool ctrl) {
    TGesture& G = S.Gesture;
    // Judged on the release point alone, whatever the pointer did in between.
    const bool away = BeyondThreshold(P, G.DownPoint);
    const bool dragged = finished == Action::CornerDragging || finished == Action::ElementDragging;
    if (!away && !dragged) {
        ClickSelect(S, P, ctrl);
    } else if (!away && G.HitWasSelected && finished == Action::CornerDragging) {
        ReferenceCorner(S).Selected = false;
    } else if (!away && G.HitWasSelected && finished == Action::ElementDragging) {
        S.Elems[G.HitSlot].Selected = false;
    } else {
        G.BandPoint = P;
        const TRect R = Spanning(P, G.DownPoint);
        // With every slot used the drawn band falls back to selecting.
        if (G.DrawMode && NewElementFromBand(S, R)) return;
        const bool bandShown = finished == Action::Pressed || finished == Action::Banding;
        if (bandShown && away) BandSelect(S, R, ctrl);
    }
    // Also wipes the band.
    S.host().repaint();
}
} // namespace

void DeselectAllElements(State& S) {
    for (auto& elem : S.Elems)
        elem.Selected = false;
}

void DeselectAllCorners(State& S) {
    for (auto& elem : S.Elems)
        for (auto& corner : elem.Corners)
            corner.Selected = false;
}

bool PointInRect(TPoint P, const TRect& R) {
    return R.Left <= P.X && P.X <= R.Right && R.Top <= P.Y && P.Y <= R.Bottom;
}

void ShowBoxMouseDown(State& S, TPoint pixel, bool ctrl, bool shift) {
    // A second button pressed during a gesture joins it rather than starting another one,
    // which would leave the band on screen and replace the drag's undo snapshot.
    if (S.Gesture.ButtonDown()) return;
    StartPress(S, pixel, ctrl, shift);
}

void ShowBoxMouseMove(State& S, TPoint P, bool, bool) {
    TGesture& G = S.Gesture;
    // Once past the threshold the gesture never falls back to a click-in-waiting, even if
    // the pointer returns.
    if (G.Action == Action::Pressed && BeyondThreshold(P, G.DownPoint)) LeavePressed(S);
    // The offset the previous event had reached: only the change since then moves anything,
    // so dragged items trail the pointer by what it covered before the drag began.
    const TPoint before = SnappedOffset(S, G.BandPoint);
    if (G.BandShown()) {
        DrawBand(S);
        G.BandPoint = P;
        DrawBand(S);
    }
    G.BandPoint = P;
    const TPoint step = Difference(SnappedOffset(S, P), before);
    if (step == TPoint{0, 0}) return;
    switch (G.Action) {
    case Action::Idle:
        ShowHoverStatus(S, P);
        break;
    case Action::Pressed:
    case Action::Banding:
        ShowBandStatus(S);
        break;
    case Action::CornerDragging:
    case Action::ElementDragging:
        DragStep(S, step);
        break;
    }
}

void ShowBoxMouseUp(State& S, TPoint P, bool ctrl, bool) {
    TGesture& G = S.Gesture;
    // A release with no gesture open (the second of two buttons) has nothing to finish.
    if (!G.ButtonDown()) return;
    const Action finished = G.Action;
    // The pointer reappears on the dropped corner, which snapping or the edge of the area
    // may have kept away from where the button was let go.
    if (finished == Action::CornerDragging)
        S.host().movePointer(ModelToScreen(S, ReferenceCorner(S).Position()));
    // A press that ended as a click leaves its action open.
    if (finished == Action::CornerDragging || finished == Action::ElementDragging)
        S.Undo.StopAction();
    S.host().showPointer();
    S.Level.UpDate();
    RebaseCorners(S);
    G.Action = Action::Idle;
    FinishGesture(S, finished, P, ctrl);
}
