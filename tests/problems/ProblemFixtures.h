#pragma once
#include <string>

namespace cse {

// Element 1 of most fixtures: 60 by 60, from x -60 to 0 and y -30 to 30, wound as the
// default element is; its right side runs from (0, -30) up to (0, 30).
inline const std::string kLeftBlock = "(-0.60 0.30) (-0.60 -0.30) (0.00 -0.30) (0.00 0.30) \r\n";
// Its neighbour to the right, its left side on element 1's right side, running down.
inline const std::string kRightBlock = "(0.00 0.30) (0.00 -0.30) (0.60 -0.30) (0.60 0.30) \r\n";

} // namespace cse
