#pragma once
#include <cstdint>

// A point in model units (Y up) or in surface pixels (Y down); which one is up to the caller.
struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Side codes: side s runs from corner s+1 to corner (s+1 mod 4)+1.
enum TSide : uint8_t { sdLeft = 0, sdBottom = 1, sdRight = 2, sdTop = 3 };

constexpr int MaxElems = 50;
