#include <gtest/gtest.h>

#include "support/StateFixture.h"

namespace {
// Two 40-unit squares side by side: the right side of slot 1 (corners 3 to 4) lies on the
// left side of slot 2 (corners 1 to 2), running the other way.
class ConnectionTest : public StateFixture {
protected:
    void SetUp() override {
        Place(1, Square(-40, 20, 40));
        Place(2, Square(0, 20, 40));
    }
    TConnection& Right1() { return state.Elems[1].Connections[3]; }
    TConnection& Left2() { return state.Elems[2].Connections[1]; }
};

TEST_F(ConnectionTest, CoincidingOppositeSidesAreCloseOnlyWithForceOrALink) {
    EXPECT_FALSE(Right1().IsClose(2, sdLeft, false));
    EXPECT_TRUE(Right1().IsClose(2, sdLeft, true));
    EXPECT_TRUE(Left2().IsClose(1, sdRight, true));
    Right1().Connected = true;
    EXPECT_TRUE(Right1().IsClose(2, sdLeft, false));
}

TEST_F(ConnectionTest, OtherSidesAndShiftedElementsAreNotClose) {
    EXPECT_FALSE(Right1().IsClose(2, sdRight, true));
    EXPECT_FALSE(Right1().IsClose(2, sdTop, true));
    for (auto& c : state.Elems[2].Corners) c.X += 1;
    EXPECT_FALSE(Right1().IsClose(2, sdLeft, true));
}

TEST_F(ConnectionTest, SidesRunningTheSameWayAreNeverClose) {
    // Slot 2 mirrored: its left side now runs from (0,-20) to (0,20), like slot 1's right side.
    TElems& e = state.Elems[2];
    e.Init(true, {{{0, -20}, {0, 20}, {40, 20}, {40, -20}}});
    EXPECT_FALSE(Right1().IsClose(2, sdLeft, true));
}

TEST_F(ConnectionTest, UnusedElementsAreNeverCloseEvenWithForce) {
    state.Elems[2].Used = false;
    EXPECT_FALSE(Right1().IsClose(2, sdLeft, true));
    state.Elems[2].Used = true;
    state.Elems[1].Used = false;
    EXPECT_FALSE(Right1().IsClose(2, sdLeft, true));
}

TEST_F(ConnectionTest, APartnerNumberOutsideTheTableIsNeverClose) {
    EXPECT_FALSE(Right1().IsClose(0, sdLeft, true));
    EXPECT_FALSE(Right1().IsClose(51, sdLeft, true));
    EXPECT_FALSE(Right1().IsClose(2, TSide(7), true));
}

TEST_F(ConnectionTest, UpdateCanEndALinkButNeverMakeOne) {
    Right1().OtherElem = 2;
    Right1().OtherSide = sdLeft;
    Right1().Update();
    EXPECT_FALSE(Right1().Connected);
}

TEST_F(ConnectionTest, UpdateConnectionsKeepsSoundLinksAndEndsMovedOnesOnBothSides) {
    Link(1, sdRight, 2, sdLeft);
    UpdateConnections(state);
    EXPECT_TRUE(Right1().Connected);
    EXPECT_TRUE(Left2().Connected);

    for (auto& c : state.Elems[1].Corners) c.Y += 1;
    UpdateConnections(state);
    EXPECT_FALSE(Right1().Connected);
    EXPECT_FALSE(Left2().Connected);
    // The partner is remembered even though the link has ended.
    EXPECT_EQ(Right1().OtherElem, 2);
    EXPECT_EQ(Right1().OtherSide, sdLeft);
}

TEST_F(ConnectionTest, UpdateConnectionsEndsTheLinksOfADeletedElement) {
    Link(1, sdRight, 2, sdLeft);
    state.Elems[2].Delete();
    EXPECT_TRUE(Right1().Connected);
    UpdateConnections(state);
    EXPECT_FALSE(Right1().Connected);
    EXPECT_FALSE(Left2().Connected);
}

TEST_F(ConnectionTest, CopyCarriesFlagsAndPartnerSideButNotPartnerSlot) {
    Link(1, sdRight, 2, sdLeft);
    TConnection& dest = state.ClipElems[1].Connections[3];
    const int32_t before = dest.OtherElem;
    Right1().CopyDataTo(dest);
    EXPECT_TRUE(dest.Connected);
    EXPECT_EQ(dest.OtherSide, sdLeft);
    EXPECT_EQ(dest.Side, sdRight);
    EXPECT_EQ(dest.OtherElem, before);
}
} // namespace
