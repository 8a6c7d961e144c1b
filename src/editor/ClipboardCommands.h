#pragma once

struct EditorState;

// Cut, copy and paste between the drawing and the editor's own clipboard.

// Empties the clipboard.
void clearClipboard(EditorState& state);
// Replaces the clipboard's contents with copies of the selected elements in use.
void copySelection(EditorState& state);
// Copies the selection, then deletes the selected elements from the drawing.
void cutSelection(EditorState& state);
// Adds copies of the clipboard's elements, where they were, in the lowest free slots.
void pasteClipboard(EditorState& state);

// The Edit menu's Cut, Copy and Paste.
void cutToClipboard(EditorState& state);
void copyToClipboard(EditorState& state);
void pasteFromClipboard(EditorState& state);
