#pragma once

namespace cse {

struct DocumentSession;

// Cut, copy and paste between the drawing and the editor's own clipboard.

// Empties the clipboard.
void clearClipboard(DocumentSession& state);
// Replaces the clipboard's contents with copies of the selected elements in use.
void copySelection(DocumentSession& state);
// Copies the selection, then deletes the selected elements from the drawing.
void cutSelection(DocumentSession& state);
// Adds copies of the clipboard's elements, where they were, in the lowest free slots.
void pasteClipboard(DocumentSession& state);

// The Edit menu's Cut, Copy and Paste.
void cutToClipboard(DocumentSession& state);
void copyToClipboard(DocumentSession& state);
void pasteFromClipboard(DocumentSession& state);

} // namespace cse
