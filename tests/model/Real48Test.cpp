/*
 * Checks Real48, a number with 40 significant bits, against exact long double values. The first
 * tables fix how a store rounds and which sign, exponent and fraction bits it leaves; later tests
 * cover values out of range and 32-bit integers, which must come out the same by either route.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "model/Real48.h"

namespace cse {

namespace {
constexpr long double Ulp1 = 0x1p-39L; // the step between stored values in [1, 2)

// Stores at the rounding boundaries: a tie goes away from zero (where ties-to-even would
// differ), anything short of the tie goes to the nearer value, and a carry out of the
// fraction moves into the exponent.
struct StoreRow {
    const char* what;
    long double in;
    long double stored;
};
// The rows using 0x1p-63L need a long double with at least 63 fraction bits, as in the x87 80-bit
// format. With fewer, the subtraction would round back to the tie and the row would test another
// case. At 100 the step is 2^-33, since 100 lies between 2^6 and 2^7, so 2^-34 is the tie there.
const StoreRow kStores[] = {
    {"one", 1.0L, 1.0L},
    {"one step above one is exact", 1.0L + Ulp1, 1.0L + Ulp1},
    {"half a step above one ties away from zero", 1.0L + Ulp1 / 2, 1.0L + Ulp1},
    {"just under half a step goes down", 1.0L + Ulp1 / 2 - 0x1p-63L, 1.0L},
    {"just over half a step goes up", 1.0L + Ulp1 / 2 + 0x1p-63L, 1.0L + Ulp1},
    {"two and a half steps tie to three, not to even two", 1.0L + 2.5L * Ulp1,
     1.0L + 3 * Ulp1},
    {"a negative tie goes away from zero too", -(1.0L + Ulp1 / 2), -(1.0L + Ulp1)},
    {"a negative value under the tie goes toward zero", -(1.0L + Ulp1 / 2 - 0x1p-63L), -1.0L},
    {"the tie below two carries into the exponent", 2.0L - Ulp1 / 2, 2.0L},
    {"just under that tie keeps all fraction bits set", 2.0L - Ulp1 / 2 - 0x1p-62L,
     2.0L - Ulp1},
    {"the tie scales with the exponent", 100.0L + 0x1p-34L, 100.0L + 0x1p-33L},
    {"0.1 rounds to 40 bits", 0.1L, 0xCCCCCCCCCDp-43L},
    {"-2/3 rounds its last bit up in magnitude", -2.0L / 3.0L, -0xAAAAAAAAABp-40L},
    {"the largest 32-bit integer is exact", 2147483647.0L, 2147483647.0L},
    {"the smallest 32-bit integer is exact", -2147483648.0L, -2147483648.0L},
    {"zero", 0.0L, 0.0L},
    {"negative zero stores as zero", -0.0L, 0.0L},
    {"the smallest magnitude", 0x1p-128L, 0x1p-128L},
    {"half the smallest magnitude ties away from zero", 0x1p-129L, 0x1p-128L},
    {"under half the smallest magnitude is zero", 0x1p-129L - 0x1p-190L, 0.0L},
    {"a negative value near the bottom keeps its sign", -0x1.8p-129L, -0x1p-128L},
    {"the largest value", 0x1.FFFFFFFFFEp126L, 0x1.FFFFFFFFFEp126L},
};

TEST(Real48Test, StoresRoundToFortyBitsWithTiesAwayFromZero) {
    for (const auto& row : kStores) {
        const Real48 r = row.in;
        // Exact comparison is right here: a 40-bit value converts to long double without loss.
        EXPECT_EQ(static_cast<long double>(r), row.stored) << row.what;
    }
}

// The layout: sign, exponent biased by 129 (0 meaning zero), 39 fraction bits.
struct LayoutRow {
    long double in;
    bool negative;
    uint8_t exponent;
    uint64_t fraction;
};
// Worked through for -3: it is -1.5 times 2^1, so the exponent is 129 + 1 = 130 and the half sets
// the top fraction bit, 1 << 38. The leading one is not stored. Zero has exponent 0, which leaves
// 1 for the smallest magnitude, 2^(1 - 129) = 2^-128.
const LayoutRow kLayouts[] = {
    {1.0L, false, 129, 0},
    {0.5L, false, 128, 0},
    {-3.0L, true, 130, uint64_t{1} << 38},
    {1.0L + Ulp1 / 2, false, 129, 1},
    {2.0L - Ulp1 / 2, false, 130, 0},
    {2.0L - Ulp1, false, 129, (uint64_t{1} << 39) - 1},
    {0.0L, false, 0, 0},
    {-0.0L, false, 0, 0},
    {0x1p-128L, false, 1, 0},
    {0x1.FFFFFFFFFEp126L, false, 255, (uint64_t{1} << 39) - 1},
};

TEST(Real48Test, StoresSignExponentAndFractionInTheSixByteLayout) {
    for (const auto& row : kLayouts) {
        const Real48 r = row.in;
        EXPECT_EQ(r.isNegative(), row.negative) << static_cast<double>(row.in);
        EXPECT_EQ(r.exponentBits(), row.exponent) << static_cast<double>(row.in);
        EXPECT_EQ(r.fractionBits(), row.fraction) << static_cast<double>(row.in);
    }
}

// Exponent 255 stands for 2^126, and 2^127 would need 256, which eight bits cannot hold.
// Infinities and NaN have no encoding, so they throw too.
TEST(Real48Test, ValuesItCannotHoldThrowOverflow) {
    const long double tooLarge[] = {
        0x1p127L,
        0x1.FFFFFFFFFFp126L, // the tie above the largest value rounds past the exponent
        std::numeric_limits<long double>::infinity(),
        -std::numeric_limits<long double>::infinity(),
        std::numeric_limits<long double>::quiet_NaN(),
    };
    for (long double v : tooLarge) {
        // Declared outside the macro so that the assignment alone can satisfy the expected throw.
        Real48 r;
        EXPECT_THROW(r = v, std::overflow_error) << static_cast<double>(v);
    }
}

// Any 32-bit integer fits in 40 significant bits, so no rounding takes place.
TEST(Real48Test, IntegersConvertExactly) {
    for (int32_t v : {0, 1, -1, 100, -100, 12345678, INT32_MAX, INT32_MIN})
        EXPECT_EQ(static_cast<long double>(Real48(v)), static_cast<long double>(v)) << v;
}
} // namespace

namespace {
// fromInt must agree with a store through long double, or equal numbers could compare as
// different. The edge cases are 0, which has no leading one, and INT32_MIN, whose magnitude 2^31
// exceeds INT32_MAX; it gets exponent 129 + 31 = 160 and an empty fraction.
TEST(Real48FromInt, BuildsTheSameBitsAsTheGeneralStore) {
    const int32_t values[] = {0,          1,          -1,       2,         3,       -3,
                              7,          100,        -100,     12345,     1 << 20, -(1 << 30),
                              INT32_MAX,  INT32_MIN,  INT32_MAX - 1, INT32_MIN + 1};
    for (int32_t v : values) {
        Real48 general;
        general = static_cast<long double>(v);
        EXPECT_EQ(Real48::fromInt(v), general) << v;
        EXPECT_EQ(static_cast<long double>(Real48::fromInt(v)), static_cast<long double>(v)) << v;
    }
}
} // namespace

} // namespace cse
