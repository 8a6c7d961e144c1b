#pragma once

struct State;

// Align Selected To: every selected corner, in any slot, takes the position of the anchor
// corner. Only X and Y move; the reals, base and drag offset stay until the next rebase.
// Takes no snapshot but marks the document modified. Without an anchor nothing changes.
void Alignto1Click(State& S);

// Renumbers the corners of every element in use from top to bottom (1<->2, 3<->4) while
// its outline stays in place, as one undoable action.
void MirrorElements(State& S);

// The Horizontal Mirror button: mirror, then repaint once more.
void SpeedButton5Click(State& S);
