#include "editor/HistoryCommands.h"

#include "editor/CommandRunner.h"
#include "editor/DocumentSession.h"

namespace cse {

namespace {
// A load or New since the history last looked means its steps are another document's.
void forgetOtherDocuments(DocumentSession& state) {
    if (state.history.loadCount() != state.document.loadCount)
        state.history.reset(state.document.loadCount);
}

void closeStep(DocumentSession& state, std::optional<StepKind> kind) {
    // A load inside the scope leaves nothing to compare against: the step is dropped.
    if (state.history.loadCount() != state.document.loadCount) {
        state.history.reset(state.document.loadCount);
        return;
    }
    state.history.end(state.elements, kind);
}

// Undo, Redo and a jump: not while a button is held, whose gesture owns the drawing; no
// step of their own; "unsaved" judged from the file, since they can bring back the drawing
// as it was saved.
constexpr CommandNeeds kHistoryMove{.whileHeld = WhileHeld::Refused,
                                    .unsaved = UnsavedJudged::FromFile};
} // namespace

StepRecorder::StepRecorder(DocumentSession& state, StepKind kind)
    : state(state), kind(kind), unsaved(state) {
    forgetOtherDocuments(state);
    state.history.begin(state.elements);
}

StepRecorder::~StepRecorder() {
    closeStep(state, kind);
}

void openGestureStep(DocumentSession& state) {
    forgetOtherDocuments(state);
    // A gesture never ends inside a command, so whatever is still open is left over from a
    // gesture whose release never came.
    state.history.abandon();
    state.history.beginHolding(state.elements);
}

void closeGestureStep(DocumentSession& state, std::optional<StepKind> kind) {
    closeStep(state, kind);
}

bool canUndo(DocumentSession& state) {
    forgetOtherDocuments(state);
    return state.history.canUndo();
}

bool canRedo(DocumentSession& state) {
    forgetOtherDocuments(state);
    return state.history.canRedo();
}

void undoStep(DocumentSession& state) {
    runCommand(state, kHistoryMove, [&] {
        if (!canUndo(state)) return false;
        // Arrow keys after Undo start a step of their own, even where Redo has come back to.
        endRepeatBurst(state);
        return state.history.undo(state.elements);
    });
}

void redoStep(DocumentSession& state) {
    runCommand(state, kHistoryMove, [&] {
        if (!canRedo(state)) return false;
        endRepeatBurst(state);
        return state.history.redo(state.elements);
    });
}

HistoryListing historyListing(DocumentSession& state) {
    forgetOtherDocuments(state);
    HistoryListing listing;
    const History& history = state.history;
    listing.steps.reserve(static_cast<std::size_t>(history.stepCount()));
    for (int n = 0; n < history.stepCount(); ++n)
        listing.steps.emplace_back(stepName(history.kindAt(n)));
    listing.position = history.undoCount();
    return listing;
}

void moveToHistoryPosition(DocumentSession& state, int position) {
    runCommand(state, kHistoryMove, [&] {
        forgetOtherDocuments(state);
        endRepeatBurst(state);
        return state.history.moveTo(state.elements, position);
    });
}

std::string undoCaption(DocumentSession& state) {
    if (!canUndo(state)) return "Undo";
    return std::string("Undo ") + stepName(state.history.undoKind());
}

std::string redoCaption(DocumentSession& state) {
    if (!canRedo(state)) return "Redo";
    return std::string("Redo ") + stepName(state.history.redoKind());
}

} // namespace cse
