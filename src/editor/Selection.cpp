/*
 * Sets or clears the selection through runCommand, under needs that refuse it while a button is
 * held. Escape therefore tests the button first and cancels the gesture instead.
 */
#include "editor/Selection.h"

#include "editor/CommandRunner.h"
#include "editor/DocumentSession.h"
#include "editor/GestureParts.h"

namespace cse {

namespace {
// The drag owns the selection while a button is held.
constexpr CommandNeeds kSelecting{.whileHeld = WhileHeld::Refused};
} // namespace

void selectAll(DocumentSession& state) {
    runCommand(state, kSelecting, [&] {
        deselectAllCorners(state);
        // Assigned for free slots too, so they end up unselected, as loops testing selected alone
        // rely on.
        for (auto& elem : state.elements)
            elem.selected = elem.used;
    });
}

void selectNone(DocumentSession& state) {
    runCommand(state, kSelecting, [&] {
        deselectAllCorners(state);
        deselectAllElements(state);
    });
}

void cancelOrSelectNone(DocumentSession& state) {
    if (state.gesture.buttonDown())
        cancelGesture(state);
    else
        selectNone(state);
}

} // namespace cse
