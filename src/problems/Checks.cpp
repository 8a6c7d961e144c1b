#include "problems/Checks.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "problems/Geometry.h"
#include "problems/NearbyPairs.h"

namespace cse {

namespace {

std::string elementName(int32_t slot) {
    return "element " + std::to_string(slot);
}

std::string sideOf(int side, int32_t slot) {
    return std::string("the ") + sideName(side) + " side of " + elementName(slot);
}

std::string cornerOf(int corner, int32_t slot) {
    return "corner " + std::to_string(corner) + " of " + elementName(slot);
}

void capitalise(std::string& text) {
    if (text.empty()) return;
    char& first = text.front();
    if (first >= 'a' && first <= 'z') first = static_cast<char>(first - 'a' + 'A');
}

int32_t mean(int64_t a, int64_t b) {
    return static_cast<int32_t>((a + b) / 2);
}

Point sideMiddle(const Quad& q, int side) {
    const Point a = q[static_cast<std::size_t>(side)];
    const Point b = q[static_cast<std::size_t>((side + 1) % 4)];
    return {mean(a.x, b.x), mean(a.y, b.y)};
}

Point centre(const Quad& q) {
    int64_t x = 0, y = 0;
    for (const Point p : q) {
        x += p.x;
        y += p.y;
    }
    return {static_cast<int32_t>(x / 4), static_cast<int32_t>(y / 4)};
}

int32_t heldInArea(int32_t v) {
    return std::clamp(v, -kAreaLimit, kAreaLimit);
}

Point heldInArea(Point p) {
    return {heldInArea(p.x), heldInArea(p.y)};
}

Problem made(ProblemCheck check, std::string text, std::optional<Point> place, int32_t element,
             int part = 0, int32_t otherElement = 0, int otherPart = 0) {
    Problem p;
    p.check = check;
    p.text = std::move(text);
    capitalise(p.text);
    p.placed = place.has_value();
    if (place) p.place = *place;
    p.element = element;
    p.part = part;
    p.otherElement = otherElement;
    p.otherPart = otherPart;
    return p;
}

Shape shapeOf(const Element& e) {
    Shape s;
    s.slot = e.slot;
    for (std::size_t k = 0; k < 4; ++k)
        s.q[k] = e.corners.items[k].position();
    s.minX = s.maxX = s.q[0].x;
    s.minY = s.maxY = s.q[0].y;
    for (const Point p : s.q) {
        s.minX = std::min(s.minX, p.x);
        s.maxX = std::max(s.maxX, p.x);
        s.minY = std::min(s.minY, p.y);
        s.maxY = std::max(s.maxY, p.y);
    }
    return s;
}

// The checks of one element on its own; `shape.simple` is settled here.

// Whether the element lies wholly inside the drawing area.
bool insideArea(const Shape& s) {
    return s.minX >= -kAreaLimit && s.maxX <= kAreaLimit && s.minY >= -kAreaLimit &&
           s.maxY <= kAreaLimit;
}

void checkElement(Shape& shape, ProblemList& out) {
    const Quad& q = shape.q;
    const int32_t n = shape.slot;
    if (insideArea(shape) && convexAsTheDefault(q)) return;
    for (int a = 0; a < 4 && shape.simple; ++a)
        for (int b = a + 1; b < 4 && shape.simple; ++b)
            if (q[static_cast<std::size_t>(a)] == q[static_cast<std::size_t>(b)]) {
                out.push_back(made(ProblemCheck::CornersOnOnePoint,
                                   "corners " + std::to_string(a + 1) + " and " +
                                       std::to_string(b + 1) + " of " + elementName(n) +
                                       " lie on one point",
                                   q[static_cast<std::size_t>(a)], n, a + 1, n, b + 1));
                shape.simple = false;
            }
    if (shape.simple && turn(q[0], q[1], q[2]) == 0 && turn(q[0], q[1], q[3]) == 0) {
        out.push_back(made(ProblemCheck::CornersOnOneLine,
                           "the four corners of " + elementName(n) + " lie on one line",
                           centre(q), n));
        shape.simple = false;
    }
    for (int side = 0; side < 2 && shape.simple; ++side)
        if (segmentsMeet(q[static_cast<std::size_t>(side)], q[static_cast<std::size_t>(side + 1)],
                         q[static_cast<std::size_t>(side + 2)],
                         q[static_cast<std::size_t>((side + 3) % 4)])) {
            out.push_back(made(ProblemCheck::SelfCrossing,
                               sideOf(side, n) + " crosses its " + sideName(side + 2) + " side",
                               centre(q), n, side, n, side + 2));
            shape.simple = false;
        }
    if (shape.simple && doubleArea(q) < 0)
        out.push_back(made(ProblemCheck::WoundOtherWay,
                           elementName(n) +
                               " is wound the other way, so it cannot be linked to a default neighbour",
                           centre(q), n));
    const bool wholly = shape.minX > kAreaLimit || shape.maxX < -kAreaLimit ||
                        shape.minY > kAreaLimit || shape.maxY < -kAreaLimit;
    if (wholly) {
        out.push_back(made(ProblemCheck::OutsideArea,
                           elementName(n) + " lies wholly outside the drawing area (-100 to 100)",
                           heldInArea(centre(q)), n));
        return;
    }
    for (std::size_t k = 0; k < 4; ++k)
        if (heldInArea(q[k]) != q[k]) {
            out.push_back(made(ProblemCheck::OutsideArea,
                               elementName(n) + " lies partly outside the drawing area (-100 to 100)",
                               heldInArea(q[k]), n, static_cast<int>(k) + 1));
            return;
        }
}

std::string offBy(Point a, Point b) {
    return " (off by " + std::to_string(int64_t{b.x} - a.x) + ", " +
           std::to_string(int64_t{b.y} - a.y) + ")";
}

// How the corners of two elements lie to each other, worked out once for all the pair's
// checks, without a branch: bit 4k + l of `same` when corner k + 1 of the first is on corner
// l + 1 of the second, of `near` when it is within the margin in both axes (on it included).
struct CornerPairs {
    unsigned same = 0, near = 0;
    CornerPairs(const Shape& a, const Shape& b) {
        for (unsigned k = 0; k < 4; ++k)
            for (unsigned l = 0; l < 4; ++l) {
                const int64_t dx = int64_t{a.q[k].x} - b.q[l].x;
                const int64_t dy = int64_t{a.q[k].y} - b.q[l].y;
                const unsigned bit = 4 * k + l;
                same |= static_cast<unsigned>((dx | dy) == 0) << bit;
                near |= static_cast<unsigned>(static_cast<uint64_t>(dx + kNearMargin) <= 2 * kNearMargin &&
                                              static_cast<uint64_t>(dy + kNearMargin) <= 2 * kNearMargin)
                        << bit;
            }
    }
    bool sameAt(int k, int l) const { return (same >> (4 * (k & 3) + (l & 3))) & 1u; }
    bool nearAt(int k, int l) const { return (near >> (4 * (k & 3) + (l & 3))) & 1u; }
    // The corners of the second near corner k of the first, as four bits.
    unsigned nearOf(int k) const { return (near >> (4 * k)) & 0xFu; }
    // The corners of the first near corner l of the second, as four bits.
    unsigned nearTo(int l) const {
        unsigned bits = 0;
        for (int k = 0; k < 4; ++k)
            bits |= ((near >> (4 * k + l)) & 1u) << k;
        return bits;
    }
};

// The corners of `a` near a side of `b` but on none of it; `nearCorners(k)` gives the
// corners of `b` near corner k of `a` (both from 0), as four bits.
template <class NearCorners>
void checkCornersNearSides(const Shape& a, const Shape& b, NearCorners nearCorners, ProblemList& out) {
    for (int k = 0; k < 4; ++k) {
        const Point c = a.q[static_cast<std::size_t>(k)];
        const int64_t cx = c.x, cy = c.y;
        if (cx < int64_t{b.minX} - kNearMargin || cx > int64_t{b.maxX} + kNearMargin ||
            cy < int64_t{b.minY} - kNearMargin || cy > int64_t{b.maxY} + kNearMargin)
            continue;
        const unsigned ends = nearCorners(k);
        for (int s = 0; s < 4; ++s) {
            // Near one of the side's ends, it is a pair of near corners (or on the side).
            if ((ends >> s) & 1u || (ends >> ((s + 1) & 3)) & 1u) continue;
            const Point from = b.q[static_cast<std::size_t>(s)];
            const Point to = b.q[static_cast<std::size_t>((s + 1) & 3)];
            // The side's box must come within the margin of the corner.
            if (std::max(from.x, to.x) < cx - kNearMargin || std::min(from.x, to.x) > cx + kNearMargin ||
                std::max(from.y, to.y) < cy - kNearMargin || std::min(from.y, to.y) > cy + kNearMargin)
                continue;
            // Along an axis the box says it all, as the corner is near neither end: it is on
            // the side when it is on the side's line.
            if (from.x == to.x || from.y == to.y) {
                if (from.x == to.x ? c.x == from.x : c.y == from.y) continue;
            } else if (!segmentNearPoint(from, to, c, kNearMargin) || onSegment(c, from, to)) {
                continue;
            }
            out.push_back(made(ProblemCheck::CornerNearSide,
                               cornerOf(k + 1, a.slot) + " is near " + sideOf(s, b.slot) +
                                   " but not on it",
                               c, a.slot, k + 1, b.slot, s));
        }
    }
}

void checkPair(const ElementTable& drawing, const Shape& a, const Shape& b, ProblemList& out) {
    const CornerPairs corners(a, b);
    const Element& ea = drawing[a.slot];
    const Element& eb = drawing[b.slot];
    // Side s of `a` runs along side t of `b` the other way when its first corner is on the
    // other's second and its second on the other's first.
    for (int s = 0; corners.same && s < 4; ++s) {
        // Bit t: corner s + 1 on the second's corner t + 2, and corner s + 2 on its t + 1.
        const unsigned first = (corners.same >> (4 * s)) & 0xFu;
        const unsigned second = (corners.same >> (4 * ((s + 1) & 3))) & 0xFu;
        const unsigned meets = (((first >> 1) | (first << 3)) & 0xFu) & second;
        for (int t = 0; meets && t < 4; ++t)
            if ((meets >> t) & 1u && !(linked(ea, s, b.slot, t) && linked(eb, t, a.slot, s)))
                out.push_back(made(ProblemCheck::UnlinkedSides,
                                   sideOf(s, a.slot) + " lies on " + sideOf(t, b.slot) +
                                       " but they are not linked",
                                   sideMiddle(a.q, s), a.slot, s, b.slot, t));
    }
    for (int k = 0; (corners.near & ~corners.same) && k < 4; ++k)
        for (int l = 0; l < 4; ++l)
            if (corners.nearAt(k, l) && !corners.sameAt(k, l)) {
                const Point c = a.q[static_cast<std::size_t>(k)];
                const Point d = b.q[static_cast<std::size_t>(l)];
                out.push_back(made(ProblemCheck::NearCorners,
                                   cornerOf(k + 1, a.slot) + " is near " + cornerOf(l + 1, b.slot) +
                                       " but not on it" + offBy(c, d),
                                   c, a.slot, k + 1, b.slot, l + 1));
            }
    checkCornersNearSides(a, b, [&](int k) { return corners.nearOf(k); }, out);
    checkCornersNearSides(b, a, [&](int l) { return corners.nearTo(l); }, out);
    if (a.simple && b.simple && a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY &&
        b.minY < a.maxY && insidesOverlap(a.q, b.q)) {
        const Point middle{mean(std::max(a.minX, b.minX), std::min(a.maxX, b.maxX)),
                           mean(std::max(a.minY, b.minY), std::min(a.maxY, b.maxY))};
        out.push_back(made(ProblemCheck::Overlap,
                           "elements " + std::to_string(a.slot) + " and " +
                               std::to_string(b.slot) + " overlap",
                           middle, a.slot, 0, b.slot, 0));
    }
}

void listDropped(const ElementTable& drawing, const ReadReport& report, ProblemList& out) {
    for (const DroppedLink& d : report.droppedLinks) {
        std::optional<Point> place;
        if (d.element >= 1 && d.element <= kMaxElements && drawing[d.element].used) {
            Quad q;
            for (std::size_t k = 0; k < 4; ++k)
                q[k] = drawing[d.element].corners.items[k].position();
            place = sideMiddle(q, d.side);
        }
        out.push_back(made(ProblemCheck::DroppedLink,
                           "the link of " + sideOf(d.side, d.element) + " to " +
                               sideOf(d.otherSide, d.otherElement) +
                               " was dropped at load: the sides do not meet",
                           place, d.element, d.side, d.otherElement, d.otherSide));
    }
    for (const ReadProblem& p : report.problems)
        if (p.kind == ProblemKind::InvalidConnection)
            out.push_back(made(ProblemCheck::MissingElement,
                               "a link on line " + std::to_string(p.line) +
                                   " names an element the file does not have; it and the links "
                                   "after it were dropped at load",
                               std::nullopt, 0, static_cast<int>(p.line)));
}
} // namespace

const char* sideName(int side) {
    static constexpr const char* kNames[] = {"left", "bottom", "right", "top"};
    return side >= 0 && side < 4 ? kNames[side] : "unknown";
}

ProblemList findProblems(const ElementTable& drawing, const ReadReport* atLoad) {
    ProblemList out;
    std::array<Shape, kMaxElements> shapes;
    int used = 0;
    for (int n = 1; n <= kMaxElements; ++n) {
        const Element& e = drawing[n];
        if (!e.used) continue;
        Shape& s = shapes[static_cast<std::size_t>(used++)];
        s = shapeOf(e);
        s.slot = n;
        checkElement(s, out);
    }
    // Only the pairs the filter cannot rule out go through the checks, in the order of their
    // slots, so the list is the one every pair checked in turn would give.
    const PairsToCheck pairs = pairsToCheck(drawing, shapes, used);
    for (int i = 0; i < used; ++i)
        for (uint64_t later = pairs[static_cast<std::size_t>(i)]; later != 0; later &= later - 1)
            checkPair(drawing, shapes[static_cast<std::size_t>(i)],
                      shapes[static_cast<std::size_t>(std::countr_zero(later))], out);
    if (atLoad) listDropped(drawing, *atLoad, out);
    if (used == kMaxElements)
        out.push_back(made(ProblemCheck::TableFull,
                           "all 50 elements are in use, so the next Insert, draw or Paste does nothing",
                           std::nullopt, 0));
    std::stable_sort(out.begin(), out.end(),
                     [](const Problem& a, const Problem& b) { return a.check < b.check; });
    return out;
}

} // namespace cse
