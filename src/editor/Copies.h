#pragma once
#include <span>
#include <string>
#include <vector>

#include "editor/Transform.h"
#include "model/Element.h"

namespace cse {

// What Duplicate and Array share: the free slots the copies go into, the words that refuse
// copies that do not fit, and the copying of a group of elements with the links inside it.

// The slots not in use, lowest first.
std::vector<int32_t> freeSlots(const ElementTable& table);
// "Duplicate needs 3 free slots, but only 2 are free: 49 and 50."
std::string freeSlotsMessage(const char* command, std::size_t needed,
                             const std::vector<int32_t>& free);
// The selected elements in use, in slot order.
std::vector<int32_t> selectedElements(const ElementTable& table);

// Copies each element of `sources` into the slot of `targets` at the same place: corners
// with their real-valued copies and selection, and the links between two elements of the
// group, which the copies hold between themselves. A link to an element outside the group is
// not copied. With `takeMarks` the copies take the originals' selection and anchor, and the
// originals are left unselected; otherwise the copies carry no anchor.
void copyGroup(ElementTable& table, std::span<const int32_t> sources,
               std::span<const int32_t> targets, bool takeMarks);

// Puts every corner of the elements of `group` where `place` takes its real-valued copy, as
// placeAtReal does, with its drag base there. False when a corner would leave the area; the
// table is then partly changed, so this works on a copy of the drawing.
template <class Place>
bool placeGroup(ElementTable& table, std::span<const int32_t> group, Place&& place) {
    for (const int32_t slot : group)
        for (auto& c : table[slot].corners) {
            if (!placeAtReal(c, place(realsOf(c)))) return false;
            c.baseX = c.x;
            c.baseY = c.y;
            c.dragX = 0;
            c.dragY = 0;
        }
    return true;
}

} // namespace cse
