#pragma once
#include <cstdint>

namespace cse {

// Real-to-integer conversions. Every conversion of this kind in the editor rounds to the
// nearest integer with ties to the even neighbour (2.5 -> 2, 3.5 -> 4); means of corner
// coordinates and grid snapping truncate toward zero instead. Results outside the 32-bit
// range saturate and NaN gives 0, so no input can reach undefined behaviour.
int32_t roundHalfEven(long double v);
int32_t truncateToZero(long double v);

} // namespace cse
