#pragma once
#include "model/Point.h"

struct State;

// Snapping moves each coordinate toward zero to a multiple of the spacing: with spacing 10,
// 17 -> 10, -17 -> -10, 9 -> 0, -9 -> 0. The quotient is formed in floating point and its
// fraction dropped. A negative spacing acts as its magnitude; a spacing of 0 means there is
// no grid to snap to, so points come back unchanged.
TPoint SnapToSpacing(TPoint P, int32_t spacing);

// The one snapping rule of the editor: reads the spacing and the snap switch at every call,
// and snaps nothing before start-up has finished.
class TGrid {
public:
    explicit TGrid(const State& state) : S(&state) {}
    TPoint ResolveToGrid(TPoint P) const;

private:
    const State* S;
};
