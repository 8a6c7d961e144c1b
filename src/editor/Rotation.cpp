#include "editor/Rotation.h"

#include <cmath>

#include "editor/EditorState.h"
#include "editor/HistoryCommands.h"
#include "editor/Unsaved.h"
#include "model/Rounding.h"

namespace {
float midpoint(float a, float b) {
    return static_cast<float>((static_cast<long double>(a) + b) * 0.5L);
}
} // namespace

PointF selectionPivot(const EditorState& state) {
    PointF pivot;
    bool first = true;
    // Selected alone decides, as in the turn itself; a free slot is never selected.
    for (const auto& elem : state.elements) {
        if (!elem.selected) continue;
        const PointF centre = elem.center();
        if (first) {
            pivot = centre;
            first = false;
        } else {
            pivot = {midpoint(centre.x, pivot.x), midpoint(centre.y, pivot.y)};
        }
    }
    return pivot;
}

void rotateSelection(EditorState& state, int32_t degrees) {
    StepRecorder step(state, StepKind::Rotate);
    markUnsavedAnyway(state, UnsavedAnyway::Rotate);
    closePressMark(state);
    const PointF pivot = selectionPivot(state);
    for (auto& elem : state.elements)
        if (elem.selected) elem.rotate(degrees, pivot);
    updateConnections(state.elements);
}

namespace {
void rotateAndRepaint(EditorState& state, int32_t degrees) {
    rotateSelection(state, degrees);
    state.host().repaint();
}
} // namespace

void rotateClockwise10(EditorState& state) {
    rotateAndRepaint(state, 10);
}
void rotateClockwise15(EditorState& state) {
    rotateAndRepaint(state, 15);
}
void rotateClockwise90(EditorState& state) {
    rotateAndRepaint(state, 90);
}
void rotateCounterClockwise10(EditorState& state) {
    rotateAndRepaint(state, -10);
}
void rotateCounterClockwise15(EditorState& state) {
    rotateAndRepaint(state, -15);
}
void rotateCounterClockwise90(EditorState& state) {
    rotateAndRepaint(state, -90);
}
