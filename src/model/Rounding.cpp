#include "model/Rounding.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace cse {

namespace {
// Converts toward zero, saturating at the 32-bit bounds.
int32_t saturate(long double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<long double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<long double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
} // namespace

int32_t roundHalfEven(long double v) {
    // lrint rounds in the current mode, which is round-to-nearest-even unless someone
    // changed it (the editor never does); unlike nearbyint it does not save and restore the
    // floating-point environment, which made it the cost of every mapped point.
    if (v > -2147483648.5L && v < 2147483647.5L) return static_cast<int32_t>(std::lrint(v));
    return saturate(v); // NaN and values beyond the 32-bit range
}

// The cast inside Saturate truncates toward zero by itself.
int32_t truncateToZero(long double v) {
    return saturate(v);
}

} // namespace cse
