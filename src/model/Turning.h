#pragma once

namespace cse {

// The two extended constants of the rotation, given by their 64-bit significands so that
// the turn does not depend on how a compiler rounds a decimal literal: the extended value
// nearest to pi/180 and the one nearest to pi.
inline constexpr long double kDegToRad = 0x8EFA351294E9C8AEp-69L;
inline constexpr long double kPi = 0xC90FDAA22168C235p-62L;

// The polar angle of (dx, dy) in radians, in single precision. Only its direction matters:
// the caller takes its cosine and sine.
float polarAngle(float dx, float dy);

} // namespace cse
