#pragma once

namespace cse {

struct DocumentSession;

// Edit > Select All: every element in use is selected and no corner, so that what comes next
// (an arrow key, a rotation, Move Precisely) takes the elements whole.
void selectAll(DocumentSession& state);
// Edit > Select None: no element and no corner selected; the anchor mark stays, as after a
// click on empty space.
void selectNone(DocumentSession& state);
// Escape: cancels the gesture of a button held on the drawing (cancelGesture); with no button
// held, Select None.
void cancelOrSelectNone(DocumentSession& state);

// Neither changes the drawing, so neither is a history step; both do nothing while a button
// is held on the drawing, where the drag owns the selection.

} // namespace cse
