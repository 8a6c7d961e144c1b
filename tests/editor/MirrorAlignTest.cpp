#include <gtest/gtest.h>

#include <utility>

#include "editor/ConnectHelpers.h"
#include "editor/MirrorAlign.h"
#include "editor/Rotation.h"
#include "support/StateFixture.h"
#include "editor/HistoryCommands.h"

namespace cse {

namespace {
class AlignTest : public StateFixture {
protected:
    AlignTest() {
        Place(1, Square(-60, 60, 20));
        Place(2, Square(-20, 60, 20));
        Place(3, Square(20, 60, 20));
        Place(4, Square(-20, -10, 30));
    }
    Corner& CornerAt(int n, int k) { return state.elements[n].corners[k]; }
    void Pick(int n, int k) { CornerAt(n, k).selected = true; }
    void PickAnchor(int n, int k) {
        Pick(n, k);
        clearAnchors(state.elements);
        CornerAt(n, k).anchor = true;
    }
};

TEST_F(AlignTest, MovesEverySelectedCornerOntoTheAnchorAndLeavesTheRestBehind) {
    SelectElement(state, 1);
    SelectElement(state, 3);
    Pick(1, 2);
    Pick(2, 3); // a corner of an element that is not selected aligns too
    Pick(3, 4);
    PickAnchor(4, 1); // the anchor belongs to an element that is not selected
    const Point target = CornerAt(4, 1).position();

    alignSelectionToAnchor(state);

    for (auto [n, k] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 1}})
        EXPECT_EQ(CornerAt(n, k).position(), target) << n << "." << k;
    EXPECT_EQ(CornerAt(1, 1).position(), (Point{-60, 60})); // not selected, not moved
    EXPECT_EQ(CornerAt(2, 2).position(), (Point{-20, 40}));
    // Only X and Y move: the reals, base and drag offset still describe the old place.
    EXPECT_EQ(static_cast<long double>(CornerAt(1, 2).realX()), -60.0L);
    EXPECT_EQ(static_cast<long double>(CornerAt(1, 2).realY()), 40.0L);
    EXPECT_EQ(CornerAt(1, 2).baseX, -60);
    EXPECT_EQ(CornerAt(1, 2).baseY, 40);
    EXPECT_EQ(host.drawingChanges, 1);
}

TEST_F(AlignTest, MarksTheDocumentModifiedAsOneUndoableStep) {
    state.document.modified = false;
    Pick(1, 1);
    PickAnchor(4, 4);
    alignSelectionToAnchor(state);
    EXPECT_TRUE(state.document.modified);
    EXPECT_NE(CornerAt(1, 1).position(), (Point{-60, 60}));
    EXPECT_EQ(undoCaption(state), "Undo Align");
    undoStep(state);
    EXPECT_EQ(CornerAt(1, 1).position(), (Point{-60, 60}));
}

TEST_F(AlignTest, WithoutAnAnchorChangesNothingAndRepaints) {
    state.document.modified = false;
    Pick(1, 1);
    Pick(2, 2);
    alignSelectionToAnchor(state);
    EXPECT_EQ(CornerAt(1, 1).position(), (Point{-60, 60}));
    EXPECT_EQ(CornerAt(2, 2).position(), (Point{-20, 40}));
    EXPECT_FALSE(state.document.modified);
    EXPECT_EQ(host.drawingChanges, 1);
}

TEST_F(AlignTest, AnAnchorLeftInADeletedSlotStillGivesTheTarget) {
    Pick(1, 1);
    PickAnchor(3, 4);
    state.elements[3].release(state.grid); // deleting does not clear the mark; the corner rests at (40, 40)
    alignSelectionToAnchor(state);
    EXPECT_EQ(CornerAt(1, 1).position(), (Point{40, 40}));
}

