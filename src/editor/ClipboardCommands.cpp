#include "editor/ClipboardCommands.h"

#include "clipboard/Clipboard.h"
#include "editor/CommandRunner.h"
#include "editor/DocumentSession.h"

namespace cse {

void clearClipboard(DocumentSession& state) {
    clearClipboard(state.program.clipboard, state.grid);
}

void copySelection(DocumentSession& state) {
    copySelection(state.elements, state.program.clipboard, state.grid);
}

void cutSelection(DocumentSession& state) {
    // The clipboard's deletion ends the links to what went itself.
    static constexpr CommandNeeds kCut{.step = StepKind::Cut};
    runCommand(state, kCut, [&] {
        copySelection(state);
        deleteSelected(state.elements, state.grid);
    });
}

void pasteClipboard(DocumentSession& state) {
    static constexpr CommandNeeds kPaste{.step = StepKind::Paste,
                                         .unsavedAnyway = UnsavedAnyway::Paste};
    runCommand(state, kPaste, [&] { pasteInto(state.program.clipboard, state.elements, state.grid); });
}

void cutToClipboard(DocumentSession& state) {
    cutSelection(state);
}
void copyToClipboard(DocumentSession& state) {
    copySelection(state);
}
void pasteFromClipboard(DocumentSession& state) {
    pasteClipboard(state);
}

} // namespace cse
