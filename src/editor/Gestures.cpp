#include "editor/Gestures.h"

#include "editor/CommandRunner.h"
#include "editor/DocumentSession.h"
#include "editor/GestureParts.h"
#include "editor/HistoryCommands.h"
#include "editor/Unsaved.h"
#include "view/ViewTransform.h"

namespace cse {

// What every gesture does around its tool: the press's place and keys, the step the press
// opens and the release closes, the second button, Escape and the lost release.

void surfaceMousePress(DocumentSession& state, Point pixel, Modifiers keys) {
    surfaceMousePress(state, {pixel, screenToModel(state.view, pixel)}, keys);
}

void surfaceMouseMove(DocumentSession& state, Point pixel, Modifiers keys) {
    surfaceMouseMove(state, {pixel, screenToModel(state.view, pixel)}, keys);
}

void surfaceMouseRelease(DocumentSession& state, Point pixel, Modifiers keys, bool othersHeld) {
    surfaceMouseRelease(state, {pixel, screenToModel(state.view, pixel)}, keys, othersHeld);
}

namespace {
// The gesture's rule of "unsaved", as every command's step has one: what the tool did to what
// the file holds marks the drawing. A load while the button was held leaves nothing to
// compare with.
void judgeGestureUnsaved(DocumentSession& state) {
    Gesture& g = state.gesture;
    if (g.contentAtPress && g.loadCountAtPress == state.document.loadCount &&
        !g.contentAtPress->isContentOf(state.elements, state.document.longName))
        state.document.modified = true;
    g.contentAtPress.reset();
}
} // namespace

void chooseTool(DocumentSession& state, Tool& tool) {
    state.tool = &tool;
}

void surfaceMousePress(DocumentSession& state, PointerAt at, Modifiers keys) {
    Gesture& g = state.gesture;
    // A second button pressed during a gesture joins it rather than starting another one,
    // which would leave the band on screen and drop the drag's step.
    if (g.buttonDown()) return;
    // Escape puts it back with the drawing; the press itself may set it.
    g.modifiedAtPress = state.document.modified;
    g.atPress = keys;
    g.atLast = keys;
    g.downPoint = at.pixel;
    g.bandPoint = at.pixel;
    g.downModel = at.model;
    g.bandModel = at.model;
    g.phase = GesturePhase::Held;
    g.holder = state.tool;
    // Every press opens a step: a command run while the button is held joins it.
    openGestureStep(state);
    g.contentAtPress.emplace(state.elements, state.document.longName);
    g.loadCountAtPress = state.document.loadCount;
    g.holder->press(state, at, keys);
}

void surfaceMouseMove(DocumentSession& state, PointerAt at, Modifiers keys) {
    Gesture& g = state.gesture;
    g.atLast = keys;
    // The event is the gesture's latest once the tool is done with it, also when it fails.
    struct Noted {
        Gesture& g;
        PointerAt at;
        ~Noted() {
            g.bandPoint = at.pixel;
            g.bandModel = at.model;
        }
    } noted{g, at};
    if (g.phase == GesturePhase::Held) {
        g.holder->move(state, at, keys);
        return;
    }
    // With no gesture of a tool, or a cancelled one whose button is ignored, the pointer
    // reads as hovering: the grid point under it, shown when it changes.
    if (snappedOffset(state, at.model) != snappedOffset(state, g.bandModel))
        showHoverStatus(state, at.model);
}

void surfaceMouseRelease(DocumentSession& state, PointerAt at, Modifiers keys, bool othersHeld) {
    Gesture& g = state.gesture;
    // A release with no gesture open (the second of two buttons) has nothing to finish.
    if (!g.buttonDown()) return;
    // Escape has put everything back already: the last release only ends the wait for it.
    if (g.phase == GesturePhase::Cancelled) {
        if (!othersHeld) g.phase = GesturePhase::Idle;
        return;
    }
    // Closes the gesture's step however the release ends, an error included.
    struct StepCloser {
        DocumentSession& state;
        std::optional<StepKind> kind;
        ~StepCloser() {
            judgeGestureUnsaved(state);
            closeGestureStep(state, kind);
        }
    } closer{state, g.holder->stepKind()};
    g.phase = GesturePhase::Idle;
    g.holder->release(state, at, keys);
    // A release that failed leaves the tool to `abandonGesture`.
    g.holder = nullptr;
}

void endGestureWithoutRelease(DocumentSession& state) {
    const Gesture& g = state.gesture;
    if (!g.buttonDown()) return;
    surfaceMouseRelease(state, {g.bandPoint, g.bandModel}, g.atLast, false);
}

void cancelGesture(DocumentSession& state) {
    Gesture& g = state.gesture;
    if (g.phase != GesturePhase::Held) return;
    g.phase = GesturePhase::Cancelled;
    // Restoring the drawing takes back whatever the tool did with it.
    g.holder->cancel(state);
    g.holder = nullptr;
    g.contentAtPress.reset();
    // The press's step remembered the drawing before anything moved; it is put back and
    // nothing recorded. Were it another document's (a load while the button was held), there
    // would be nothing to put back.
    if (state.history.loadCount() == state.document.loadCount &&
        state.history.cancel(state.elements))
        state.document.modified = g.modifiedAtPress;
    else
        state.history.abandon();
    closePressMark(state);
    state.host().showPointer();
    state.document.recount();
    // The read-out says where the pointer is, as it will while the button is ignored, not
    // where the cancelled drag had put its corner.
    showHoverStatus(state, g.bandModel);
    // Also wipes the band.
    drawingChanged(state);
}

void abandonGesture(DocumentSession& state) {
    Gesture& g = state.gesture;
    // A gesture ended by an error records its step like a finished one, if the drawing
    // changed; a release that failed has closed its step already.
    const std::optional<StepKind> kind = g.holder ? g.holder->stepKind() : std::nullopt;
    if (g.holder) g.holder->cancel(state);
    g.holder = nullptr;
    g.phase = GesturePhase::Idle;
    judgeGestureUnsaved(state);
    if (state.history.scopeOpen()) closeGestureStep(state, kind);
    closePressMark(state);
    rebaseCorners(state.elements);
    state.host().showPointer();
    state.document.recount();
    drawingChanged(state);
}

} // namespace cse
