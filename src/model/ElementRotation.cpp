#include <cmath>

#include "model/Element.h"
#include "model/Rounding.h"
#include "model/Turning.h"

namespace cse {

namespace {
long double ext(Real48 v) {
    return static_cast<long double>(v);
}

// Each named intermediate is a 6-byte real and every assignment to one rounds to 40 bits;
// between stores the arithmetic runs in extended precision. Two corners with equal reals
// therefore always come out equal, which is what keeps a link inside the turned group.
void rotateCorner(Corner& c, int32_t degrees, PointF pivot) {
    Real48 dx = ext(c.realX()) - pivot.x;
    Real48 dy = ext(c.realY()) - pivot.y;
    const Real48 radius = std::sqrt(ext(dx) * ext(dx) + ext(dy) * ext(dy));
    Real48 angle = static_cast<long double>(
        polarAngle(static_cast<float>(ext(dx)), static_cast<float>(ext(dy))));
    angle = ext(angle) - degrees * kDegToRad;
    dx = ext(radius) * std::cos(ext(angle));
    dy = ext(radius) * std::sin(ext(angle));
    const Real48 realX = ext(dx) + pivot.x;
    const Real48 realY = ext(dy) + pivot.y;
    c.x = roundHalfEven(ext(realX));
    c.y = roundHalfEven(ext(realY));
    c.setReals(realX, realY);
}

} // namespace

PointF Element::center() const {
    // Summed in 64 bits: a 32-bit sum would wrap for corners far outside the drawing area.
    int64_t sumX = 0, sumY = 0;
    for (const auto& c : corners) {
        sumX += c.x;
        sumY += c.y;
    }
    return {static_cast<float>(static_cast<long double>(sumX) * 0.25L),
            static_cast<float>(static_cast<long double>(sumY) * 0.25L)};
}

void Element::rotate(int32_t degrees, PointF pivot) {
    // Only the positions and reals turn: base and drag offset wait for the next rebase,
    // and neither the grid nor the drawing area holds a turned corner back.
    for (auto& c : corners)
        rotateCorner(c, degrees, pivot);
}

float polarAngle(float dx, float dy) {
    if (dx == 0) {
        if (dy > 0) return static_cast<float>(kPi / 2);
        if (dy < 0) return static_cast<float>(-kPi / 2);
        return 0;
    }
    float angle = static_cast<float>(std::atan(static_cast<long double>(dy) / dx));
    if (dx < 0) angle = static_cast<float>(angle + kPi);
    return angle;
}

} // namespace cse
