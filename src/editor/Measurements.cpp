#include "editor/Measurements.h"

#include <cmath>
#include <cstdio>

#include "editor/CornerStack.h"
#include "editor/DocumentSession.h"
#include "editor/MovingSet.h"

namespace cse {

namespace {
std::string lengthText(const Corner& a, const Corner& b) {
    const double dx = static_cast<double>(int64_t{a.x} - b.x);
    const double dy = static_cast<double>(int64_t{a.y} - b.y);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::hypot(dx, dy));
    return text;
}

std::string dragText(const DocumentSession& state, const Drag& drag) {
    const CornerRef r = drag.reference;
    const Element& elem = state.elements[r.slot];
    const Corner& reference = elem.corners[r.corner];
    std::string text = "\u0394 " + pairText(int64_t{reference.x} - drag.startReference.x,
                                            int64_t{reference.y} - drag.startReference.y);
    if (drag.ofElements()) return text;
    // The drag's own set while it still describes the table; worked out afresh otherwise.
    const bool kept = drag.movingAtEdits == state.elements.editCount() &&
                      drag.moving.kind() == MoveKind::CornerDrag;
    const MovingSet moving =
        kept ? drag.moving : movingSet(state.elements, MoveKind::CornerDrag, r);
    // The corners kept linked lie on the dragged one: it is still a drag of one corner.
    if (moving.count() - moving.takenAlong() != 1 || !moving.moves(r.slot, r.corner)) return text;
    const int k = r.corner;
    const Corner& next = elem.corners[k % 4 + 1];
    const Corner& previous = elem.corners[(k + 2) % 4 + 1];
    return text + " | " + lengthText(reference, next) + ", " + lengthText(previous, reference);
}

// How many elements and corners are selected; "at" names the one corner a move would put
// somewhere, which is the one selected corner when no element is.
std::string selectionText(const DocumentSession& state) {
    int elements = 0, corners = 0, lastElement = 0;
    for (const auto& elem : state.elements) {
        if (!elem.used) continue;
        if (elem.selected) {
            ++elements;
            lastElement = elem.slot;
        }
        for (const auto& c : elem.corners)
            corners += c.selected ? 1 : 0;
    }
    std::string text;
    if (elements == 1)
        text = "element " + std::to_string(lastElement);
    else if (elements > 1)
        text = std::to_string(elements) + " elements";
    if (corners == 0) return text;
    if (!text.empty()) text += ", ";
    const MovingSet moving = movingSet(state.elements, MoveKind::Selection);
    if (moving.count() == 1 && !moving.elementsWhole()) {
        const CornerRef only = moving.reference();
        const Corner& c = state.elements[only.slot].corners[only.corner];
        return "at " + pairText(c.x, c.y);
    }
    return text + std::to_string(corners) + (corners == 1 ? " corner" : " corners");
}
} // namespace

std::string measurementText(const DocumentSession& state) {
    if (const Drag* drag = state.selectionTool.dragging()) return dragText(state, *drag);
    if (auto stepped = stackStepText(state)) return *stepped;
    return selectionText(state);
}

} // namespace cse
