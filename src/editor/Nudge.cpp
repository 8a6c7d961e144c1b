#include "editor/Nudge.h"

#include <cstdlib>

#include "editor/DragSteps.h"
#include "editor/EditorState.h"
#include "editor/HistoryCommands.h"

namespace {
Point stepOf(const EditorState& state, NudgeDirection direction, bool tenSteps) {
    // A spacing of 0 is no grid; a negative one acts as its magnitude.
    const int64_t spacing = state.grid.snapping() && state.grid.currentSpacing() != 0
                                ? std::llabs(int64_t{state.grid.currentSpacing()})
                                : 1;
    const int32_t d = saturate(spacing * (tenSteps ? 10 : 1));
    switch (direction) {
    case NudgeDirection::Left:
        return {-d, 0};
    case NudgeDirection::Right:
        return {d, 0};
    case NudgeDirection::Up:
        return {0, d};
    case NudgeDirection::Down:
        return {0, -d};
    }
    return {0, 0};
}

Element* lowestSelectedElement(EditorState& state) {
    for (auto& elem : state.elements)
        if (elem.used && elem.selected) return &elem;
    return nullptr;
}

bool anyCornerSelected(const EditorState& state) {
    for (const auto& elem : state.elements)
        if (elem.used)
            for (const auto& corner : elem.corners)
                if (corner.selected) return true;
    return false;
}

// The drag's step, once: the same moves, the same flags. True when a corner moved.
// `rebased` says that every corner's base is already its position, as a press of a burst
// leaves it; otherwise that is seen to first, as a drag starts.
bool moveSelectionBy(EditorState& state, Point step, bool rebased) {
    Element* reference = lowestSelectedElement(state);
    if (!reference && !anyCornerSelected(state)) return false;
    const bool elements = reference != nullptr;
    if (!rebased) rebaseCorners(state.elements);
    if (elements) {
        // The step is fitted so that corner 1 of the reference lands on the grid.
        step = fitStepToGrid(state.grid, reference->corners[1], step);
    }
    bool moved = false;
    for (auto& elem : state.elements) {
        if (!elem.used) continue;
        for (auto& corner : elem.corners) {
            if (!(elements ? elem.selected : corner.selected)) continue;
            const Point was = corner.position();
            if (elements) {
                // From a base at its position, an element drag's step moves a corner by
                // exactly the step, neither held in the area nor snapped.
                corner.setPosition({saturate(int64_t{was.x} + step.x),
                                    saturate(int64_t{was.y} + step.y)},
                                   false);
            } else {
                corner.moveBy(step, false, false);
                // As a drag ends; the corners that stay were rebased before.
                corner.setPosition(corner.position(), false);
            }
            moved = moved || corner.position() != was;
        }
    }
    if (moved) updateConnections(state.elements);
    return moved;
}

bool continuesBurst(const EditorState& state, NudgeClock::time_point now) {
    const NudgeBurst& burst = state.nudgeBurst;
    return burst.open && now - burst.lastPress < kNudgeBurstGap &&
           state.history.loadCount() == state.document.loadCount &&
           state.history.recordedCount() == burst.recorded &&
           state.history.undoKind() == StepKind::Nudge &&
           state.history.showsNewestStep(state.elements);
}
} // namespace

void nudgeSelection(EditorState& state, NudgeDirection direction, bool tenSteps,
                    NudgeClock::time_point now) {
    // A drag in progress owns the corners' drag offsets.
    if (state.gesture.buttonDown()) return;
    NudgeBurst& burst = state.nudgeBurst;
    const Point step = stepOf(state, direction, tenSteps);
    bool moved = false;
    if (continuesBurst(state, now)) {
        // The drawing is exactly what the burst's last press left: every corner rebased.
        moved = moveSelectionBy(state, step, true);
        if (moved) state.history.extendNewest(state.elements);
    } else {
        {
            StepRecorder record(state, StepKind::Nudge);
            moved = moveSelectionBy(state, step, false);
        }
        burst.open = moved;
        burst.recorded = state.history.recordedCount();
    }
    burst.lastPress = now;
    if (!moved) return;
    // Arrow keys step back as easily as forth: any press that brings back the drawing as it
    // was saved, at a burst's start, end or midway, leaves nothing to save, as Undo would.
    judgeModifiedFromFile(state);
    state.document.recount();
    state.host().repaint();
}
