#include "editor/ClipboardCommands.h"

#include "clipboard/Clipboard.h"
#include "editor/CommandRunner.h"
#include "editor/EditorState.h"

void clearClipboard(EditorState& state) {
    clearClipboard(state.clipboard);
}

void copySelection(EditorState& state) {
    copySelection(state.elements, state.clipboard);
}

void cutSelection(EditorState& state) {
    // The clipboard's deletion ends the links to what went itself.
    static constexpr CommandNeeds kCut{.step = StepKind::Cut};
    runCommand(state, kCut, [&] {
        copySelection(state);
        deleteSelected(state.elements);
    });
}

void pasteClipboard(EditorState& state) {
    static constexpr CommandNeeds kPaste{.step = StepKind::Paste,
                                         .unsavedAnyway = UnsavedAnyway::Paste};
    runCommand(state, kPaste, [&] { pasteInto(state.clipboard, state.elements); });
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
