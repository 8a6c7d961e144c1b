#pragma once
#include <cstdint>

namespace cse {

// A point in model units (Y up) or in surface pixels (Y down); which one is up to the caller.
struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// a + b held at the ends of int32: a corner's base plus its drag offset, for one.
inline int32_t saturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + b;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(sum);
}

// Side codes: side s runs from corner s+1 to corner (s+1 mod 4)+1.
enum Side : uint8_t { LeftSide = 0, BottomSide = 1, RightSide = 2, TopSide = 3 };

constexpr int kMaxElements = 50;

} // namespace cse
