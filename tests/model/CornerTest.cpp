#include <gtest/gtest.h>

#include "support/StateFixture.h"

namespace {
class CornerTest : public StateFixture {
protected:
    TCorner& corner = state.Elems[1].Corners[1];
};

TEST_F(CornerTest, HitsWithinFourUnitsOnBothAxesInclusive) {
    corner.SetPosition({10, -20}, false);
    const struct {
        TPoint p;
        bool hit;
    } rows[] = {
        {{10, -20}, true}, {{14, -16}, true},  {{6, -24}, true},  {{14, -24}, true},
        {{15, -20}, false}, {{10, -25}, false}, {{5, -20}, false}, {{10, -15}, false},
    };
    for (const auto& r : rows) EXPECT_EQ(corner.CornerHit(r.p), r.hit) << r.p.X << "," << r.p.Y;
}

TEST_F(CornerTest, HitTestNeverOverflowsAtTheEdgesOfTheRange) {
    corner.SetPosition({INT32_MAX, INT32_MIN}, false);
    EXPECT_TRUE(corner.CornerHit({INT32_MAX - 4, INT32_MIN + 4}));
    EXPECT_FALSE(corner.CornerHit({INT32_MIN, INT32_MAX}));
}

TEST_F(CornerTest, SetPositionPutsOnlyTheBaseOnTheGrid) {
    state.Settings.SizeValue = 10;
    corner.SetPosition({17, -23}, true);
    EXPECT_EQ(corner.Position(), (TPoint{17, -23}));
    EXPECT_EQ(corner.BaseX, 10);
    EXPECT_EQ(corner.BaseY, -20);
    EXPECT_EQ(corner.DragX, 0);
    EXPECT_EQ(static_cast<long double>(corner.RealX), 17.0L);
    EXPECT_EQ(static_cast<long double>(corner.RealY), -23.0L);

    // The first move recomputes the corner from its base and so lands it on the grid.
    corner.MoveBy({0, 0}, true, false);
    EXPECT_EQ(corner.Position(), (TPoint{10, -20}));
}

TEST_F(CornerTest, SetPositionWithoutResolveKeepsTheBaseAtThePoint) {
    corner.SetPosition({17, -23}, false);
    EXPECT_EQ(corner.BaseX, 17);
    EXPECT_EQ(corner.BaseY, -23);
}

TEST_F(CornerTest, SetPositionBeforeStartUpDoesNotSnapTheBase) {
    state.AppStarted = false;
    corner.SetPosition({17, -23}, true);
    EXPECT_EQ(corner.BaseX, 17);
}

TEST_F(CornerTest, MoveByClampsEachAxisOnItsOwnAndFollowsThePointerAgain) {
    state.Settings.SnapToGrid = false;
    corner.SetPosition({95, 0}, false);
    corner.MoveBy({6, 3}, false, false); // X would be 101: held back, Y still moves
    EXPECT_EQ(corner.Position(), (TPoint{95, 3}));
    EXPECT_EQ(corner.DragX, 6);
    corner.MoveBy({4, 0}, false, false); // still outside on X
    EXPECT_EQ(corner.Position(), (TPoint{95, 3}));
    corner.MoveBy({-7, 0}, false, false); // base plus offset is 98 again
    EXPECT_EQ(corner.Position(), (TPoint{98, 3}));
    corner.MoveBy({-3, -3}, false, false); // back to the start
    EXPECT_EQ(corner.Position(), (TPoint{95, 0}));
    EXPECT_EQ(static_cast<long double>(corner.RealX), 95.0L);
}

TEST_F(CornerTest, MoveByClampsBeforeSnapping) {
    state.Settings.SizeValue = 10;
    corner.SetPosition({93, -93}, false);
    // 93 + 9 = 102 is outside: held at 93, then snapped to 90. Y: -93 - 4 = -97 -> -90.
    corner.MoveBy({9, -4}, false, false);
    EXPECT_EQ(corner.Position(), (TPoint{90, -90}));
}

TEST_F(CornerTest, MoveByWithNoClampLeavesTheArea) {
    corner.SetPosition({95, -95}, false);
    corner.MoveBy({20, -20}, true, true);
    EXPECT_EQ(corner.Position(), (TPoint{115, -115}));
}

TEST_F(CornerTest, CopyClearsTheDestinationAnchorAndKeepsItsIdentity) {
    TCorner& src = state.Elems[2].Corners[3];
    src.SetPosition({5, 6}, false);
    src.Selected = true;
    src.Anchor = true;
    corner.Anchor = true;
    src.CopyDataTo(corner);
    EXPECT_EQ(corner.Position(), (TPoint{5, 6}));
    EXPECT_TRUE(corner.Selected);
    EXPECT_FALSE(corner.Anchor);
    EXPECT_EQ(corner.ElemNo, 1);
    EXPECT_EQ(corner.CornerNo, 1);
}

TEST_F(CornerTest, ClearMarksAndRebaseVisitFreeSlotsToo) {
    TCorner& free = state.Elems[50].Corners[4];
    ASSERT_FALSE(state.Elems[50].Used);
    free.Anchor = true;
    free.DragX = 7;
    free.X = 12;
    ClearMarks(state);
    EXPECT_FALSE(free.Anchor);
    RebaseCorners(state);
    EXPECT_EQ(free.BaseX, 12);
    EXPECT_EQ(free.DragX, 0);
    EXPECT_EQ(static_cast<long double>(free.RealX), 12.0L);
}
} // namespace
