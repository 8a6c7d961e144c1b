#pragma once
#include <bit>
#include <cstdint>

namespace cse {

// The 6-byte real that holds a corner's real-valued coordinates: a sign, an 8-bit exponent
// and 39 stored fraction bits behind an implicit leading 1, so 40 significant bits.
// Storing a wider value rounds it to 40 significant bits, halves away from zero. There are
// no denormals: below the smallest magnitude 2^-128 a value rounds to 0 or to 2^-128,
// whichever is nearer. Values too large, infinities and NaN cannot be stored and throw
// std::overflow_error.
class Real48 {
  public:
    Real48() = default;
    Real48(long double v) { *this = v; }      // NOLINT: stores round like an assignment
    Real48(int32_t v) : Real48(fromInt(v)) {} // exact: 32 bits fit

    Real48& operator=(long double v);
    // An integer is always exact in 40 bits; built from its bits, since corners store their
    // integer positions at every drag step.
    static Real48 fromInt(int32_t v);
    operator long double() const; // NOLINT: reads widen exactly

    // The stored parts, for tests and for anyone who needs the bit pattern.
    bool isNegative() const { return (bits >> kSignShift) != 0; }
    // Biased by 129; 0 means zero.
    uint8_t exponentBits() const { return static_cast<uint8_t>(bits >> kExponentShift); }
    uint64_t fractionBits() const { return bits & kFractionMask; } // 39 bits

    friend bool operator==(const Real48&, const Real48&) = default;

    static constexpr int kSignificantBits = 40;
    static constexpr int kBias = 129;
    static constexpr uint64_t kHiddenBit = uint64_t{1} << (kSignificantBits - 1);

  private:
    static constexpr int kExponentShift = kSignificantBits - 1;
    static constexpr int kSignShift = kExponentShift + 8;
    static constexpr uint64_t kFractionMask = kHiddenBit - 1;
    static constexpr uint64_t of(bool negative, uint64_t exponent, uint64_t fraction) {
        return (uint64_t{negative} << kSignShift) | (exponent << kExponentShift) | fraction;
    }

    // The 48 bits in one word, sign, exponent and fraction from the top down: a corner
    // carries two, and a step of the history copies and compares them all.
    uint64_t bits = 0;
};

// Here rather than in the source file: a drag step converts every moved corner twice, and a
// call for each cost more than the conversion.
inline Real48 Real48::fromInt(int32_t v) {
    // Read off the double the integer converts to exactly: its sign, its exponent rebiased,
    // and the top 39 of its 52 fraction bits (an int32 needs at most 31). Without a branch,
    // since corners cross zero all the time: zero's bits are cleared at the end.
    const auto d = std::bit_cast<uint64_t>(static_cast<double>(v));
    constexpr int kDoubleFractionBits = 52;
    constexpr uint64_t kDoubleBias = 1023;
    const uint64_t exponent = ((d >> kDoubleFractionBits) & 0x7ff) - kDoubleBias + kBias;
    const uint64_t fraction =
        (d & ((uint64_t{1} << kDoubleFractionBits) - 1)) >> (kDoubleFractionBits - kExponentShift);
    Real48 r;
    r.bits = of((d >> 63) != 0, exponent & 0xff, fraction) & (uint64_t{0} - uint64_t{v != 0});
    return r;
}

} // namespace cse
