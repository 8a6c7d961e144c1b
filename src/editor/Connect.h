#pragma once
#include <cstdint>

#include "model/Point.h"

namespace cse {

struct DocumentSession;
struct ElementTable;

// Links side `s` of element `a` and side `t` of element `b` to each other; where either was
// linked elsewhere, that old partner's half ends with it, so that no link is left recorded
// on one side only.
void linkSides(ElementTable& table, int32_t a, Side s, int32_t b, Side t);

// Links each pair of opposite-running coinciding sides of elements i and j of `table` (both
// in use), as Connect does for each pair of selected elements: a side already linked is
// linked anew, and its old partner's half ends with it.
void linkCoincidingSides(ElementTable& table, int i, int j);

// Connect Elements: after re-checking every link, links each pair of opposite-running
// coinciding sides of two different selected elements in use. Marks the document modified
// even with nothing to link.
void connectElements(DocumentSession& state);

// Disconnect Elements, one undoable action: ends every link between coinciding connected
// sides of selected elements in use. otherSlot and otherSide keep their values.
void disconnectElements(DocumentSession& state);

} // namespace cse
