#include "model/Grid.h"

#include <cmath>

namespace cse {

namespace {
int32_t snapAxis(int32_t v, double spacing) {
    // The spacing is a whole number of at least 1, so the multiple is never farther from
    // zero than v itself (for 32-bit values the quotient's rounding never reaches the next
    // whole number) and converts exactly, without the saturating long-double conversion that
    // cost every snapped corner.
    return static_cast<int32_t>(std::trunc(static_cast<double>(v) / spacing) * spacing);
}
} // namespace

Point snapToSpacing(Point p, int32_t spacing) {
    if (spacing == 0) return p;
    double s = std::fabs(static_cast<double>(spacing));
    return {snapAxis(p.x, s), snapAxis(p.y, s)};
}

Point Grid::resolveToGrid(Point p) const {
    if (!snapping()) return p;
    return snapToSpacing(p, spacing);
}

} // namespace cse
