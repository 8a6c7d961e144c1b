// The pair checks skip most pairs of elements without looking at them corner by corner. Here
// every pair of many random drawings goes through a plain reference, written for clarity,
// and what it finds must be what findProblems finds, in the same order.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "problems/Checks.h"
#include "problems/Geometry.h"
#include "support/TableLinks.h"

namespace cse {

namespace {

// What a pair problem names, and where it is for the corner checks (the corner itself).
struct Found {
    ProblemCheck check = ProblemCheck::TableFull;
    int32_t element = 0;
    int part = 0;
    int32_t otherElement = 0;
    int otherPart = 0;
    Point place;
    friend bool operator==(const Found&, const Found&) = default;
};

std::ostream& operator<<(std::ostream& out, const Found& f) {
    return out << problemId(f.check) << " " << f.element << ":" << f.part << " " << f.otherElement
               << ":" << f.otherPart << " at (" << f.place.x << ", " << f.place.y << ")";
}

bool isPairCheck(ProblemCheck check) {
    return check == ProblemCheck::UnlinkedSides || check == ProblemCheck::NearCorners ||
           check == ProblemCheck::CornerNearSide || check == ProblemCheck::Overlap;
}

bool cornerCheck(ProblemCheck check) {
    return check == ProblemCheck::NearCorners || check == ProblemCheck::CornerNearSide;
}

Quad quadOf(const Element& e) {
    Quad q;
    for (std::size_t k = 0; k < 4; ++k)
        q[k] = e.corners.items[k].position();
    return q;
}

bool linkedTo(const Element& e, int side, int32_t otherSlot, int otherSide) {
    const Connection& c = e.connections.items[static_cast<std::size_t>(side)];
    return c.connected && c.otherSlot == otherSlot && c.otherSide == otherSide;
}

// Neither two corners on one point, nor all four on one line, nor a side crossing its
// opposite side.
bool simple(const Quad& q) {
    for (std::size_t a = 0; a < 4; ++a)
        for (std::size_t b = a + 1; b < 4; ++b)
            if (q[a] == q[b]) return false;
    if (turn(q[0], q[1], q[2]) == 0 && turn(q[0], q[1], q[3]) == 0) return false;
    return !segmentsMeet(q[0], q[1], q[2], q[3]) && !segmentsMeet(q[1], q[2], q[3], q[0]);
}

// Every pair of elements in slot order, every corner and side of each, no shortcut.
std::vector<Found> referencePairChecks(const ElementTable& table) {
    std::vector<Found> sides, corners, cornersBySides, overlaps;
    for (int i = 1; i <= kMaxElements; ++i)
        for (int j = i + 1; j <= kMaxElements; ++j) {
            if (!table[i].used || !table[j].used) continue;
            const Quad a = quadOf(table[i]), b = quadOf(table[j]);
            for (int s = 0; s < 4; ++s)
                for (int t = 0; t < 4; ++t)
                    if (a[s] == b[(t + 1) % 4] && a[(s + 1) % 4] == b[t] &&
                        !(linkedTo(table[i], s, j, t) && linkedTo(table[j], t, i, s)))
                        sides.push_back({ProblemCheck::UnlinkedSides, i, s, j, t, {}});
            for (int k = 0; k < 4; ++k)
                for (int l = 0; l < 4; ++l)
                    if (withinBox(a[k], b[l], kNearMargin) && a[k] != b[l])
                        corners.push_back({ProblemCheck::NearCorners, i, k + 1, j, l + 1, a[k]});
            const auto cornerBySide = [&](const Quad& x, int xSlot, const Quad& y, int ySlot) {
                for (int k = 0; k < 4; ++k)
                    for (int s = 0; s < 4; ++s) {
                        const Point c = x[k], from = y[s], to = y[(s + 1) % 4];
                        // Near an end it is a pair of near corners, not this.
                        if (withinBox(c, from, kNearMargin) || withinBox(c, to, kNearMargin)) continue;
                        if (segmentNearPoint(from, to, c, kNearMargin) && !onSegment(c, from, to))
                            cornersBySides.push_back(
                                {ProblemCheck::CornerNearSide, xSlot, k + 1, ySlot, s, c});
                    }
            };
            cornerBySide(a, i, b, j);
            cornerBySide(b, j, a, i);
            if (simple(a) && simple(b) && insidesOverlap(a, b))
                overlaps.push_back({ProblemCheck::Overlap, i, 0, j, 0, {}});
        }
    std::vector<Found> all = sides;
    all.insert(all.end(), corners.begin(), corners.end());
    all.insert(all.end(), cornersBySides.begin(), cornersBySides.end());
    all.insert(all.end(), overlaps.begin(), overlaps.end());
    return all;
}

std::vector<Found> fastPairChecks(const ElementTable& table) {
    std::vector<Found> found;
    for (const Problem& p : findProblems(table))
        if (isPairCheck(p.check))
            found.push_back({p.check, p.element, p.part, p.otherElement, p.otherPart,
                             cornerCheck(p.check) ? p.place : Point{}});
    return found;
}

int32_t held(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Random drawings crowded enough that corners meet, nearly meet, lie on or beside sides and
// elements overlap: corners on a coarse lattice with small offsets (0 to 3, about the near
// margin), neighbours built on a side of an earlier element and mostly linked to it, and
// the whole drawing about an origin in the area, just either side of 2^29 (where exact
// arithmetic changes width) or at the ends of the 32-bit range, a few corners pushed out to
// those ends as a damaged file can hold them.
class RandomDrawing {
public:
    explicit RandomDrawing(uint32_t seed) : random(seed) {}

    ElementTable make() {
        static constexpr int64_t kOrigins[] = {0, 0, 0, (int64_t{1} << 29) - 12,
                                               -(int64_t{1} << 29) + 12, INT32_MAX - 40,
                                               INT32_MIN + 40};
        origin = kOrigins[pick(0, 6)];
        static constexpr int kLattices[] = {1, 2, 4, 8, 16};
        lattice = kLattices[pick(0, 4)];
        spread = pick(2, 40);
        ElementTable table;
        table.create({{{-50, 50}, {-50, -50}, {50, -50}, {50, 50}}});
        std::vector<int> placed;
        const int count = pick(2, kMaxElements);
        for (int n = 1; n <= kMaxElements; ++n) {
            const bool use = pick(1, kMaxElements) <= count;
            if (!use) {
                table[n].init(false, square());
                continue;
            }
            if (!placed.empty() && pick(0, 9) < 5) {
                const int other = placed[static_cast<std::size_t>(pick(0, static_cast<int>(placed.size()) - 1))];
                placeBeside(table, n, other);
            } else {
                table[n].init(true, pick(0, 2) == 0 ? anyQuad() : square());
            }
            placed.push_back(n);
        }
        return table;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    int32_t coordinate() {
        if (pick(0, 60) == 0) return pick(0, 1) ? INT32_MAX - pick(0, 2) : INT32_MIN + pick(0, 2);
        return held(origin + int64_t{pick(-spread, spread)} * lattice + jitter());
    }
    int jitter() { return pick(0, 3) == 0 ? pick(-3, 3) : 0; }
    Point point() { return {coordinate(), coordinate()}; }

    CornerPoints anyQuad() { return {{point(), point(), point(), point()}}; }

    // A rectangle wound as the default element, its corners perhaps nudged off.
    CornerPoints square() {
        const Point p = point();
        const int64_t w = int64_t{pick(1, 4)} * lattice, h = int64_t{pick(1, 4)} * lattice;
        const auto at = [&](int64_t x, int64_t y) {
            return Point{held(x + jitter()), held(y + jitter())};
        };
        return {{at(p.x, p.y), at(p.x, p.y - h), at(p.x + w, p.y - h), at(p.x + w, p.y)}};
    }

    // An element on a side of `other`, running the other way along it, mostly linked to it;
    // sometimes nudged off it, linked one way only or to the wrong side.
    void placeBeside(ElementTable& table, int n, int other) {
        const int s = pick(0, 3);
        const Point from = table[other].corners.items[static_cast<std::size_t>(s)].position();
        const Point to = table[other].corners.items[static_cast<std::size_t>((s + 1) % 4)].position();
        // Away from the other's inside: to the right of the side, which for a default
        // element is outside.
        const int64_t dx = int64_t{to.x} - from.x, dy = int64_t{to.y} - from.y;
        const Point farTo{held(to.x + dy), held(to.y - dx)};
        const Point farFrom{held(from.x + dy), held(from.y - dx)};
        CornerPoints q;
        const int t = pick(0, 3);
        q[static_cast<std::size_t>(t)] = to;
        q[static_cast<std::size_t>((t + 1) % 4)] = from;
        q[static_cast<std::size_t>((t + 2) % 4)] = farFrom;
        q[static_cast<std::size_t>((t + 3) % 4)] = farTo;
        if (pick(0, 4) == 0) {
            Point& nudged = q[static_cast<std::size_t>(pick(0, 3))];
            nudged = {held(int64_t{nudged.x} + pick(-3, 3)), held(int64_t{nudged.y} + pick(-3, 3))};
        }
        table[n].init(true, q);
        const int way = pick(0, 9);
        if (way < 6) {
            linkSlots(table, n, static_cast<Side>(t), other, static_cast<Side>(s));
        } else if (way == 6) {
            Connection& half = table[n].connections[t + 1];
            half.otherSlot = other;
            half.otherSide = static_cast<Side>(s);
            half.connected = true;
        } else if (way == 7) {
            linkSlots(table, n, static_cast<Side>(t), other, static_cast<Side>((s + 1) % 4));
        }
    }

    std::mt19937 random;
    int64_t origin = 0;
    int lattice = 1;
    int spread = 4;
};

TEST(PairChecksReferenceTest, FindWhatEveryPairCheckedInTurnFinds) {
    std::size_t found[4] = {};
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        const ElementTable table = RandomDrawing(seed).make();
        const std::vector<Found> expected = referencePairChecks(table);
        ASSERT_EQ(fastPairChecks(table), expected) << "seed " << seed;
        for (const Found& f : expected)
            ++found[f.check == ProblemCheck::UnlinkedSides   ? 0
                    : f.check == ProblemCheck::NearCorners  ? 1
                    : f.check == ProblemCheck::CornerNearSide ? 2
                                                             : 3];
    }
    // The drawings must show every pair check many times, or the comparison proves little.
    for (const std::size_t n : found)
        EXPECT_GT(n, 100u);
}

} // namespace

} // namespace cse
