#pragma once

struct EditorState;

// Puts the undo snapshot back: closes any open action first.
void undoToSnapshot(EditorState& state);
