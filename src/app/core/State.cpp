#include "app/core/State.h"

// The members come into being in the documented start-up order (settings, element table,
// undo, document, scales, clipboard, grid); the steps below finish each in that order.
State::State(const TSettings& settings, float lastFactor)
    : Settings(settings), LastFactor(lastFactor) {
    Elems.Create(this, DefaultCorners);
    Undo.Create();
    Level.New();
    // New empties a table that is empty already, but its deletion would also move every
    // slot's resting square from the default half-size 50 to the half-size 40 of a freed
    // slot. A slot never used since start-up keeps the square it was created with, which is
    // what Insert New Element then shows.
    Elems.Create(this, DefaultCorners);
    ClipElems.Create(this, TCorners{});
}
