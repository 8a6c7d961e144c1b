#pragma once
#include <cstdint>

#include "model/Point.h"

class Corner;
class Grid;
class MovingSet;
struct CornerSnap;
struct EditorState;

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

// The corners the open drag moves: made again only when something has touched the table
// since the drag's last step (the drag's start, or a command run while the button is held),
// so that a step works it out at most once, and mostly not at all.
const MovingSet& dragMovingSet(EditorState& state);
// What the drag's step leaves in the table counts as no change to what moves.
void keepDragMovingSet(EditorState& state);

// Snapping a drag to corners. Every corner of `moving` moves by the same amount, so that the
// one whose free place (its base plus `freeOffset`, the pointer's unsnapped offset since the
// drag began) is nearest to a corner that stays lands on it; a corner drag does not snap
// when that would take a corner out of the drawing area. The snap is kept in the gesture.
void snapToCorners(EditorState& state, const MovingSet& moving, Point freeOffset);
// Moves the dragged corners back to where the drag alone puts them, so that the next step
// starts from there. Left alone when something else has moved the snapped corner since (a
// command run while the button is held).
void takeBackCornerSnap(EditorState& state, const MovingSet& moving);
// Tells the host where the marker goes when the snap has changed since `was`.
void showSnapMarker(EditorState& state, const CornerSnap& was);
bool sameSnap(const CornerSnap& a, const CornerSnap& b);
// The snap of a drag that ends: where it put the corners stays, the marker goes.
void endCornerSnap(EditorState& state);
