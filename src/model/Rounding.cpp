#include "model/Rounding.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace {
// Converts toward zero, saturating at the 32-bit bounds.
int32_t Saturate(long double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<long double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<long double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
} // namespace

int32_t RoundHalfEven(long double v) {
    // nearbyint honours the current rounding mode, which is round-to-nearest-even unless
    // someone changed it; the editor never does.
    return Saturate(std::nearbyintl(v));
}

// The cast inside Saturate truncates toward zero by itself.
int32_t TruncateToZero(long double v) { return Saturate(v); }
