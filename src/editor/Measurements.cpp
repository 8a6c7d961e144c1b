#include "editor/Measurements.h"

#include <cmath>
#include <cstdio>

#include "editor/EditorState.h"

namespace {
std::string lengthText(const Corner& a, const Corner& b) {
    const double dx = static_cast<double>(int64_t{a.x} - b.x);
    const double dy = static_cast<double>(int64_t{a.y} - b.y);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::hypot(dx, dy));
    return text;
}

std::string dragText(const EditorState& state) {
    const Gesture& g = state.gesture;
    const Element& elem = state.elements[g.hitSlot];
    const Corner& reference = elem.corners[g.hitCorner];
    std::string text = "\u0394 " + pairText(int64_t{reference.x} - g.dragStartReference.x,
                                            int64_t{reference.y} - g.dragStartReference.y);
    if (!g.cornerDrag()) return text;
    int selected = 0;
    for (const auto& e : state.elements)
        if (e.used)
            for (const auto& c : e.corners)
                if (c.selected) ++selected;
    if (selected != 1 || !reference.selected) return text;
    const int k = g.hitCorner;
    const Corner& next = elem.corners[k % 4 + 1];
    const Corner& previous = elem.corners[(k + 2) % 4 + 1];
    return text + " | " + lengthText(reference, next) + ", " + lengthText(previous, reference);
}

std::string selectionText(const EditorState& state) {
    int elements = 0, corners = 0, lastElement = 0;
    const Corner* lastCorner = nullptr;
    for (const auto& elem : state.elements) {
        if (!elem.used) continue;
        if (elem.selected) {
            ++elements;
            lastElement = elem.slot;
        }
        for (const auto& c : elem.corners)
            if (c.selected) {
                ++corners;
                lastCorner = &c;
            }
    }
    std::string text;
    if (elements == 1)
        text = "element " + std::to_string(lastElement);
    else if (elements > 1)
        text = std::to_string(elements) + " elements";
    if (corners == 0) return text;
    if (!text.empty()) text += ", ";
    if (corners == 1 && elements == 0) return "at " + pairText(lastCorner->x, lastCorner->y);
    return text + std::to_string(corners) + (corners == 1 ? " corner" : " corners");
}
} // namespace

std::string measurementText(const EditorState& state) {
    const Gesture& g = state.gesture;
    if (g.cornerDrag() || g.elemDrag()) return dragText(state);
    return selectionText(state);
}
