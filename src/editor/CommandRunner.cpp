#include "editor/CommandRunner.h"

#include <utility>

#include "editor/DocumentSession.h"
#include "editor/HistoryCommands.h"

namespace cse {

namespace {
bool continuesBurst(const DocumentSession& state, StepKind kind, RepeatClock::time_point now) {
    const RepeatBurst& burst = state.repeatBurst;
    return burst.open && now - burst.lastRun < kRepeatGap &&
           state.history.loadCount() == state.document.loadCount &&
           state.history.recordedCount() == burst.recorded && state.history.canUndo() &&
           state.history.undoKind() == kind &&
           // The last command left the table as the newest step ends, and nothing has
           // touched the table since; or else the whole drawing is compared.
           ((burst.tableIsNewest && state.history.newestStepOpen() &&
             state.elements.editCount() == burst.tableEdits) ||
            state.history.showsNewestStep(state.elements));
}

// What every command does around its body, inside its step. True when the body did
// something.
bool runBody(DocumentSession& state, const CommandNeeds& needs, const CommandBody& body,
             bool continuing) {
    if (needs.unsavedAnyway) markUnsavedAnyway(state, *needs.unsavedAnyway);
    if (needs.closesPressMark) closePressMark(state);
    if (needs.links == LinkCheck::Before) updateConnections(state.elements);
    const bool did = body(continuing);
    // A link broken here stays broken when the sides meet again: only Connect makes links.
    if (did && needs.links == LinkCheck::After) updateConnections(state.elements);
    return did;
}
} // namespace

void runCommand(DocumentSession& state, const CommandNeeds& needs, CommandBody body,
                RepeatClock::time_point now) {
    if (needs.whileHeld == WhileHeld::Refused && state.gesture.buttonDown()) return;
    RepeatBurst& burst = state.repeatBurst;
    const bool merging = needs.mergesRepeats && needs.step;
    bool did = false;
    // Whether the newest step now ends exactly at the table: not so when the command did
    // nothing, or brought the burst back to where it began and its step was dropped.
    bool tableIsNewest = false;
    if (merging && continuesBurst(state, *needs.step, now)) {
        did = runBody(state, needs, body, true);
        if (did) {
            tableIsNewest = state.history.extendNewest(state.elements);
            // Back where it began, the burst's step is gone: the newest step is an older
            // one, which the next repeat must not grow.
            if (!tableIsNewest) burst.open = false;
        }
    } else if (needs.step) {
        const uint64_t recordedBefore = state.history.recordedCount();
        {
            StepRecorder record(state, *needs.step);
            did = runBody(state, needs, body, false);
        }
        if (merging) {
            burst.open = did;
            burst.recorded = state.history.recordedCount();
            tableIsNewest = did && burst.recorded != recordedBefore;
        }
    } else {
        did = runBody(state, needs, body, false);
    }
    if (merging) {
        burst.tableIsNewest = tableIsNewest;
        burst.lastRun = now;
    }
    if (did) {
        if (needs.unsaved == UnsavedJudged::FromFile) judgeModifiedFromFile(state);
        state.document.recount();
    }
    // Taken last: what the command itself did to the table must not count as a change since.
    if (merging) burst.tableEdits = std::as_const(state.elements).editCount();
    if (did) drawingChanged(state);
}

void endRepeatBurst(DocumentSession& state) {
    state.repeatBurst.open = false;
}

void drawingChanged(DocumentSession& state) {
    state.host().drawingChanged();
}

} // namespace cse
