/*
 * Pins how a corner is hit, placed, dragged, copied and compared. The fixture tests share slot 1's
 * first corner and steer the grid through spacing, snapOn and started, which take effect even
 * after the grid is built. setPosition sets position and base together; moveBy adds to an offset
 * and works the position out from base plus offset, so a placement comes before the moves. The
 * last test uses corners of its own, outside a table.
 */
#include <gtest/gtest.h>

#include "model/ModelFixture.h"

namespace cse {

namespace {
class CornerTest : public ModelFixture {
protected:
    // Slots and corners count from 1. The base class has already run elements.create when this
    // reference binds.
    Corner& corner = elements[1].corners[1];
};

// The test is per axis, not a distance: {14, -16} is 4 off on both axes and hits although it lies
// about 5.7 away, while {15, -20} is 5 off on X and misses.
TEST_F(CornerTest, HitsWithinFourUnitsOnBothAxesInclusive) {
    corner.setPosition({10, -20});
    const struct {
        Point p;
        bool hit;
    } rows[] = {
        {{10, -20}, true}, {{14, -16}, true},  {{6, -24}, true},  {{14, -24}, true},
        {{15, -20}, false}, {{10, -25}, false}, {{5, -20}, false}, {{10, -15}, false},
    };
    for (const auto& r : rows) EXPECT_EQ(corner.isHitBy(r.p), r.hit) << r.p.x << "," << r.p.y;
}

TEST_F(CornerTest, HitTestNeverOverflowsAtTheEdgesOfTheRange) {
    corner.setPosition({INT32_MAX, INT32_MIN});
    EXPECT_TRUE(corner.isHitBy({INT32_MAX - 4, INT32_MIN + 4}));
    // The true difference, 4294967295, does not fit in 32 bits; wrapped, it would be 1 or -1 and
    // pass for a hit.
    EXPECT_FALSE(corner.isHitBy({INT32_MIN, INT32_MAX}));
}

TEST_F(CornerTest, SetPositionPutsOnlyTheBaseOnTheGrid) {
    spacing = 10;
    corner.setPosition({17, -23}, grid);
    EXPECT_EQ(corner.position(), (Point{17, -23}));
    EXPECT_EQ(corner.baseX, 10);
    EXPECT_EQ(corner.baseY, -20);
    EXPECT_EQ(corner.dragX, 0);
    EXPECT_EQ(static_cast<long double>(corner.realX()), 17.0L);
    EXPECT_EQ(static_cast<long double>(corner.realY()), -23.0L);

    // The first move recomputes the corner from its base and so lands it on the grid.
    corner.moveBy({0, 0}, {.grid = nullptr, .insideArea = true});
    EXPECT_EQ(corner.position(), (Point{10, -20}));
}

TEST_F(CornerTest, SetPositionWithoutResolveKeepsTheBaseAtThePoint) {
    corner.setPosition({17, -23});
    EXPECT_EQ(corner.baseX, 17);
    EXPECT_EQ(corner.baseY, -23);
}

TEST_F(CornerTest, SetPositionBeforeStartUpDoesNotSnapTheBase) {
    started = false;
    corner.setPosition({17, -23}, grid);
    EXPECT_EQ(corner.baseX, 17);
}

TEST_F(CornerTest, MoveByClampsEachAxisOnItsOwnAndFollowsThePointerAgain) {
    snapOn = false;
    corner.setPosition({95, 0});
    corner.moveBy({6, 3}, MoveRules{.grid = &grid}); // X would be 101: held back, Y still moves
    EXPECT_EQ(corner.position(), (Point{95, 3}));
    // The offset counts in full even while the axis is held, which lets the corner find the
    // pointer again. On X it runs 6, 10, 3, 0 over the four moves, so base 95 gives 101, 105, 98,
    // 95.
    EXPECT_EQ(corner.dragX, 6);
    corner.moveBy({4, 0}, MoveRules{.grid = &grid}); // still outside on X
    EXPECT_EQ(corner.position(), (Point{95, 3}));
    corner.moveBy({-7, 0}, MoveRules{.grid = &grid}); // base plus offset is 98 again
    EXPECT_EQ(corner.position(), (Point{98, 3}));
    corner.moveBy({-3, -3}, MoveRules{.grid = &grid}); // back to the start
    EXPECT_EQ(corner.position(), (Point{95, 0}));
    EXPECT_EQ(static_cast<long double>(corner.realX()), 95.0L);
}

// Snapping first would turn 102 into 100 before the area test saw it; here 102 itself is tested.
TEST_F(CornerTest, MoveByClampsBeforeSnapping) {
    spacing = 10;
    corner.setPosition({93, -93});
    // 93 + 9 = 102 is outside: held at 93, then snapped to 90. Y: -93 - 4 = -97 -> -90.
    corner.moveBy({9, -4}, MoveRules{.grid = &grid});
    EXPECT_EQ(corner.position(), (Point{90, -90}));
}

TEST_F(CornerTest, MoveByWithNoClampLeavesTheArea) {
    corner.setPosition({95, -95});
    corner.moveBy({20, -20}, kFreeMove);
    // 115 is no multiple of 10 either: kFreeMove neither clamps nor snaps.
    EXPECT_EQ(corner.position(), (Point{115, -115}));
}

TEST_F(CornerTest, CopyClearsTheDestinationAnchorAndKeepsItsIdentity) {
    Corner& src = elements[2].corners[3];
    src.setPosition({5, 6});
    src.selected = true;
    src.anchor = true;
    corner.anchor = true;
    // Source and destination both carry the anchor mark here and the copy still ends without it,
    // so copying cannot add a second anchor.
    src.copyTo(corner);
    EXPECT_EQ(corner.position(), (Point{5, 6}));
    EXPECT_TRUE(corner.selected);
    EXPECT_FALSE(corner.anchor);
    EXPECT_EQ(corner.slot, 1);
    EXPECT_EQ(corner.cornerNo, 1);
}

TEST_F(CornerTest, ClearMarksAndRebaseVisitFreeSlotsToo) {
    Corner& free = elements[50].corners[4];
    ASSERT_FALSE(elements[50].used);
    free.anchor = true;
    free.dragX = 7;
    // Writing x directly leaves the base behind; rebaseCorners has to fetch 12 from the position
    // and zero the offset of 7.
    free.x = 12;
    clearAnchors(elements);
    EXPECT_FALSE(free.anchor);
    rebaseCorners(elements);
    EXPECT_EQ(free.baseX, 12);
    EXPECT_EQ(free.dragX, 0);
    EXPECT_EQ(static_cast<long double>(free.realX()), 12.0L);
}
// A corner keeps its real-valued copy only when it is not the position's own value, and
// then in one form only: two corners with the same position and reals are equal as blocks
// however each got there, or the history would see a change where there is none.
TEST(CornerReals, EachWayToSetThemLeavesOneFormForOneValue) {
    struct Row {
        const char* what;
        void (*set)(Corner&);
        Point position;
        long double realX, realY;
        // True when the reals differ from the position on at least one axis, as with 0 against 7
        // where Y still matches.
        bool kept;
    };
    const Row rows[] = {
        {"placed", [](Corner& c) { c.setPosition({7, -3}); }, {7, -3}, 7, -3, false},
        {"a fraction", [](Corner& c) {
             c.x = 7, c.y = -3;
             c.setReals(6.75L, -3.0L);
         }, {7, -3}, 6.75L, -3, true},
        {"whole reals on the position", [](Corner& c) {
             c.x = 7, c.y = -3;
             c.setReals(7.0L, -3.0L);
         }, {7, -3}, 7, -3, false},
        {"whole reals off the position", [](Corner& c) {
             c.x = 7, c.y = -3;
             c.setReals(0.0L, -3.0L);
         }, {7, -3}, 0, -3, true},
        {"moved under its reals", [](Corner& c) {
             c.setPosition({2, 5});
             // Only the position moves; the reals stay at 2, 5 and so need storing from here on.
             c.placeUnderReals({7, -3});
         }, {7, -3}, 2, 5, true},
        {"moved back under its reals", [](Corner& c) {
             c.x = 7, c.y = -3;
             c.setReals(2.0L, 5.0L);
             c.placeUnderReals({2, 5});
         }, {2, 5}, 2, 5, false},
        {"fractions dropped", [](Corner& c) {
             c.x = 7, c.y = -3;
             c.setReals(6.75L, -3.25L);
             c.realsFollowPosition();
         }, {7, -3}, 7, -3, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        Corner c;
        r.set(c);
        EXPECT_EQ(c.position(), r.position);
        EXPECT_EQ(static_cast<long double>(c.realX()), r.realX);
        EXPECT_EQ(static_cast<long double>(c.realY()), r.realY);
        EXPECT_EQ(c.realsKept, r.kept);
        // The same reals written again the plain way give the same block.
        CornerState plain = c;
        // Junk goes into both stored reals first: setReals must replace it even when nothing needs
        // keeping, or the two blocks would differ.
        plain.keptRealX = plain.keptRealY = Real48(123);
        plain.setReals(r.realX, r.realY);
        EXPECT_TRUE(static_cast<const CornerState&>(c) == plain);
    }
}
} // namespace

} // namespace cse
