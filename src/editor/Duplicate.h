#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "model/Element.h"

namespace cse {

struct DocumentSession;

// What the last Duplicate left, so that the next can repeat an offset: the offset its copies
// were made with, which slots they are in, and the drawing as it left it.
struct DuplicateTrail {
    bool open = false;
    uint64_t loadCount = 0;
    Point offset;
    std::array<bool, kMaxElements> copies{}; // slot n at n - 1
    ElementTable left;
};

// How far the copies of the selection now stand from where the last Duplicate put them,
// when that is all that changed since: every corner of every copy moved by the same offset
// (by a drag, the arrow keys, Move Precisely), the copies still exactly the selection, and
// nothing else changed. None when anything else changed, or no Duplicate left a trail.
std::optional<Point> copiesMovedSinceDuplicate(const DocumentSession& state);

// The offset the next Duplicate moves its copies by: one grid spacing right and down (10
// units with no spacing), or, when the copies of the last Duplicate were only moved since,
// the offset at which they now stand from their originals.
Point duplicateOffset(const DocumentSession& state);

// Edit > Duplicate, one history step: copies of the selected elements in the lowest free
// slots, moved by duplicateOffset, with the links between them, selected instead of their
// originals. Refused with a message naming the free slots when the copies do not fit, or
// with Move Precisely's words when they would leave the area; refused while a button is held.
// True when the copies were made.
bool duplicateSelection(DocumentSession& state);

} // namespace cse
