#include "editor/Unsaved.h"

#include "editor/DocumentSession.h"

namespace cse {

void markUnsavedAnyway(DocumentSession& state, UnsavedAnyway why) {
    if (why == UnsavedAnyway::Paste && state.pressMark.open &&
        state.pressMark.loadCount == state.document.loadCount)
        return;
    state.document.modified = true;
}

void openPressMark(DocumentSession& state) {
    state.pressMark = {true, state.document.loadCount};
}

void closePressMark(DocumentSession& state) {
    state.pressMark.open = false;
}

UnsavedRule::UnsavedRule(DocumentSession& state)
    : state(state), before(state.elements, state.document.longName) {}

UnsavedRule::~UnsavedRule() {
    if (!before.isContentOf(state.elements, state.document.longName))
        state.document.modified = true;
}

// Back at the drawing the file holds (or an empty new one), there is nothing to save and
// nothing to recover. A recovered drawing has no such text, and stays modified.
void judgeModifiedFromFile(DocumentSession& state) {
    Document& doc = state.document;
    doc.modified = doc.differsFromFile();
    if (!doc.modified && state.autosave) state.autosave->forget();
}

} // namespace cse
