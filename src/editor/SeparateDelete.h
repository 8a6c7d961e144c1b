#pragma once
#include "model/Point.h"

namespace cse {

struct DocumentSession;

// How far Separate pushes a corner each time it finds it on another: 4 units to the left.
inline constexpr Point kSeparateStep{-4, 0};

// Delete Elements: takes every selected slot out of the drawing and ends the links to it on
// both sides. Marks the document modified even with nothing selected.
void deleteSelectedElements(DocumentSession& state);

// Separate vertices, one undoable action: pushes selected corners of selected elements off
// the corners of selected elements they lie on, one pass per selected corner, so a stack of
// coinciding corners fans out step by step to the left.
void separateVertices(DocumentSession& state);

} // namespace cse
