/*
 * Reduces each slot of a drawing to a plain value, keeps these as a snapshot, and later reduces a
 * drawing the same way to compare the two.
 */
#include "document/FileContent.h"

namespace cse {

FileContent::Slot FileContent::slotOf(const Element& element) {
    Slot slot;
    if (!element.used) return slot;
    slot.used = true;
    // The model counts corners from 1, the array from 0: corner 4 lands at index 3.
    for (int c = 1; c <= 4; ++c)
        slot.corners[static_cast<std::size_t>(c - 1)] = element.corners[c].position();
    for (int s = 1; s <= 4; ++s) {
        const Connection& conn = element.connections[s];
        // Skipping leaves the default link, so a stale partner number cannot make slots differ.
        if (!conn.connected) continue;
        slot.links[static_cast<std::size_t>(s - 1)] = {conn.otherSlot, conn.side, conn.otherSide,
                                                       true};
    }
    return slot;
}

FileContent::FileContent(const ElementTable& drawing, const std::string& longName)
    : longName(longName) {
    for (int n = 1; n <= kMaxElements; ++n)
        contents[static_cast<std::size_t>(n - 1)] = slotOf(drawing[n]);
}

bool FileContent::isContentOf(const ElementTable& drawing, const std::string& name) const {
    if (name != longName) return false;
    // The first differing slot settles the answer.
    for (int n = 1; n <= kMaxElements; ++n)
        if (!(slotOf(drawing[n]) == contents[static_cast<std::size_t>(n - 1)])) return false;
    return true;
}

} // namespace cse
