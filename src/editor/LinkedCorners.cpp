#include "editor/LinkedCorners.h"

#include "editor/DocumentSession.h"

namespace cse {

void takeLinkedCornersAlong(MovingSet& moving, const ElementTable& table) {
    const auto& elems = table.asArray();
    // The corners still to follow: at most every corner of the table once.
    std::array<CornerRef, kMaxElements * 4> pending{};
    int waiting = 0;
    for (int n = 1; n <= kMaxElements; ++n)
        for (int k = 1; k <= 4; ++k)
            if (moving.moves(n, k)) pending[static_cast<std::size_t>(waiting++)] = {n, k};
    while (waiting > 0) {
        const CornerRef at = pending[static_cast<std::size_t>(--waiting)];
        const Element& elem = elems[static_cast<std::size_t>(at.slot - 1)];
        const Point place = elem.corners[at.corner].position();
        // The two sides that end at the corner: the one it starts, the one it ends.
        for (int end = 0; end < 2; ++end) {
            const auto side = static_cast<Side>(end == 0 ? at.corner - 1 : (at.corner + 2) % 4);
            const Connection& link = elem.connections[side + 1];
            if (!link.connected || link.otherSlot < 1 || link.otherSlot > kMaxElements) continue;
            const Element& other = elems[static_cast<std::size_t>(link.otherSlot - 1)];
            if (!other.used) continue;
            // Linked sides run opposite ways: the first corner of one lies on the second
            // corner of the other.
            const int corner =
                end == 0 ? secondCornerOf(link.otherSide) : firstCornerOf(link.otherSide);
            if (other.corners[corner].position() != place || moving.moves(link.otherSlot, corner))
                continue;
            auto& bits = moving.bits[static_cast<std::size_t>(link.otherSlot - 1)];
            bits = static_cast<uint8_t>(bits | (1u << (corner - 1)));
            ++moving.cornerCount;
            ++moving.takenAlongCount;
            pending[static_cast<std::size_t>(waiting++)] = {link.otherSlot, corner};
        }
    }
}

MovingSet selectionMovingSet(const DocumentSession& state) {
    MovingSet moving = movingSet(state.elements, MoveKind::Selection);
    if (state.program.keepLinksWhileDragging) takeLinkedCornersAlong(moving, state.elements);
    return moving;
}

} // namespace cse
