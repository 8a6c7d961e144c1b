#include "editor/Nudge.h"

#include <cstdlib>

#include "editor/DragSteps.h"
#include "editor/DocumentSession.h"
#include "editor/LinkedCorners.h"
#include "editor/MovingSet.h"

namespace cse {

namespace {
Point stepOf(const DocumentSession& state, NudgeDirection direction, bool tenSteps) {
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

// The drag's step, once: the same moves, the same flags. True when a corner moved.
// `rebased` says that the drawing is what the burst's last press left: every corner's base
// at its position, and every link meeting.
bool moveSelectionBy(DocumentSession& state, Point step, bool rebased) {
    const MovingSet moving = selectionMovingSet(state);
    if (moving.empty()) return false;
    const bool elements = moving.elementsWhole();
    if (!rebased) rebaseCorners(state.elements);
    // A press moves along its own axis only: what the grid would do to the other
    // coordinate is left undone.
    const bool alongX = step.x != 0;
    if (elements) {
        // The step is fitted so that corner 1 of the reference lands on the grid line
        // across the press's axis.
        const CornerRef r = moving.reference();
        const Point fitted =
            fitStepToGrid(state.grid, state.elements[r.slot].corners[r.corner], step);
        step = alongX ? Point{fitted.x, 0} : Point{0, fitted.y};
    }
    bool moved = false;
    if (!elements) {
        moving.forEach(state.elements, [&](Corner& corner) {
            const Point was = corner.position();
            corner.moveBy(step, MoveRules{.grid = &state.grid});
            // Held back at the edge of the area, snapping would take the corner back
            // or sideways: a corner that cannot go the press's way stays where it is.
            const int64_t gone = alongX ? int64_t{corner.x} - was.x : int64_t{corner.y} - was.y;
            const int64_t wanted = alongX ? step.x : step.y;
            const bool forward = (gone > 0 && wanted > 0) || (gone < 0 && wanted < 0);
            const Point to = !forward ? was
                             : alongX ? Point{corner.x, was.y}
                                      : Point{was.x, corner.y};
            // As a drag ends; the corners that stay were rebased before.
            corner.setPosition(to);
            moved = moved || to != was;
        });
        if (moved) updateConnections(state.elements);
        return moved;
    }
    // From a base at its position, an element drag's step moves a corner by exactly the
    // step, neither held in the area nor snapped; only at the ends of the integers may a
    // corner be held back, and then the elements no longer move rigidly.
    bool rigid = true;
    moving.forEach(state.elements, [&](Corner& corner) {
        const int64_t x = int64_t{corner.x} + step.x, y = int64_t{corner.y} + step.y;
        const Point to{saturate(x), saturate(y)};
        moved = moved | (to != corner.position());
        rigid = rigid & (to.x == x) & (to.y == y);
        corner.setPosition(to);
    });
    if (!moved) return false;
    // Elements that moved together still meet each other, and those that stayed too.
    if (rebased && rigid && moving.takenAlong() == 0)
        updateConnectionsAcross(state.elements, moving.slotsMoving());
    else
        updateConnections(state.elements);
    return true;
}
} // namespace

void nudgeSelection(DocumentSession& state, NudgeDirection direction, bool tenSteps,
                    NudgeClock::time_point now) {
    // A drag in progress owns the corners' drag offsets. Arrow keys step back as easily as
    // forth: any press that brings back the drawing as it was saved, at a burst's start, end
    // or midway, leaves nothing to save, as Undo would. Only what moved is re-checked.
    static constexpr CommandNeeds kNudge{.step = StepKind::Nudge,
                                         .whileHeld = WhileHeld::Refused,
                                         .unsaved = UnsavedJudged::FromFile,
                                         .mergesRepeats = true};
    const Point step = stepOf(state, direction, tenSteps);
    // Continuing a burst, the drawing is exactly what its last press left: every corner
    // rebased.
    runCommand(
        state, kNudge, [&](bool continuing) { return moveSelectionBy(state, step, continuing); },
        now);
}

} // namespace cse
