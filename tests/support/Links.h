#pragma once
#include "editor/DocumentSession.h"

namespace cse {

// Writes both halves of a link between side a of slot i and side b of slot j, as the file
// reader or Connect would.
inline void link(DocumentSession& state, int i, Side a, int j, Side b) {
    Connection& own = state.elements[i].connections[a + 1];
    Connection& other = state.elements[j].connections[b + 1];
    own.otherSlot = j;
    own.otherSide = b;
    own.connected = true;
    other.otherSlot = i;
    other.otherSide = a;
    other.connected = true;
}

} // namespace cse
