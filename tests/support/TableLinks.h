#pragma once
#include "model/Element.h"

namespace cse {

// Writes both halves of a link between side a of slot i and side b of slot j, as the file
// reader or Connect would.
inline void linkSlots(ElementTable& table, int i, Side a, int j, Side b) {
    Connection& own = table[i].connections[a + 1];
    Connection& other = table[j].connections[b + 1];
    own.otherSlot = j;
    own.otherSide = b;
    own.connected = true;
    other.otherSlot = i;
    other.otherSide = a;
    other.connected = true;
}

} // namespace cse
