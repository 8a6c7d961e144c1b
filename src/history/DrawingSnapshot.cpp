/*
 * Copies the part of an ElementTable that undo needs into a compact snapshot, puts it back, and
 * compares the two without making another copy. All four methods walk the slots by index, so slot
 * n of the snapshot always stands for slot n of the table, in use or not. There are two
 * comparisons: holds is strict about everything captured, while sameDrawingAs passes over what
 * does not count as a change.
 */
#include "history/DrawingSnapshot.h"

namespace cse {

// Corners and links are copied and compared as whole blocks: a burst of arrow keys captures
// and checks the whole drawing at every press.

void DrawingSnapshot::capture(const ElementTable& table) {
    for (std::size_t n = 0; n < elements.size(); ++n) {
        const Element& elem = table.asArray()[n];
        ElementState& out = elements[n];
        out.used = elem.used;
        out.selected = elem.selected;
        for (std::size_t k = 0; k < 4; ++k) {
            // The assignment keeps only the CornerState part of the corner, and the next one only
            // the LinkState part of the connection.
            out.corners[k] = elem.corners.items[k];
            out.links[k] = elem.connections.items[k];
        }
    }
}

void DrawingSnapshot::restore(ElementTable& table) const {
    for (std::size_t n = 0; n < elements.size(); ++n) {
        Element& elem = table.asArray()[n];
        const ElementState& in = elements[n];
        elem.used = in.used;
        elem.selected = in.selected;
        for (std::size_t k = 0; k < 4; ++k) {
            // The casts assign just the captured part, so whatever else the table's corner and
            // connection hold stays as it is.
            static_cast<CornerState&>(elem.corners.items[k]) = in.corners[k];
            static_cast<LinkState&>(elem.connections.items[k]) = in.links[k];
        }
    }
}

bool DrawingSnapshot::holds(const ElementTable& table) const {
    for (std::size_t n = 0; n < elements.size(); ++n) {
        const Element& elem = table.asArray()[n];
        const ElementState& s = elements[n];
        // & instead of && joins the results without stopping early, which leaves one branch per
        // element.
        bool same = (elem.used == s.used) & (elem.selected == s.selected);
        for (std::size_t k = 0; k < 4; ++k) {
            same &= static_cast<const CornerState&>(elem.corners.items[k]) == s.corners[k];
            same &= static_cast<const LinkState&>(elem.connections.items[k]) == s.links[k];
        }
        if (!same) return false;
    }
    return true;
}

bool DrawingSnapshot::sameDrawingAs(const ElementTable& table) const {
    for (std::size_t n = 0; n < elements.size(); ++n) {
        const Element& elem = table.asArray()[n];
        const ElementState& s = elements[n];
        if (elem.used != s.used) return false;
        for (std::size_t k = 0; k < 4; ++k) {
            const Corner& c = elem.corners.items[k];
            const CornerState& cs = s.corners[k];
            // Positions must match exactly, with no tolerance. Slots not in use are compared too.
            if (c.x != cs.x || c.y != cs.y) return false;
            if (!(static_cast<const LinkState&>(elem.connections.items[k]) == s.links[k]))
                return false;
        }
    }
    return true;
}

} // namespace cse
