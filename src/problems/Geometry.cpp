#include "problems/Geometry.h"

#include <algorithm>
#include <cstdlib>

namespace cse {

namespace {
using Wide = __int128;

int sign(Wide v) {
    return (v > 0) - (v < 0);
}

// Whether every coordinate lies within 2^29 of 0: then differences and their products fit
// 64 bits, and the plain arithmetic is exact. Every drawing in the area takes that way.
bool small(int64_t v) {
    return v > -(int64_t{1} << 29) && v < (int64_t{1} << 29);
}
bool small(Point p) {
    return small(p.x) && small(p.y);
}

Wide cross(Point a, Point b, Point c) {
    if (small(a) && small(b) && small(c)) {
        const int64_t abx = int64_t{b.x} - a.x, aby = int64_t{b.y} - a.y;
        const int64_t acx = int64_t{c.x} - a.x, acy = int64_t{c.y} - a.y;
        return abx * acy - aby * acx;
    }
    const Wide abx = Wide{b.x} - a.x, aby = Wide{b.y} - a.y;
    const Wide acx = Wide{c.x} - a.x, acy = Wide{c.y} - a.y;
    return abx * acy - aby * acx;
}

bool between(int64_t v, int64_t a, int64_t b) {
    return a <= b ? a <= v && v <= b : b <= v && v <= a;
}

// A triangle wound counter-clockwise, or none when its corners lie on a line.
struct Triangle {
    std::array<Point, 3> p;
    bool empty = true;
};

Triangle triangle(Point a, Point b, Point c) {
    const int s = turn(a, b, c);
    if (s == 0) return {};
    return s > 0 ? Triangle{{a, b, c}, false} : Triangle{{a, c, b}, false};
}

// A simple quad as two triangles, cut along a diagonal that runs inside it: the one through
// the corner that turns against the others when the quad is concave.
std::array<Triangle, 2> triangles(const Quad& q) {
    const bool firstDiagonalInside = turn(q[0], q[2], q[1]) * turn(q[0], q[2], q[3]) < 0;
    if (firstDiagonalInside) return {triangle(q[0], q[1], q[2]), triangle(q[0], q[2], q[3])};
    return {triangle(q[1], q[2], q[3]), triangle(q[1], q[3], q[0])};
}

// Whether an edge of `a` has all of `b` on its outer side or on its line.
bool edgeSeparates(const Triangle& a, const Triangle& b) {
    for (int i = 0; i < 3; ++i) {
        const Point from = a.p[static_cast<std::size_t>(i)];
        const Point to = a.p[static_cast<std::size_t>((i + 1) % 3)];
        bool allOutside = true;
        for (const Point v : b.p)
            allOutside = allOutside && turn(from, to, v) <= 0;
        if (allOutside) return true;
    }
    return false;
}

// Two convex shapes whose insides do not meet are parted by the line of an edge of one of
// them.
bool trianglesOverlap(const Triangle& a, const Triangle& b) {
    if (a.empty || b.empty) return false;
    return !edgeSeparates(a, b) && !edgeSeparates(b, a);
}
} // namespace

int turn(Point a, Point b, Point c) {
    return sign(cross(a, b, c));
}

bool convexAsTheDefault(const Quad& q) {
    if (small(q[0]) && small(q[1]) && small(q[2]) && small(q[3])) {
        // Every element of a drawing in the area: the four turns in plain 64-bit arithmetic,
        // without a test of each corner for each of them.
        bool all = true;
        for (std::size_t k = 0; k < 4; ++k) {
            const Point a = q[(k + 3) & 3], b = q[k], c = q[(k + 1) & 3];
            const int64_t turnHere = (int64_t{b.x} - a.x) * (int64_t{c.y} - a.y) -
                                     (int64_t{b.y} - a.y) * (int64_t{c.x} - a.x);
            all = all && turnHere > 0;
        }
        return all;
    }
    for (std::size_t k = 0; k < 4; ++k)
        if (cross(q[(k + 3) & 3], q[k], q[(k + 1) & 3]) <= 0) return false;
    return true;
}

bool onSegment(Point p, Point a, Point b) {
    return turn(a, b, p) == 0 && between(p.x, a.x, b.x) && between(p.y, a.y, b.y);
}

bool segmentsMeet(Point a, Point b, Point c, Point d) {
    const int d1 = turn(c, d, a), d2 = turn(c, d, b), d3 = turn(a, b, c), d4 = turn(a, b, d);
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return onSegment(a, c, d) || onSegment(b, c, d) || onSegment(c, a, b) || onSegment(d, a, b);
}

bool withinBox(Point p, Point q, int32_t margin) {
    return std::llabs(int64_t{p.x} - q.x) <= margin && std::llabs(int64_t{p.y} - q.y) <= margin;
}

bool segmentNearPoint(Point a, Point b, Point p, int32_t margin) {
    // The segment meets the square about p when their boxes meet and the square does not lie
    // wholly on one side of the segment's line: for a segment and a box those are the only
    // ways to be apart.
    const int64_t left = int64_t{p.x} - margin, right = int64_t{p.x} + margin;
    const int64_t bottom = int64_t{p.y} - margin, top = int64_t{p.y} + margin;
    if (std::max(a.x, b.x) < left || std::min(a.x, b.x) > right ||
        std::max(a.y, b.y) < bottom || std::min(a.y, b.y) > top)
        return false;
    const bool plain = small(a) && small(b) && small(left) && small(right) && small(bottom) &&
                       small(top);
    const auto side = [&](int64_t x, int64_t y) {
        if (plain) {
            const int64_t v = (int64_t{b.x} - a.x) * (y - a.y) - (int64_t{b.y} - a.y) * (x - a.x);
            return (v > 0) - (v < 0);
        }
        return sign((Wide{b.x} - a.x) * (Wide{y} - a.y) - (Wide{b.y} - a.y) * (Wide{x} - a.x));
    };
    const int s1 = side(left, bottom), s2 = side(right, bottom), s3 = side(right, top),
              s4 = side(left, top);
    return !((s1 > 0 && s2 > 0 && s3 > 0 && s4 > 0) || (s1 < 0 && s2 < 0 && s3 < 0 && s4 < 0));
}

__int128 doubleArea(const Quad& q) {
    Wide sum = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const Point a = q[i], b = q[(i + 1) % 4];
        sum += Wide{a.x} * b.y - Wide{b.x} * a.y;
    }
    return sum;
}

bool insidesOverlap(const Quad& a, const Quad& b) {
    const auto ta = triangles(a), tb = triangles(b);
    for (const Triangle& x : ta)
        for (const Triangle& y : tb)
            if (trianglesOverlap(x, y)) return true;
    return false;
}

} // namespace cse
