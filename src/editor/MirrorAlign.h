#pragma once

namespace cse {

struct DocumentSession;

// Align Selected To: every selected corner, in any slot, takes the position of the anchor
// corner. Only X and Y move; the reals, base and drag offset stay until the next rebase.
// With an anchor it marks the document modified even when nothing moves; without one
// nothing changes.
void alignSelectionToAnchor(DocumentSession& state);

// Renumbers the corners of every element in use from top to bottom (1<->2, 3<->4) while
// its outline stays in place, as one undoable action.
void mirrorElements(DocumentSession& state);

// The Horizontal Mirror button.
void mirrorHorizontally(DocumentSession& state);

} // namespace cse
