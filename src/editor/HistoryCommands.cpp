#include "editor/HistoryCommands.h"

#include "editor/EditorState.h"

namespace {
// A load or New since the history last looked means its steps are another document's.
void forgetOtherDocuments(EditorState& state) {
    if (state.history.loadCount() != state.document.loadCount)
        state.history.reset(state.document.loadCount);
}

void closeStep(EditorState& state, std::optional<StepKind> kind) {
    // A load inside the scope leaves nothing to compare against: the step is dropped.
    if (state.history.loadCount() != state.document.loadCount) {
        state.history.reset(state.document.loadCount);
        return;
    }
    state.history.end(state.elements, kind);
}

void afterHistoryMove(EditorState& state) {
    judgeModifiedFromFile(state);
    state.document.recount();
    state.host().repaint();
}
} // namespace

StepRecorder::StepRecorder(EditorState& state, StepKind kind)
    : state(state), kind(kind), unsaved(state) {
    forgetOtherDocuments(state);
    state.history.begin(state.elements);
}

StepRecorder::~StepRecorder() {
    closeStep(state, kind);
}

void openGestureStep(EditorState& state) {
    forgetOtherDocuments(state);
    // A gesture never ends inside a command, so whatever is still open is left over from a
    // gesture whose release never came.
    state.history.abandon();
    state.history.beginHolding(state.elements);
}

void closeGestureStep(EditorState& state, std::optional<StepKind> kind) {
    closeStep(state, kind);
}

bool canUndo(EditorState& state) {
    forgetOtherDocuments(state);
    return state.history.canUndo();
}

bool canRedo(EditorState& state) {
    forgetOtherDocuments(state);
    return state.history.canRedo();
}

void undoStep(EditorState& state) {
    if (state.gesture.buttonDown() || !canUndo(state)) return;
    // Arrow keys after Undo start a step of their own, even where Redo has come back to.
    state.nudgeBurst.open = false;
    if (state.history.undo(state.elements)) afterHistoryMove(state);
}

void redoStep(EditorState& state) {
    if (state.gesture.buttonDown() || !canRedo(state)) return;
    state.nudgeBurst.open = false;
    if (state.history.redo(state.elements)) afterHistoryMove(state);
}

HistoryListing historyListing(EditorState& state) {
    forgetOtherDocuments(state);
    HistoryListing listing;
    const History& history = state.history;
    listing.steps.reserve(static_cast<std::size_t>(history.stepCount()));
    for (int n = 0; n < history.stepCount(); ++n)
        listing.steps.emplace_back(stepName(history.kindAt(n)));
    listing.position = history.undoCount();
    return listing;
}

void moveToHistoryPosition(EditorState& state, int position) {
    if (state.gesture.buttonDown()) return;
    forgetOtherDocuments(state);
    state.nudgeBurst.open = false;
    if (state.history.moveTo(state.elements, position)) afterHistoryMove(state);
}

std::string undoCaption(EditorState& state) {
    if (!canUndo(state)) return "Undo";
    return std::string("Undo ") + stepName(state.history.undoKind());
}

std::string redoCaption(EditorState& state) {
    if (!canRedo(state)) return "Redo";
    return std::string("Redo ") + stepName(state.history.redoKind());
}
