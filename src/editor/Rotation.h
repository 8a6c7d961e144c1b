#pragma once
#include <cstdint>

#include "model/Element.h"
#include "model/Turning.h"

struct EditorState;

// The running midpoint of the centres of the selected elements in slot order: the first
// centre, then halfway towards each further one, so later slots weigh more.
PointF selectionPivot(const EditorState& state);

// Turns every selected element about the common pivot as one undoable action. A positive
// angle turns clockwise on screen.
void rotateSelection(EditorState& state, int32_t degrees);

// The six rotation buttons.
void rotateClockwise10(EditorState& state);
void rotateClockwise15(EditorState& state);
void rotateClockwise90(EditorState& state);
void rotateCounterClockwise10(EditorState& state);
void rotateCounterClockwise15(EditorState& state);
void rotateCounterClockwise90(EditorState& state);
