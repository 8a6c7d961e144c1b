#pragma once
#include "app/core/State.h"

// Writes both halves of a link between side a of slot i and side b of slot j, as the file
// reader or Connect would.
inline void Link(State& S, int i, TSide a, int j, TSide b) {
    TConnection& own = S.Elems[i].Connections[a + 1];
    TConnection& other = S.Elems[j].Connections[b + 1];
    own.OtherElem = j;
    own.OtherSide = b;
    own.Connected = true;
    other.OtherElem = i;
    other.OtherSide = a;
    other.Connected = true;
}
