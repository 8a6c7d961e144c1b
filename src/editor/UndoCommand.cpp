/*
 * Restores the snapshot, then asks the host to repaint the picture.
 */
#include "editor/UndoCommand.h"

#include "editor/EditorState.h"

void undoToSnapshot(EditorState& state) {
    state.undo.stopAction();
    state.undo.restoreSnapshot();
    state.host().repaint();
}
