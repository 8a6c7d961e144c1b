/*
 * Deals with corners that lie on top of each other: it records which corners a point hits, steps
 * the selection through them one at a time, and describes the step reached. A stack is a set of
 * bits whose indices run from the highest slot down, and within a slot from corner 1 to 4. The
 * last step is kept in the selection tool with its point, stack and index. It counts as current
 * only while the selection is still just that corner, so any other selection starts the stepping
 * over.
 */
#include "editor/CornerStack.h"

#include <cstdlib>

#include "editor/CommandRunner.h"
#include "editor/DocumentSession.h"
#include "editor/GestureParts.h"

namespace cse {

CornerStack CornerStack::at(const ElementTable& table, Point p) {
    CornerStack stack;
    const auto& elems = table.asArray();
    for (std::size_t n = 0; n < elems.size(); ++n) {
        if (!elems[n].used) continue;
        for (std::size_t k = 0; k < 4; ++k) {
            if (!elems[n].corners.items[k].isHitBy(p)) continue;
            // Corner k of slot n is bit k - 1 of entry n - 1.
            stack.bits[n] = static_cast<uint8_t>(stack.bits[n] | (1u << k));
            ++stack.size;
        }
    }
    return stack;
}

// With corner 3 of slot 2 and corners 1 and 4 of slot 5 hit, index 0 is 5/1, index 1 is 5/4 and
// index 2 is 2/3. The index counts down at set bits only, because `&&` skips the decrement
// elsewhere. An index outside the stack gives an empty reference.
CornerRef CornerStack::operator[](int32_t index) const {
    if (index < 0) return {};
    for (int n = kMaxElements; n >= 1; --n)
        for (int k = 1; k <= 4; ++k)
            if (((bits[static_cast<std::size_t>(n - 1)] >> (k - 1)) & 1u) && index-- == 0)
                return {n, k};
    return {};
}

// The inverse of operator[], so it must walk in the same order; -1 when the corner is not in the
// stack.
int32_t CornerStack::indexOf(CornerRef corner) const {
    int32_t index = 0;
    for (int n = kMaxElements; n >= 1; --n)
        for (int k = 1; k <= 4; ++k) {
            if (!((bits[static_cast<std::size_t>(n - 1)] >> (k - 1)) & 1u)) continue;
            if (n == corner.slot && k == corner.corner) return index;
            ++index;
        }
    return -1;
}

namespace {
// Whether `corner` is selected and nothing else is: no other corner and no element.
bool wholeSelection(const ElementTable& table, CornerRef corner) {
    // Stays false when nothing at all is selected, so an empty selection is not taken for the
    // corner.
    bool found = false;
    for (const Element& elem : table) {
        if (elem.selected) return false;
        for (const Corner& c : elem.corners) {
            if (!c.selected) continue;
            if (elem.slot != corner.slot || c.cornerNo != corner.corner) return false;
            found = true;
        }
    }
    return found;
}
} // namespace

bool stepThroughStack(DocumentSession& state, Point at) {
    const CornerStack stack = CornerStack::at(state.elements, at);
    if (stack.empty()) return false;
    StackStep& last = state.selectionTool.stackStep();
    // Judged before the deselecting below, which would wipe out the selection it looks at. In a
    // stack of three, repeated steps give indices 0, 1, 2 and 0 again.
    const bool onward = last.index >= 0 && last.stack == stack &&
                        wholeSelection(state.elements, stack[last.index]);
    const int32_t index = onward ? (last.index + 1) % stack.count() : 0;
    const CornerRef chosen = stack[index];
    deselectAllCorners(state);
    deselectAllElements(state);
    clearAnchors(state.elements);
    Corner& corner = state.elements[chosen.slot].corners[chosen.corner];
    corner.selected = true;
    corner.anchor = true;
    last = StackStep{at, stack, index};
    return true;
}

void stepThroughCornersAt(DocumentSession& state, Point at) {
    // The drag owns the selection while a button is held.
    static constexpr CommandNeeds kSelecting{.whileHeld = WhileHeld::Refused};
    // The body's answer is passed on: where no corner is hit, the selection stays and the window
    // gets no notice.
    runCommand(state, kSelecting, [&] { return stepThroughStack(state, at); });
}

std::optional<std::string> stackStepText(const DocumentSession& state) {
    const StackStep& last = state.selectionTool.stackStep();
    if (last.index < 0) return std::nullopt;
    const CornerRef corner = last.stack[last.index];
    // The stack is taken again at the remembered point, so the text also goes away once corners
    // have moved into or out of it.
    if (corner.slot == 0 || !wholeSelection(state.elements, corner) ||
        !(CornerStack::at(state.elements, last.at) == last.stack))
        return std::nullopt;
    return "element " + std::to_string(corner.slot) + ", corner " + std::to_string(corner.corner) +
           " \u2014 " + std::to_string(last.index + 1) + " of " + std::to_string(last.stack.count()) +
           " here";
}

// A selected corner is preferred to the first one of the stack; an empty stack gives an empty
// reference.
CornerRef altPressCorner(const ElementTable& table, const CornerStack& stack) {
    for (int32_t i = 0; i < stack.count(); ++i) {
        const CornerRef c = stack[i];
        if (table[c.slot].corners[c.corner].selected) return c;
    }
    return stack[0];
}

std::optional<CornerPile> cornerPileAt(const ElementTable& table, Point at) {
    const CornerStack stack = CornerStack::at(table, at);
    std::optional<CornerPile> nearest;
    int64_t nearestDistance = 0;
    for (int32_t i = 0; i < stack.count(); ++i) {
        const CornerRef c = stack[i];
        const Point place = table[c.slot].corners[c.corner].position();
        int32_t count = 0;
        // Counts corners at exactly this place in the whole drawing, the corner itself included,
        // so a pile starts at 2.
        for (const Element& elem : table)
            if (elem.used)
                for (const Corner& other : elem.corners)
                    count += other.position() == place ? 1 : 0;
        if (count < 2) continue;
        const int64_t dx = int64_t{place.x} - at.x, dy = int64_t{place.y} - at.y;
        const int64_t distance = dx * dx + dy * dy;
        // On equal distance the earlier corner in stack order stands, which also passes over
        // further corners of the same pile.
        if (nearest && distance >= nearestDistance) continue;
        nearest = CornerPile{place, count};
        nearestDistance = distance;
    }
    return nearest;
}

} // namespace cse
