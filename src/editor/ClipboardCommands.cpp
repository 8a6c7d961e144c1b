#include "editor/ClipboardCommands.h"

#include "clipboard/Clipboard.h"
#include "editor/EditorState.h"
#include "editor/HistoryCommands.h"
#include "editor/Unsaved.h"

void clearClipboard(EditorState& state) {
    clearClipboard(state.clipboard);
}

void copySelection(EditorState& state) {
    copySelection(state.elements, state.clipboard);
}

void cutSelection(EditorState& state) {
    StepRecorder step(state, StepKind::Cut);
    copySelection(state);
    deleteSelected(state.elements);
    state.host().repaint();
}

void pasteClipboard(EditorState& state) {
    StepRecorder step(state, StepKind::Paste);
    markUnsavedAnyway(state, UnsavedAnyway::Paste);
    pasteInto(state.clipboard, state.elements);
    state.host().repaint();
}

void cutToClipboard(EditorState& state) {
    cutSelection(state);
}
void copyToClipboard(EditorState& state) {
    copySelection(state);
}
void pasteFromClipboard(EditorState& state) {
    pasteClipboard(state);
}
