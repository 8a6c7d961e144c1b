#include "editor/Selection.h"

#include "editor/CommandRunner.h"
#include "editor/EditorState.h"
#include "editor/GestureParts.h"

namespace {
// The drag owns the selection while a button is held.
constexpr CommandNeeds kSelecting{.whileHeld = WhileHeld::Refused};
} // namespace

void selectAll(EditorState& state) {
    runCommand(state, kSelecting, [&] {
        deselectAllCorners(state);
        for (auto& elem : state.elements)
            elem.selected = elem.used;
    });
}

void selectNone(EditorState& state) {
    runCommand(state, kSelecting, [&] {
        deselectAllCorners(state);
        deselectAllElements(state);
    });
}

void cancelOrSelectNone(EditorState& state) {
    if (state.gesture.buttonDown())
        cancelGesture(state);
    else
        selectNone(state);
}
