#pragma once
#include <cstdint>

#include "editor/CornerSnapping.h"
#include "editor/MovingSet.h"
#include "model/Point.h"

namespace cse {

class Corner;
class Grid;
struct DocumentSession;

// What the steps of a drag and the arrow keys, which do a drag's step at once, share.

// Offsets are formed in 64 bits and brought back symmetric, so that a step can always be
// negated, whatever pixel points the window passes.
inline int32_t saturate(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < -INT32_MAX) return -INT32_MAX;
    return static_cast<int32_t>(v);
}

inline Point difference(Point a, Point b) {
    return {saturate(int64_t{a.x} - b.x), saturate(int64_t{a.y} - b.y)};
}

// The step that brings `reference` (corner 1 of the element the step is measured by) from
// where it stands onto the grid point nearest to where `step` would take it; elements move
// whole by it. The corner is left where it was.
Point fitStepToGrid(const Grid& grid, Corner& reference, Point step);

// A drag's landing on a corner that stays where it is (Snap To Corners): every dragged corner
// was moved by `shift` so that corner `corner` of slot `slot` stands on `target`.
struct CornerSnap {
    bool active = false;
    Point shift;  // model units
    Point target; // model units
    int32_t slot = 0;
    int32_t corner = 0;
};

// What a drag of corners or elements keeps from one step to the next.
struct Drag {
    MoveKind kind = MoveKind::CornerDrag; // CornerDrag or ElementDrag
    // The pressed corner, or corner 1 of the pressed element: what the drag is measured by.
    CornerRef reference;
    // Model units: the pointer's unsnapped offset from the press at the event before the
    // drag began (where the drag's steps start from), and the reference corner then.
    Point startOffset;
    Point startReference;
    CornerSnap snap;
    // The corners the drag may land on, kept between its steps and from one drag to the next.
    CornerSnapTargets snapTargets;
    // The corners the drag moves, and the element table's edit count while it still says so.
    MovingSet moving;
    uint64_t movingAtEdits = UINT64_MAX;
    // Keep Links While Dragging holds for this drag: the corners links hold on a dragged
    // corner move with it.
    bool keepLinks = false;
    // The element table's edit count just after a drag step last checked every link there
    // is: while the count stays, every link in the drawing meets.
    uint64_t linksMetAtEdits = UINT64_MAX;

    bool ofElements() const { return kind == MoveKind::ElementDrag; }
};

// The corners the open drag moves: made again only when something has touched the table
// since the drag's last step (the drag's start, or a command run while the button is held),
// so that a step works it out at most once, and mostly not at all.
const MovingSet& dragMovingSet(const DocumentSession& state, Drag& drag);
// What the drag's step leaves in the table counts as no change to what moves.
void keepDragMovingSet(const DocumentSession& state, Drag& drag);

// Snapping a drag to corners. Every corner of `moving` moves by the same amount, so that the
// one whose free place (its base plus `freeOffset`, the pointer's unsnapped offset since the
// drag began) is nearest to a corner that stays lands on it; a corner drag does not snap
// when that would take a corner out of the drawing area. The snap is kept in the drag.
void snapToCorners(DocumentSession& state, Drag& drag, const MovingSet& moving, Point freeOffset);
// Moves the dragged corners back to where the drag alone puts them, so that the next step
// starts from there. Left alone when something else has moved the snapped corner since (a
// command run while the button is held).
void takeBackCornerSnap(DocumentSession& state, Drag& drag, const MovingSet& moving);
// Tells the host where the marker goes when the snap `now` differs from `was`.
void showSnapMarker(DocumentSession& state, const CornerSnap& now, const CornerSnap& was);
bool sameSnap(const CornerSnap& a, const CornerSnap& b);
// The snap of a drag that ends: where it put the corners stays, the marker goes.
void endCornerSnap(DocumentSession& state, Drag& drag);

} // namespace cse
