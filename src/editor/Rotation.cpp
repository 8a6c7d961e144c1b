/*
 * Turns the selected elements about one shared pivot. Each button function passes a fixed signed
 * angle to rotateSelection, which gives runCommand the rules for the step and a callback that
 * finds the pivot and then turns the elements. With nothing selected the callback turns nothing.
 */
#include "editor/Rotation.h"

#include <cmath>

#include "editor/CommandRunner.h"
#include "editor/DocumentSession.h"
#include "model/Rounding.h"

namespace cse {

namespace {
// Adds in long double, so two large floats do not overflow before the halving.
float midpoint(float a, float b) {
    return static_cast<float>((static_cast<long double>(a) + b) * 0.5L);
}
} // namespace

PointF selectionPivot(const DocumentSession& state) {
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
            // Centres at x 0, 8 and 16 give 0, then 4, then 10, where a plain mean would be 8.
            pivot = {midpoint(centre.x, pivot.x), midpoint(centre.y, pivot.y)};
        }
    }
    return pivot;
}

void rotateSelection(DocumentSession& state, int32_t degrees) {
    // Run while a button is held, a turn joins the gesture's step.
    static constexpr CommandNeeds kRotate{.step = StepKind::Rotate,
                                          .links = LinkCheck::After,
                                          .unsavedAnyway = UnsavedAnyway::Rotate,
                                          .closesPressMark = true};
    runCommand(state, kRotate, [&] {
        // Taken once before the loop: an element already turned may have a new centre, which would
        // shift the pivot for the rest.
        const PointF pivot = selectionPivot(state);
        for (auto& elem : state.elements)
            if (elem.selected) elem.rotate(degrees, pivot);
    });
}

void rotateClockwise10(DocumentSession& state) {
    rotateSelection(state, 10);
}
void rotateClockwise15(DocumentSession& state) {
    rotateSelection(state, 15);
}
void rotateClockwise90(DocumentSession& state) {
    rotateSelection(state, 90);
}
void rotateCounterClockwise10(DocumentSession& state) {
    rotateSelection(state, -10);
}
void rotateCounterClockwise15(DocumentSession& state) {
    rotateSelection(state, -15);
}
void rotateCounterClockwise90(DocumentSession& state) {
    rotateSelection(state, -90);
}

} // namespace cse
