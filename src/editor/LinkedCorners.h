#pragma once
#include "editor/MovingSet.h"

namespace cse {

struct DocumentSession;

// Keep Links While Dragging. Adds to `moving` every corner that lies exactly on one of its
// corners and is reached from it through a link whose sides end there, followed from element
// to element (the neighbour's corner, then that corner's own links, and so on). Each corner
// taken along lies where a moving corner lies and moves as that one does, so the links
// through it still meet after the move. A link whose sides no longer meet at that corner
// (one a command left marked) takes nothing along. Allocates nothing.
void takeLinkedCornersAlong(MovingSet& moving, const ElementTable& table);

// The corners a move of the selection takes (`movingSet` with `MoveKind::Selection`), with
// the linked ones while the switch is on: for the arrow keys and Move Precisely.
MovingSet selectionMovingSet(const DocumentSession& state);

} // namespace cse
