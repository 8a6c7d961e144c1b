#pragma once
#include <cstdint>

// The 6-byte real that holds a corner's real-valued coordinates: a sign, an 8-bit exponent
// and 39 stored fraction bits behind an implicit leading 1, so 40 significant bits.
// Storing a wider value rounds it to 40 significant bits, halves away from zero. There are
// no denormals: below the smallest magnitude 2^-128 a value rounds to 0 or to 2^-128,
// whichever is nearer. Values too large, infinities and NaN cannot be stored and throw
// std::overflow_error.
class Real48 {
public:
    Real48() = default;
    Real48(long double v) { *this = v; }     // NOLINT: stores round like an assignment
    Real48(int32_t v) : Real48(FromInt(v)) {} // exact: 32 bits fit

    Real48& operator=(long double v);
    // An integer is always exact in 40 bits; built from its bits, since corners store their
    // integer positions at every drag step.
    static Real48 FromInt(int32_t v);
    operator long double() const;            // NOLINT: reads widen exactly

    // The stored parts, for tests and for anyone who needs the bit pattern.
    bool Negative() const { return negative_; }
    uint8_t Exponent() const { return exponent_; }  // biased by 129; 0 means zero
    uint64_t Fraction() const { return fraction_; } // 39 bits

    friend bool operator==(const Real48&, const Real48&) = default;

private:
    bool negative_ = false;
    uint8_t exponent_ = 0;
    uint64_t fraction_ = 0;
};
