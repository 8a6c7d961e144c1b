/*
 * Scans the slots for a selected element, then packs each used slot's moving corners into four
 * bits, counting them and noting the first as a possible reference.
 */
#include "editor/MovingSet.h"

namespace cse {

MovingSet movingSet(const ElementTable& table, MoveKind kind, CornerRef pressed) {
    const auto& elems = table.asArray();
    bool elementSelected = false;
    // Settled before the main loop: for the keys, a selected element in a late slot shuts out
    // loose corners in earlier ones.
    for (const Element& elem : elems)
        elementSelected = elementSelected || (elem.used && elem.selected);

    MovingSet set;
    set.moveKind = kind;
    set.whole = kind == MoveKind::ElementDrag || (kind == MoveKind::Selection && elementSelected);
    // The keys move selected elements alone while there are any, as they always have.
    const bool cornersToo = kind != MoveKind::Selection || !elementSelected;
    const bool elementsToo = kind == MoveKind::ElementDrag || set.whole;
    CornerRef first;
    for (std::size_t n = 0; n < elems.size(); ++n) {
        const Element& elem = elems[n];
        if (!elem.used) continue;
        const bool all = elementsToo && elem.selected;
        uint8_t bits = 0;
        for (std::size_t k = 0; k < 4; ++k)
            if (all || (cornersToo && elem.corners.items[k].selected))
                bits = static_cast<uint8_t>(bits | (1u << k));
        if (bits == 0) continue;
        set.bits[n] = bits;
        for (std::size_t k = 0; k < 4; ++k)
            set.cornerCount += (bits >> k) & 1;
        // Slot 0 means none found yet. Bits are nonzero here, so the search ends: bits 0b0100 at n
        // = 2 give slot 3, corner 3.
        if (first.slot == 0) {
            std::size_t k = 0;
            while (!((bits >> k) & 1u))
                ++k;
            first = {static_cast<int32_t>(n + 1), static_cast<int32_t>(k + 1)};
        }
    }
    // Several loose corners moved by the keys leave the reference at slot 0.
    if (kind != MoveKind::Selection)
        set.referenceCorner = pressed;
    else if (set.whole || set.cornerCount == 1)
        set.referenceCorner = first; // corner 1 of the lowest element, or the one corner
    return set;
}

} // namespace cse