TEST_F(AlignTest, ARotationBeforeTheNextRebaseStartsFromThePlaceBeforeAlignment) {
    SelectElement(state, 1);
    Pick(1, 1);
    PickAnchor(4, 3);
    alignSelectionToAnchor(state);
    rotateSelection(state, 0); // turns the reals, which still hold the old place
    EXPECT_EQ(CornerAt(1, 1).position(), (Point{-60, 60}));

    alignSelectionToAnchor(state);
    rebaseCorners(state.elements); // what every mouse release does
    rotateSelection(state, 0);
    EXPECT_EQ(CornerAt(1, 1).position(), CornerAt(4, 3).position());
}

class MirrorTest : public StateFixture {};

TEST_F(MirrorTest, RenumbersTheCornersOfEveryElementTopToBottom) {
    state.program.settings.snapToGrid = true;
    state.program.settings.gridSpacing = 10;
    const CornerPoints p{{{-33, 47}, {-31, -12}, {18, -9}, {21, 44}}};
    Element& e = Place(2, p); // not selected: mirror takes every element in use
    e.corners[1].selected = true;
    e.corners[3].moveBy({5, 5}, kFreeMove); // a drag offset that mirror must clear

    mirrorElements(state);

    const CornerPoints expected{{p[1], p[0], p[3], Point{23, -4}}};
    for (int k = 1; k <= 4; ++k) {
        const Corner& c = e.corners[k];
        EXPECT_EQ(c.position(), expected[k - 1]) << k;
        // Placed without the grid: base on the corner, no offset, reals equal to integers.
        EXPECT_EQ(c.baseX, c.x) << k;
        EXPECT_EQ(c.dragY, 0) << k;
        EXPECT_EQ(static_cast<long double>(c.realY()), c.y) << k;
    }
    EXPECT_TRUE(e.corners[1].selected); // the selection stays with the number
    EXPECT_FALSE(e.corners[2].selected);
    // A free slot is left alone: its corners still rest where start-up put them.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(state.elements[7].corners[k].position(), state.defaultCorners[k - 1]);
}

TEST_F(MirrorTest, TwiceGivesBackNumberingAndPositions) {
    const CornerPoints p{{{-33, 47}, {-31, -12}, {18, -9}, {21, 44}}};
    Element& e = Place(1, p);
    e.corners[2].selected = true;
    mirrorElements(state);
    mirrorElements(state);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(e.corners[k].position(), p[k - 1]) << k;
    EXPECT_TRUE(e.corners[2].selected);
}

TEST_F(MirrorTest, KeepsSideBySideLinksAndBreaksStackedOnes) {
    Place(1, Square(-40, 20, 20));
    Place(2, Square(-20, 20, 20)); // right of slot 1
    Place(3, Square(-40, 0, 20));  // below slot 1
    cse::link(state, 1, RightSide, 2, LeftSide);
    cse::link(state, 1, BottomSide, 3, TopSide);
    mirrorElements(state);
    updateConnections(state.elements);
    EXPECT_TRUE(state.elements[1].connections[3].connected);
    EXPECT_TRUE(state.elements[2].connections[1].connected);
    EXPECT_FALSE(state.elements[1].connections[2].connected);
    EXPECT_FALSE(state.elements[3].connections[4].connected);
}

// The button once drew the picture twice; a change is now told to the window once.
TEST_F(MirrorTest, IsOneUndoableActionAndTheButtonTellsTheWindowOnce) {
    state.document.modified = false;
    mirrorHorizontally(state); // an empty drawing: nothing moves, the action still counts
    EXPECT_TRUE(state.document.modified);
    EXPECT_FALSE(canUndo(state)) << "nothing moved, so no step";
    EXPECT_EQ(host.drawingChanges, 1);

    Element& e = Place(1, Square(-10, 10, 20));
    mirrorElements(state);
    EXPECT_EQ(host.drawingChanges, 2);
    undoStep(state);
    EXPECT_EQ(e.corners[1].position(), (Point{-10, 10}));
}
} // namespace

} // namespace cse
