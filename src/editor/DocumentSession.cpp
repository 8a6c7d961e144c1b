#include "editor/DocumentSession.h"

namespace cse {

// The parts are finished in the start-up order: element table, then document.
DocumentSession::DocumentSession(ProgramSession& program, float lastFactor)
    : program(program), lastFactor(lastFactor) {
    startParts(false);
}

// Every member the constructor leaves at its default is set back by hand; the table and
// the document's fields are rebuilt by the start-up steps themselves.
void DocumentSession::reset(float newLastFactor) {
    lastFactor = newLastFactor;
    windowReady = false;
    window.attach(nullptr);
    defaultCorners = kDefaultCorners;
    view = ViewTransform{};
    selectionTool = SelectionTool{};
    drawTool = DrawTool{};
    tool = &selectionTool;
    gesture = Gesture{};
    repeatBurst = RepeatBurst{};
    duplicateTrail.open = false;
    pressMark = PressMark{};
    autosave = nullptr;
    // The count of loads and the history start where a new session's do, so nothing of the
    // previous document can be undone into this one.
    document.loadCount = 0;
    history.reset(0);
    startParts(true);
}

void DocumentSession::startParts(bool slotsNumbered) {
    // The first creation numbers every slot, which the clearing needs. A reset finds them
    // numbered, and what the clearing then does to the drawing does not depend on what the
    // slots held (it frees them all, and nothing is copied before start-up); the second
    // creation below overwrites every field of every slot. So a reset skips it: a fuzzer
    // resets before every input.
    if (!slotsNumbered) elements.create(defaultCorners);
    document.clear();
    // Clearing empties a table that is empty already, but its deletion would also move every
    // slot's resting square from the default half-size 50 to the half-size 40 of a freed
    // slot. A slot never used since start-up keeps the square it was created with, which is
    // what Insert New Element then shows.
    elements.create(defaultCorners);
}

} // namespace cse
