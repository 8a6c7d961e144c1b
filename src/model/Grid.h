#pragma once
#include "model/Point.h"

namespace cse {

// Snapping moves each coordinate toward zero to a multiple of the spacing: with spacing 10,
// 17 -> 10, -17 -> -10, 9 -> 0, -9 -> 0. The quotient is formed in floating point and its
// fraction dropped. A negative spacing acts as its magnitude; a spacing of 0 means there is
// no grid to snap to, so points come back unchanged.
Point snapToSpacing(Point p, int32_t spacing);

// The one snapping rule of the editor. It keeps no values of its own: it reads the spacing,
// the snap switch and the start-up flag where their owner keeps them, at every call, so a
// change there acts at once. Nothing snaps before start-up has finished.
class Grid {
  public:
    Grid(const int32_t& spacing, const bool& snapOn, const bool& startUpDone)
        : spacing(spacing), snapOn(snapOn), startUpDone(startUpDone) {}
    Point resolveToGrid(Point p) const;
    // Start-up has finished. Before it, copies between element tables do nothing either.
    bool started() const { return startUpDone; }
    int32_t currentSpacing() const { return spacing; }
    bool snapping() const { return snapOn && startUpDone; }

  private:
    const int32_t& spacing;
    const bool& snapOn;
    const bool& startUpDone;
};

} // namespace cse
