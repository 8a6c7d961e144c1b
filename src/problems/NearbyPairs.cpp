#include "problems/NearbyPairs.h"

#include <algorithm>
#include <bit>

#include "problems/Checks.h"

namespace cse {

// Most pairs of elements near each other in a drawing are neighbours that share corners and
// linked sides, and nothing else: the pair checks, sixteen corner pairs and thirty-two corner
// and side pairs each, would find nothing there. This filter sees that in a few comparisons
// per corner, and leaves everything it cannot rule out to the checks themselves.

namespace {

struct Reach {
    // The box grown by the near margin, in 64 bits: a corner outside it is near nothing of
    // the element.
    int64_t left = 0, right = 0, bottom = 0, top = 0;
    // Bit k when a corner of another element exactly on corner k + 1 can make no problem
    // with this element but unlinked sides: no other corner of this one is within the margin
    // of corner k + 1, and neither side away from it comes within the margin (the two sides
    // at it are ruled out by the corner being near their end).
    unsigned lone = 0;
    // The corners as single words, to find a corner on one of them in four comparisons.
    std::array<uint64_t, 4> corners{};
};

uint64_t word(Point p) {
    return uint64_t{static_cast<uint32_t>(p.x)} << 32 | static_cast<uint32_t>(p.y);
}

// Whether c lies within the margin of the box of the side from `from` to `to`.
unsigned nearSideBox(Point c, Point from, Point to) {
    return static_cast<unsigned>(int64_t{c.x} >= int64_t{std::min(from.x, to.x)} - kNearMargin) &
           static_cast<unsigned>(int64_t{c.x} <= int64_t{std::max(from.x, to.x)} + kNearMargin) &
           static_cast<unsigned>(int64_t{c.y} >= int64_t{std::min(from.y, to.y)} - kNearMargin) &
           static_cast<unsigned>(int64_t{c.y} <= int64_t{std::max(from.y, to.y)} + kNearMargin);
}

// Whether p lies within the margin of q in both axes.
unsigned near(Point p, Point q) {
    return static_cast<unsigned>(static_cast<uint64_t>(int64_t{p.x} - q.x + kNearMargin) <= 2 * kNearMargin) &
           static_cast<unsigned>(static_cast<uint64_t>(int64_t{p.y} - q.y + kNearMargin) <= 2 * kNearMargin);
}

Reach reachOf(const Shape& s) {
    Reach r{int64_t{s.minX} - kNearMargin, int64_t{s.maxX} + kNearMargin,
            int64_t{s.minY} - kNearMargin, int64_t{s.maxY} + kNearMargin, 0, {}};
    for (std::size_t k = 0; k < 4; ++k) {
        const Point c = s.q[k];
        const unsigned crowded = near(c, s.q[(k + 1) & 3]) | near(c, s.q[(k + 2) & 3]) |
                                 near(c, s.q[(k + 3) & 3]) |
                                 nearSideBox(c, s.q[(k + 1) & 3], s.q[(k + 2) & 3]) |
                                 nearSideBox(c, s.q[(k + 2) & 3], s.q[(k + 3) & 3]);
        r.lone |= (crowded ^ 1u) << k;
        r.corners[k] = word(c);
    }
    return r;
}

// Whether a corner of `x` may make a problem with `y`: it lies within y's reach and is not
// simply on a lone corner of y with the sides there linked or apart.
bool cornersMayFind(const ElementTable& drawing, const Shape& x, const Shape& y, const Reach& reach) {
    unsigned within = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const int64_t cx = x.q[k].x, cy = x.q[k].y;
        within |= (static_cast<unsigned>(cx >= reach.left) & static_cast<unsigned>(cx <= reach.right) &
                   static_cast<unsigned>(cy >= reach.bottom) & static_cast<unsigned>(cy <= reach.top))
                  << k;
    }
    for (; within != 0; within &= within - 1) {
        const auto k = static_cast<std::size_t>(std::countr_zero(within));
        const uint64_t w = word(x.q[k]);
        std::size_t l = 0;
        while (l < 4 && reach.corners[l] != w)
            ++l;
        if (l == 4 || !((reach.lone >> l) & 1u)) return true;
        // On corner l + 1 of y: x's side from here may run back along y's side ending here.
        const std::size_t before = (l + 3) & 3;
        if (x.q[(k + 1) & 3] == y.q[before] &&
            !(linked(drawing[x.slot], static_cast<int>(k), y.slot, static_cast<int>(before)) &&
              linked(drawing[y.slot], static_cast<int>(before), x.slot, static_cast<int>(k))))
            return true;
    }
    return false;
}
} // namespace

bool linked(const Element& e, int side, int32_t otherSlot, int otherSide) {
    const Connection& c = e.connections.items[static_cast<std::size_t>(side)];
    return c.connected && c.otherSlot == otherSlot && c.otherSide == otherSide;
}

PairsToCheck pairsToCheck(const ElementTable& drawing, const std::array<Shape, kMaxElements>& shapes,
                          int used) {
    PairsToCheck pairs{};
    std::array<Reach, kMaxElements> reach;
    // The shapes from left to right, each as its left edge above its index.
    std::array<int64_t, kMaxElements> byLeft;
    for (int i = 0; i < used; ++i) {
        reach[static_cast<std::size_t>(i)] = reachOf(shapes[static_cast<std::size_t>(i)]);
        byLeft[static_cast<std::size_t>(i)] = int64_t{shapes[static_cast<std::size_t>(i)].minX} * 64 + i;
    }
    std::sort(byLeft.begin(), byLeft.begin() + used);
    // Sweep from left to right: the elements after one in that order whose left edge lies
    // beyond its reach lie beyond it altogether.
    for (int p = 0; p < used; ++p) {
        const auto i = static_cast<std::size_t>(byLeft[static_cast<std::size_t>(p)] & 63);
        const Shape& a = shapes[i];
        const Reach& ra = reach[i];
        for (int q = p + 1; q < used; ++q) {
            const auto j = static_cast<std::size_t>(byLeft[static_cast<std::size_t>(q)] & 63);
            const Shape& b = shapes[j];
            if (b.minX > ra.right) break;
            if (b.minY > ra.top || b.maxY < ra.bottom) continue;
            const bool boxesShareArea =
                a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
            if ((a.simple && b.simple && boxesShareArea) || cornersMayFind(drawing, a, b, reach[j]) ||
                cornersMayFind(drawing, b, a, ra))
                pairs[std::min(i, j)] |= uint64_t{1} << std::max(i, j);
        }
    }
    return pairs;
}

} // namespace cse
