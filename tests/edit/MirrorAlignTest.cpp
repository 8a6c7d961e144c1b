#include <gtest/gtest.h>

#include <utility>

#include "edit/ConnectHelpers.h"
#include "edit/MirrorAlign.h"
#include "edit/Rotation.h"
#include "support/StateFixture.h"

namespace {
class AlignTest : public StateFixture {
protected:
    AlignTest() {
        Place(1, Square(-60, 60, 20));
        Place(2, Square(-20, 60, 20));
        Place(3, Square(20, 60, 20));
        Place(4, Square(-20, -10, 30));
    }
    TCorner& Corner(int n, int k) { return state.Elems[n].Corners[k]; }
    void Pick(int n, int k) { Corner(n, k).Selected = true; }
    void PickAnchor(int n, int k) {
        Pick(n, k);
        ClearMarks(state);
        Corner(n, k).Anchor = true;
    }
};

TEST_F(AlignTest, MovesEverySelectedCornerOntoTheAnchorAndLeavesTheRestBehind) {
    SelectElement(state, 1);
    SelectElement(state, 3);
    Pick(1, 2);
    Pick(2, 3); // a corner of an element that is not selected aligns too
    Pick(3, 4);
    PickAnchor(4, 1); // the anchor belongs to an element that is not selected
    const TPoint target = Corner(4, 1).Position();

    Alignto1Click(state);

    for (auto [n, k] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 1}})
        EXPECT_EQ(Corner(n, k).Position(), target) << n << "." << k;
    EXPECT_EQ(Corner(1, 1).Position(), (TPoint{-60, 60})); // not selected, not moved
    EXPECT_EQ(Corner(2, 2).Position(), (TPoint{-20, 40}));
    // Only X and Y move: the reals, base and drag offset still describe the old place.
    EXPECT_EQ(static_cast<long double>(Corner(1, 2).RealX), -60.0L);
    EXPECT_EQ(static_cast<long double>(Corner(1, 2).RealY), 40.0L);
    EXPECT_EQ(Corner(1, 2).BaseX, -60);
    EXPECT_EQ(Corner(1, 2).BaseY, 40);
    EXPECT_EQ(host.repaints, 1);
}

TEST_F(AlignTest, MarksTheDocumentModifiedButTakesNoSnapshot) {
    state.Undo.StartAction(); // the last snapshot before Align
    state.Undo.StopAction();
    state.Level.Modified = false;
    Pick(1, 1);
    PickAnchor(4, 4);
    Alignto1Click(state);
    EXPECT_TRUE(state.Level.Modified);
    EXPECT_EQ(state.Undo.UndoElems[1].Corners[1].Position(), (TPoint{-60, 60}));
    Undo1Click(state);
    EXPECT_EQ(Corner(1, 1).Position(), (TPoint{-60, 60}));
}

TEST_F(AlignTest, WithoutAnAnchorChangesNothingAndRepaints) {
    state.Level.Modified = false;
    Pick(1, 1);
    Pick(2, 2);
    Alignto1Click(state);
    EXPECT_EQ(Corner(1, 1).Position(), (TPoint{-60, 60}));
    EXPECT_EQ(Corner(2, 2).Position(), (TPoint{-20, 40}));
    EXPECT_FALSE(state.Level.Modified);
    EXPECT_EQ(host.repaints, 1);
}

TEST_F(AlignTest, AnAnchorLeftInADeletedSlotStillGivesTheTarget) {
    Pick(1, 1);
    PickAnchor(3, 4);
    state.Elems[3].Delete(); // deleting does not clear the mark; the corner rests at (40, 40)
    Alignto1Click(state);
    EXPECT_EQ(Corner(1, 1).Position(), (TPoint{40, 40}));
}

TEST_F(AlignTest, ARotationBeforeTheNextRebaseStartsFromThePlaceBeforeAlignment) {
    SelectElement(state, 1);
    Pick(1, 1);
    PickAnchor(4, 3);
    Alignto1Click(state);
    RotateSelection(state, 0); // turns the reals, which still hold the old place
    EXPECT_EQ(Corner(1, 1).Position(), (TPoint{-60, 60}));

    Alignto1Click(state);
    RebaseCorners(state); // what every mouse release does
    RotateSelection(state, 0);
    EXPECT_EQ(Corner(1, 1).Position(), Corner(4, 3).Position());
}

class MirrorTest : public StateFixture {};

TEST_F(MirrorTest, RenumbersTheCornersOfEveryElementTopToBottom) {
    state.Settings.SnapToGrid = true;
    state.Settings.SizeValue = 10;
    const TCorners P{{{-33, 47}, {-31, -12}, {18, -9}, {21, 44}}};
    TElems& e = Place(2, P); // not selected: mirror takes every element in use
    e.Corners[1].Selected = true;
    e.Corners[3].MoveBy({5, 5}, true, true); // a drag offset that mirror must clear

    MirrorElements(state);

    const TCorners expected{{P[1], P[0], P[3], TPoint{23, -4}}};
    for (int k = 1; k <= 4; ++k) {
        const TCorner& c = e.Corners[k];
        EXPECT_EQ(c.Position(), expected[k - 1]) << k;
        // Placed without the grid: base on the corner, no offset, reals equal to integers.
        EXPECT_EQ(c.BaseX, c.X) << k;
        EXPECT_EQ(c.DragY, 0) << k;
        EXPECT_EQ(static_cast<long double>(c.RealY), c.Y) << k;
    }
    EXPECT_TRUE(e.Corners[1].Selected); // the selection stays with the number
    EXPECT_FALSE(e.Corners[2].Selected);
    // A free slot is left alone: its corners still rest where start-up put them.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(state.Elems[7].Corners[k].Position(), state.DefaultCorners[k - 1]);
}

TEST_F(MirrorTest, TwiceGivesBackNumberingAndPositions) {
    const TCorners P{{{-33, 47}, {-31, -12}, {18, -9}, {21, 44}}};
    TElems& e = Place(1, P);
    e.Corners[2].Selected = true;
    MirrorElements(state);
    MirrorElements(state);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(e.Corners[k].Position(), P[k - 1]) << k;
    EXPECT_TRUE(e.Corners[2].Selected);
}

TEST_F(MirrorTest, KeepsSideBySideLinksAndBreaksStackedOnes) {
    Place(1, Square(-40, 20, 20));
    Place(2, Square(-20, 20, 20)); // right of slot 1
    Place(3, Square(-40, 0, 20));  // below slot 1
    ::Link(state, 1, sdRight, 2, sdLeft);
    ::Link(state, 1, sdBottom, 3, sdTop);
    MirrorElements(state);
    UpdateConnections(state);
    EXPECT_TRUE(state.Elems[1].Connections[3].Connected);
    EXPECT_TRUE(state.Elems[2].Connections[1].Connected);
    EXPECT_FALSE(state.Elems[1].Connections[2].Connected);
    EXPECT_FALSE(state.Elems[3].Connections[4].Connected);
}

TEST_F(MirrorTest, IsOneUndoableActionAndTheButtonRepaintsTwice) {
    state.Level.Modified = false;
    SpeedButton5Click(state); // an empty drawing: nothing moves, the action still counts
    EXPECT_TRUE(state.Level.Modified);
    EXPECT_FALSE(state.Undo.InAction);
    EXPECT_EQ(host.repaints, 2);

    TElems& e = Place(1, Square(-10, 10, 20));
    MirrorElements(state);
    EXPECT_EQ(host.repaints, 3);
    Undo1Click(state);
    EXPECT_EQ(e.Corners[1].Position(), (TPoint{-10, 10}));
}
} // namespace
