#pragma once
#include <array>
#include <cstdint>

#include "model/Point.h"

namespace cse {

// Exact plane geometry on model points for the checks: every sign is computed in 128-bit
// integers, so that corners anywhere in the 32-bit range (a damaged file can put them there)
// give the same answers as corners in the drawing area.

using Quad = std::array<Point, 4>;

// The sign (-1, 0, 1) of the turn from a to b to c: 1 counter-clockwise with Y up.
int turn(Point a, Point b, Point c);
// Whether the quad turns the default way (counter-clockwise) at every corner: then it is
// convex, neither degenerate nor crossed, and wound as the default element, which most
// elements are.
bool convexAsTheDefault(const Quad& q);
// Whether p lies on the segment from a to b, ends included.
bool onSegment(Point p, Point a, Point b);
// Whether the segments ab and cd share a point, touching included.
bool segmentsMeet(Point a, Point b, Point c, Point d);
// Whether p lies within `margin` of q in both axes.
bool withinBox(Point p, Point q, int32_t margin);
// Whether some point of the segment ab lies within `margin` of p in both axes: the segment
// meets the square of side 2 * margin about p.
bool segmentNearPoint(Point a, Point b, Point p, int32_t margin);
// Twice the signed area of the quad (positive counter-clockwise with Y up), exact.
__int128 doubleArea(const Quad& q);
// Whether the insides of two quads share a point. Both must be simple (no side crossing
// another), but either may be concave or wound either way, and three corners may lie on a
// line.
bool insidesOverlap(const Quad& a, const Quad& b);

} // namespace cse
