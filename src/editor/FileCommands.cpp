#include "editor/FileCommands.h"

#include "editor/EditorState.h"

namespace {
// The unsaved-changes prompt with its outcome: true to go on, false to stop where we are.
// Yes goes on only once the document is really saved.
bool resolveUnsavedChanges(EditorState& state) {
    auto answer = state.document.askSaveChanges();
    if (!answer) return true;
    switch (*answer) {
    case Answer::Yes:
        return saveDocument(state);
    case Answer::No:
        return true;
    case Answer::Cancel:
        return false;
    }
    return false;
}
} // namespace

void newDocument(EditorState& state) {
    if (!resolveUnsavedChanges(state)) return;
    state.document.clear();
    state.host().repaint();
}

void openDocument(EditorState& state) {
    if (!resolveUnsavedChanges(state)) return;
    auto file = state.host().chooseOpenFile();
    if (!file) return;
    state.document.load(*file);
}

bool saveDocument(EditorState& state) {
    if (state.document.filePath.empty()) return saveDocumentAs(state);
    return state.document.saveAs(state.document.filePath);
}

bool saveDocumentAs(EditorState& state) {
    auto file = state.host().chooseSaveFile();
    if (!file) return false;
    state.document.longName = state.host().askLongName(state.document.longName);
    return state.document.saveAs(*file);
}

bool confirmClose(EditorState& state) {
    return resolveUnsavedChanges(state);
}
