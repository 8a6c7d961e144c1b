#pragma once
#include <cstdint>

#include "model/Element.h"
#include "model/Turning.h"

namespace cse {

struct DocumentSession;

// The running midpoint of the centres of the selected elements in slot order: the first
// centre, then halfway towards each further one, so later slots weigh more.
PointF selectionPivot(const DocumentSession& state);

// Turns every selected element about the common pivot as one undoable action. A positive
// angle turns clockwise on screen.
void rotateSelection(DocumentSession& state, int32_t degrees);

// The six rotation buttons.
void rotateClockwise10(DocumentSession& state);
void rotateClockwise15(DocumentSession& state);
void rotateClockwise90(DocumentSession& state);
void rotateCounterClockwise10(DocumentSession& state);
void rotateCounterClockwise15(DocumentSession& state);
void rotateCounterClockwise90(DocumentSession& state);

} // namespace cse
