#include "app/core/State.h"

State::State(const TSettings& settings, float lastFactor)
    : Settings(settings), LastFactor(lastFactor) {
    Elems.Create(this, DefaultCorners);
}
