#pragma once
#include "editor/DocumentSession.h"
#include "support/TableLinks.h"

namespace cse {

// Writes both halves of a link between side a of slot i and side b of slot j, as the file
// reader or Connect would.
inline void link(DocumentSession& state, int i, Side a, int j, Side b) {
    linkSlots(state.elements, i, a, j, b);
}

} // namespace cse
