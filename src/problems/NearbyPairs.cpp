#include "problems/NearbyPairs.h"

#include <algorithm>
#include <bit>

#include "model/Point.h"
#include "problems/Checks.h"

namespace cse {

// Most pairs of elements near each other in a drawing are neighbours that share corners and
// linked sides, and nothing else: the pair checks, sixteen corner pairs and thirty-two corner
// and side pairs each, would find nothing there. This filter sees that in a few comparisons
// per corner, and leaves everything it cannot rule out to the checks themselves.

namespace {

// Four 32-bit lanes, one for each corner: the compilers' portable vectors, which become one
// register and one instruction an operation where the machine has them.
using Lanes = int32_t __attribute__((vector_size(16)));

Lanes splat(int32_t v) {
    return Lanes{v, v, v, v};
}

// Lane k of the result holds lane k + n of `v`.
template <int n> Lanes turned(Lanes v) {
    return __builtin_shufflevector(v, v, n & 3, (n + 1) & 3, (n + 2) & 3, (n + 3) & 3);
}

// Bit k set when lane k of a comparison's result is true (all ones).
unsigned bitsOf(Lanes truth) {
    Lanes w = truth & Lanes{1, 2, 4, 8};
    w |= turned<2>(w);
    w |= turned<1>(w);
    return static_cast<unsigned>(w[0]);
}

Lanes lesser(Lanes a, Lanes b) {
    const Lanes less = a < b;
    return (a & less) | (b & ~less);
}

Lanes greater(Lanes a, Lanes b) {
    const Lanes more = a > b;
    return (a & more) | (b & ~more);
}

// Whether every corner lies within 2^29 of 0 in both axes, so that differences in 32 bits
// are exact.
bool small(Lanes xs, Lanes ys) {
    const Lanes limit = splat(int32_t{1} << 29);
    return bitsOf((xs > -limit) & (xs < limit) & (ys > -limit) & (ys < limit)) == 0xFu;
}

struct Reach {
    // The corners, lane k for corner k + 1.
    Lanes xs{}, ys{};
    // The box grown by the near margin, held in 32 bits: a corner outside it is near nothing
    // of the element (corners have 32-bit coordinates, so holding changes no answer).
    int32_t left = 0, right = 0, bottom = 0, top = 0;
    // Bit k when a corner of another element exactly on corner k + 1 can make no problem
    // with this element but unlinked sides: no other corner of this one is within the margin
    // of corner k + 1, and neither side away from it comes within the margin (the two sides
    // at it are ruled out by the corner being near their end). Left clear, it only sends the
    // pair to the checks.
    unsigned lone = 0;
    // For each side, the side it is linked to as slot * 4 + side, or -1.
    std::array<int32_t, 4> link{};
};

// Bits of the lanes whose corner lies within the margin of the box from a to b.
Lanes nearBoxes(Lanes xs, Lanes ys, Lanes ax, Lanes ay, Lanes bx, Lanes by) {
    const Lanes margin = splat(kNearMargin);
    return (xs >= lesser(ax, bx) - margin) & (xs <= greater(ax, bx) + margin) &
           (ys >= lesser(ay, by) - margin) & (ys <= greater(ay, by) + margin);
}

Lanes nearPoints(Lanes xs, Lanes ys, Lanes px, Lanes py) {
    const Lanes margin = splat(kNearMargin);
    const Lanes dx = xs - px, dy = ys - py;
    return (dx >= -margin) & (dx <= margin) & (dy >= -margin) & (dy <= margin);
}

Reach reachOf(const Shape& s, const Element& e) {
    Reach r;
    r.xs = Lanes{s.q[0].x, s.q[1].x, s.q[2].x, s.q[3].x};
    r.ys = Lanes{s.q[0].y, s.q[1].y, s.q[2].y, s.q[3].y};
    r.left = saturatingAdd(s.minX, -kNearMargin);
    r.right = saturatingAdd(s.maxX, kNearMargin);
    r.bottom = saturatingAdd(s.minY, -kNearMargin);
    r.top = saturatingAdd(s.maxY, kNearMargin);
    if (small(r.xs, r.ys)) {
        const Lanes x1 = turned<1>(r.xs), x2 = turned<2>(r.xs), x3 = turned<3>(r.xs);
        const Lanes y1 = turned<1>(r.ys), y2 = turned<2>(r.ys), y3 = turned<3>(r.ys);
        const Lanes crowded = nearPoints(r.xs, r.ys, x1, y1) | nearPoints(r.xs, r.ys, x2, y2) |
                              nearPoints(r.xs, r.ys, x3, y3) |
                              nearBoxes(r.xs, r.ys, x1, y1, x2, y2) |
                              nearBoxes(r.xs, r.ys, x2, y2, x3, y3);
        r.lone = bitsOf(~crowded);
    }
    for (std::size_t k = 0; k < 4; ++k) {
        const Connection& c = e.connections.items[k];
        r.link[k] = c.connected ? c.otherSlot * 4 + c.otherSide : -1;
    }
    return r;
}

// Whether a corner of `x` may make a problem with `y`: it lies within y's reach and is not
// simply on a lone corner of y with the sides there linked or apart.
bool cornersMayFind(const Shape& x, const Reach& rx, const Shape& y, const Reach& ry) {
    unsigned within = bitsOf((rx.xs >= splat(ry.left)) & (rx.xs <= splat(ry.right)) &
                             (rx.ys >= splat(ry.bottom)) & (rx.ys <= splat(ry.top)));
    for (; within != 0; within &= within - 1) {
        const int k = std::countr_zero(within);
        const unsigned on = bitsOf((ry.xs == splat(rx.xs[k])) & (ry.ys == splat(rx.ys[k])));
        if (on == 0) return true;
        const int l = std::countr_zero(on);
        if (!((ry.lone >> l) & 1u)) return true;
        // On corner l + 1 of y: x's side from here may run back along y's side ending here.
        const int before = (l + 3) & 3, next = (k + 1) & 3;
        if (rx.xs[next] == ry.xs[before] && rx.ys[next] == ry.ys[before] &&
            !(rx.link[static_cast<std::size_t>(k)] == y.slot * 4 + before &&
              ry.link[static_cast<std::size_t>(before)] == x.slot * 4 + k))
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
        const Shape& shape = shapes[static_cast<std::size_t>(i)];
        reach[static_cast<std::size_t>(i)] = reachOf(shape, drawing[shape.slot]);
        byLeft[static_cast<std::size_t>(i)] = int64_t{shape.minX} * 64 + i;
    }
    std::sort(byLeft.begin(), byLeft.begin() + used);
    // In that order, what the sweep reads of each.
    std::array<uint8_t, kMaxElements> index;
    std::array<int32_t, kMaxElements> left, bottom, top;
    for (std::size_t p = 0; p < static_cast<std::size_t>(used); ++p) {
        index[p] = static_cast<uint8_t>(byLeft[p] & 63);
        left[p] = shapes[index[p]].minX;
        bottom[p] = shapes[index[p]].minY;
        top[p] = shapes[index[p]].maxY;
    }
    // Sweep from left to right: the elements after one in that order whose left edge lies
    // beyond its reach lie beyond it altogether.
    for (std::size_t p = 0; p < static_cast<std::size_t>(used); ++p) {
        const std::size_t i = index[p];
        const Shape& a = shapes[i];
        const Reach& ra = reach[i];
        for (std::size_t q = p + 1; q < static_cast<std::size_t>(used) && left[q] <= ra.right; ++q) {
            if (bottom[q] > ra.top || top[q] < ra.bottom) continue;
            const std::size_t j = index[q];
            const Shape& b = shapes[j];
            const bool boxesShareArea =
                a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
            if ((a.simple && b.simple && boxesShareArea) || cornersMayFind(a, ra, b, reach[j]) ||
                cornersMayFind(b, reach[j], a, ra))
                pairs[std::min(i, j)] |= uint64_t{1} << std::max(i, j);
        }
    }
    return pairs;
}

} // namespace cse
