#include "model/Real48.h"

#include <bit>
#include <cmath>
#include <stdexcept>

namespace cse {

Real48& Real48::operator=(long double v) {
    if (!std::isfinite(v)) throw std::overflow_error("Floating point overflow");
    if (v == 0.0L) {
        *this = Real48();
        return *this;
    }
    int e2 = 0;
    long double m = std::frexp(std::fabs(v), &e2); // |v| = m * 2^e2, m in [0.5, 1)
    // 40 significant bits as an integer in [2^39, 2^40]; roundl rounds halves away from zero.
    auto n = static_cast<uint64_t>(std::roundl(std::ldexp(m, kSignificantBits)));
    if (n == (kHiddenBit << 1)) { // rounded up past the top: 1.111..1 became 10.000..0
        n = kHiddenBit;
        ++e2;
    }
    int biased = e2 - 1 + kBias; // |v| = 1.f * 2^(e2 - 1)
    if (biased <= 0) {
        // Below the smallest stored magnitude there is only zero or that magnitude itself;
        // the nearer wins, the halfway point going away from zero like every other tie.
        const bool toSmallest = std::fabs(v) >= std::ldexp(1.0L, -kBias);
        *this = Real48();
        if (toSmallest) bits = of(v < 0, 1, 0);
        return *this;
    }
    if (biased > 255) throw std::overflow_error("Floating point overflow");
    bits = of(v < 0, static_cast<uint64_t>(biased), n - kHiddenBit);
    return *this;
}

Real48::operator long double() const {
    const int exponent = exponentBits();
    if (exponent == 0) return 0.0L;
    long double mag = std::ldexp(static_cast<long double>(fractionBits() + kHiddenBit),
                                 exponent - kBias - (kSignificantBits - 1));
    return isNegative() ? -mag : mag;
}

} // namespace cse
