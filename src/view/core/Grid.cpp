/*
 * Snaps points to the grid, or returns them unchanged while snapping is off or start-up is
 * unfinished.
 */
#include "view/core/Grid.h"

#include <cmath>

#include "app/core/State.h"
#include "model/Rounding.h"

namespace {
int32_t SnapAxis(int32_t v, double spacing) {
    return TruncateToZero(std::trunc(static_cast<double>(v) / spacing) * spacing);
}
} // namespace

TPoint SnapToSpacing(TPoint P, int32_t spacing) {
    if (spacing == 0) return P;
    // Widened before fabs, so even the lowest int32_t has a magnitude.
    double s = std::fabs(static_cast<double>(spacing));
    return {SnapAxis(P.X, s), SnapAxis(P.Y, s)};
}

TPoint TGrid::ResolveToGrid(TPoint P) const {
    if (!S->Settings.SnapToGrid || !S->AppStarted) return P;
    return SnapToSpacing(P, S->Settings.SizeValue);
}
