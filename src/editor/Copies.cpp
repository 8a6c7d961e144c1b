/*
 * Supports commands that put copies into unused slots: it lists the free slots and the selected
 * elements, words the refusal when too few slots are free, and copies a group with its inner
 * links. Both lists come out in table order. The copying pairs sources and targets by their place
 * in their lists, and links are translated through the same pairing.
 */
#include "editor/Copies.h"

#include <algorithm>

namespace cse {

std::vector<int32_t> freeSlots(const ElementTable& table) {
    std::vector<int32_t> out;
    for (const auto& elem : table)
        if (!elem.used) out.push_back(elem.slot);
    return out;
}

std::vector<int32_t> selectedElements(const ElementTable& table) {
    std::vector<int32_t> out;
    for (const auto& elem : table)
        if (elem.used && elem.selected) out.push_back(elem.slot);
    return out;
}

// Nothing here compares `needed` with the free count, so the caller must already know that the
// copies do not fit.
std::string freeSlotsMessage(const char* command, std::size_t needed,
                             const std::vector<int32_t>& free) {
    std::string message = command;
    message += " needs " + std::to_string(needed) + (needed == 1 ? " free slot" : " free slots");
    if (free.empty()) return message + ", but no slot is free.";
    message += ", but only " + std::to_string(free.size()) +
               (free.size() == 1 ? " is free: " : " are free: ");
    for (std::size_t i = 0; i < free.size(); ++i) {
        // The last separator is a word: slots 4, 9 and 12 read "4, 9 and 12".
        if (i > 0) message += i + 1 == free.size() ? " and " : ", ";
        message += std::to_string(free[i]);
    }
    return message + ".";
}

namespace {
// Where in the group a slot is, or -1.
int indexIn(std::span<const int32_t> group, int32_t slot) {
    const auto at = std::find(group.begin(), group.end(), slot);
    return at == group.end() ? -1 : static_cast<int>(at - group.begin());
}
} // namespace

// No target may also be a source: links are judged from the sources' own halves, which must still
// be unchanged when a later element looks back at them. There must be a target for each source, as
// a partner's place among the sources indexes `targets`.
void copyGroup(ElementTable& table, std::span<const int32_t> sources,
               std::span<const int32_t> targets, bool takeMarks) {
    for (std::size_t m = 0; m < sources.size() && m < targets.size(); ++m) {
        Element& source = table[sources[m]];
        Element& copy = table[targets[m]];
        source.copyTo(copy);
        for (int k = 1; k <= 4; ++k) {
            Connection& half = copy.connections[k];
            const Connection& from = source.connections[k];
            if (!half.connected) continue;
            // Only a link both halves of which hold each other, between two of the group.
            const int partner = indexIn(sources, from.otherSlot);
            // Cleared first, so that each `continue` below leaves the copy's side unlinked.
            half.connected = false;
            if (partner < 0 || from.otherSlot == source.slot || from.otherSide > TopSide) continue;
            const Connection& back = table[from.otherSlot].connections[from.otherSide + 1];
            if (!back.connected || back.otherSlot != source.slot || back.otherSide != from.side)
                continue;
            half.connected = true;
            // With sources 3, 7 and targets 10, 11, a link from 3 to 7 finds partner place 1, so
            // copy 10 names slot 11.
            half.otherSlot = targets[static_cast<std::size_t>(partner)];
            half.otherSide = from.otherSide;
        }
        if (!takeMarks) continue;
        for (int k = 1; k <= 4; ++k) {
            copy.corners[k].anchor = source.corners[k].anchor;
            source.corners[k].anchor = false;
            source.corners[k].selected = false;
        }
        source.selected = false;
    }
}

} // namespace cse
