#pragma once
#include "model/Element.h"

namespace cse {

// The editor's own clipboard: a set of 50 slots beside the drawing. The system clipboard is
// not used. The clipboard holds its elements packed into slots 1 to k, in table order; its
// contents last until the next copy or cut. `grid` is the drawing's: the freed corners'
// bases rest on it, and before its start-up has finished nothing is copied either way.

// Where the corners of an empty clipboard slot rest: a square of half-size 30.
inline constexpr CornerPoints kRestingCorners{{{-30, 30}, {-30, -30}, {30, -30}, {30, 30}}};

// Empties every clipboard slot and rests its corners on a square of half-size 30.
void clearClipboard(ElementTable& clipboard, const Grid& grid);
// Replaces the clipboard's contents with copies of the drawing's selected elements in use.
void copySelection(const ElementTable& drawing, ElementTable& clipboard, const Grid& grid);
// Takes the selected elements out of the drawing, as Delete Elements does, and ends their
// links. Answers whether an element of the drawing went.
bool deleteSelected(ElementTable& drawing, const Grid& grid);
// Adds copies of the clipboard's elements, where they were, in the drawing's lowest free
// slots; with the drawing full the rest of the clipboard is dropped.
void pasteInto(const ElementTable& clipboard, ElementTable& drawing, const Grid& grid);

} // namespace cse
