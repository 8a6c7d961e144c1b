#include "editor/DrawTool.h"

#include "editor/CommandRunner.h"
#include "editor/DragSteps.h"
#include "editor/DocumentSession.h"
#include "editor/GestureParts.h"
#include "editor/NewElements.h"

namespace cse {

// The band shows from the press to the release; nothing under the press is hit.
void DrawTool::press(DocumentSession& state, PointerAt, Modifiers) {
    pastThreshold = false;
    drawBand(state);
}

void DrawTool::move(DocumentSession& state, PointerAt at, Modifiers) {
    const Gesture& g = state.gesture;
    if (beyondThreshold(at.pixel, g.downPoint)) pastThreshold = true;
    const Point before = snappedOffset(state, g.bandModel);
    moveBand(state, at.pixel);
    if (difference(snappedOffset(state, at.model), before) == Point{0, 0}) return;
    showBandStatus(state, at.model);
}

void DrawTool::release(DocumentSession& state, PointerAt at, Modifiers keys) {
    settleAfterRelease(state);
    pastThreshold = false;
    Gesture& g = state.gesture;
    // Judged on the release point alone, whatever the pointer did in between.
    if (!beyondThreshold(at.pixel, g.downPoint)) {
        clickSelect(state, at.model, keys.ctrl);
    } else {
        g.bandPoint = at.pixel;
        g.bandModel = at.model;
        const PixelRect rect = spanning(at.pixel, g.downPoint);
        // With every slot used the drawn band falls back to selecting.
        if (newElementFromBand(state, rect)) return;
        bandSelect(state, rect, keys.ctrl);
    }
    // Also wipes the band.
    drawingChanged(state);
}

void DrawTool::cancel(DocumentSession&) {
    pastThreshold = false;
}

} // namespace cse
