#pragma once

struct State;

// Cut, copy and paste through the editor's own set of 50 slots, state.ClipElems. The
// system clipboard is not used. The clipboard holds its elements packed into slots 1 to k,
// in table order; its contents last until the next Copy or Cut.

// Empties every clipboard slot and rests its corners on a square of half-size 30.
void ClearClipElems(State& S);
// Replaces the clipboard's contents with copies of the selected elements in use.
void CopySelection(State& S);
// Copies the selection, then deletes the selected elements from the drawing.
void CutSelection(State& S);
// Adds copies of the clipboard's elements, where they were, in the lowest free slots.
void PasteClipElems(State& S);

void Cut1Click(State& S);
void Copy1Click(State& S);
void Paste1Click(State& S);
