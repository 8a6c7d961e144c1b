#pragma once
#include <cstdint>
#include <string>

namespace cse {

struct DocumentSession;

// The status bar's second field. While a drag is going on: the displacement of its reference
// corner since the drag began, "Δ 20, -10", and for a drag of one corner also the lengths of
// that corner's two sides, to one decimal: "Δ 20, -10 | 42.5, 30.0" (the side to the next
// corner, then the side from the one before). Otherwise the selection: "element 2",
// "3 elements", "at -40, 30" (the one selected corner's place), "3 corners", both parts when
// elements and corners are selected, and nothing when nothing is.
std::string measurementText(const DocumentSession& state);

// "x, y", as the status bar's fields write a pair of coordinates.
inline std::string pairText(int64_t x, int64_t y) {
    return std::to_string(x) + ", " + std::to_string(y);
}

} // namespace cse
