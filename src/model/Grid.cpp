#include "model/Grid.h"

#include <cmath>

#include "model/Rounding.h"

namespace {
int32_t snapAxis(int32_t v, double spacing) {
    return truncateToZero(std::trunc(static_cast<double>(v) / spacing) * spacing);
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
