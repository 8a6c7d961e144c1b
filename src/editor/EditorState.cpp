#include "editor/EditorState.h"

// The parts are finished in the start-up order: element table, undo, document, clipboard.
EditorState::EditorState(const Settings& settings, float lastFactor)
    : settings(settings), lastFactor(lastFactor) {
    startParts();
}

// Every member the constructor leaves at its default is set back by hand; the tables, the
// snapshot's flag and the document's fields are rebuilt by the start-up steps themselves.
// Copies between tables do nothing before start-up, so nothing of the old drawing can reach
// the snapshot or the clipboard on the way.
void EditorState::reset(const Settings& newSettings, float newLastFactor) {
    settings = newSettings;
    lastFactor = newLastFactor;
    appStarted = false;
    windowReady = false;
    window.attach(nullptr);
    defaultCorners = kDefaultCorners;
    view = ViewTransform{};
    gesture = Gesture{};
    // The count of loads and the history start where a new state's do, so nothing of the
    // previous document can be undone into this one.
    document.loadCount = 0;
    history.reset(0);
    startParts();
}

void EditorState::startParts() {
    elements.create(grid, elements, defaultCorners);
    undo.create();
    document.clear();
    // Clearing empties a table that is empty already, but its deletion would also move every
    // slot's resting square from the default half-size 50 to the half-size 40 of a freed
    // slot. A slot never used since start-up keeps the square it was created with, which is
    // what Insert New Element then shows.
    elements.create(grid, elements, defaultCorners);
    clipboard.create(grid, elements, CornerPoints{});
}
