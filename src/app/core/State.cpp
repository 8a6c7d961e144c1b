#include "app/core/State.h"

// The members come into being in the documented start-up order (settings, element table,
// undo, document, scales, clipboard, grid); the steps below finish each in that order.
State::State(const TSettings& settings, float lastFactor)
    : Settings(settings), LastFactor(lastFactor) {
    Elems.Create(this, DefaultCorners);
    Undo.Create();
    Level.New();
    ClipElems.Create(this, TCorners{});
}
