/*
 * Checks the command that pulls stacked corners apart and the one that deletes the selected
 * elements. Separation shifts selected corners left in steps of 4, off the corners of other
 * selected elements, so a fully selected stack fans out along X with the highest slot left in
 * place. It can be undone as one action, whereas deletion takes no snapshot and undo then returns
 * to whatever was captured last. The tests fill slots, set the selection flags directly, run a
 * command and read the state back.
 */
#include <gtest/gtest.h>

#include "edit/ConnectHelpers.h"
#include "edit/MirrorAlign.h"
#include "edit/SeparateDelete.h"
#include "support/StateFixture.h"

namespace {
class SeparateTest : public StateFixture {
protected:
    // Both n and k count from 1, unlike the index into TCorners.
    TCorner& Corner(int n, int k) { return state.Elems[n].Corners[k]; }
    // A selected square in slot n whose selected corner k lies on P.
    void PlaceWithCornerAt(int n, int k, TPoint P) {
        // The square lies at least 10 above P, and separation moves a corner left along P's own Y,
        // so a moving corner cannot run into these. Squares built on the same P stack their other
        // corners too, but those are unselected and stay put.
        TCorners c = Square(P.X - 30, P.Y + 30, 20); // the other corners stay clear of P
        c[k - 1] = P;
        Place(n, c);
        state.Elems[n].Selected = true;
        Corner(n, k).Selected = true;
    }
};

TEST_F(SeparateTest, FansThreeStackedCornersOutToTheLeft) {
    PlaceWithCornerAt(2, 4, {10, 0});
    PlaceWithCornerAt(5, 1, {10, 0});
    PlaceWithCornerAt(9, 3, {10, 0});
    SeperateVerticies1Click(state);
    // Slot 2 takes two steps, 10 - 8 = 2, slot 5 takes one, 10 - 4 = 6, and slot 9 takes none.
    EXPECT_EQ(Corner(2, 4).Position(), (TPoint{2, 0}));
    EXPECT_EQ(Corner(5, 1).Position(), (TPoint{6, 0}));
    EXPECT_EQ(Corner(9, 3).Position(), (TPoint{10, 0}));
}

TEST_F(SeparateTest, OfTwoSelectedCornersTheOneInTheLowerSlotMoves) {
    PlaceWithCornerAt(3, 2, {-20, 30});
    PlaceWithCornerAt(4, 2, {-20, 30});
    SeperateVerticies1Click(state);
    EXPECT_EQ(Corner(3, 2).Position(), (TPoint{-24, 30}));
    EXPECT_EQ(Corner(4, 2).Position(), (TPoint{-20, 30}));
}

TEST_F(SeparateTest, ACornerThatLandsOnAnotherMovesAgainInTheSamePass) {
    PlaceWithCornerAt(1, 1, {10, 0}); // the only selected corner: one pass
    // Corner 1.1 starts on this element's corner 1 and steps from 10 to 6. That is where corner 2
    // lies, so it steps once more, to 2.
    Place(2, {{{10, 0}, {6, 0}, {6, -20}, {10, -20}}});
    state.Elems[2].Selected = true;
    SeperateVerticies1Click(state);
    EXPECT_EQ(Corner(1, 1).Position(), (TPoint{2, 0}));
}

TEST_F(SeparateTest, MovesOnlySelectedCornersOfSelectedElementsOffSelectedElements) {
    const struct {
        const char* what;
        bool moverElem, moverCorner, otherElem, otherCorner;
        TPoint expected;
    } rows[] = {
        {"both corners and elements selected", true, true, true, true, {-4, 0}},
        {"the corner below need not be selected", true, true, true, false, {-4, 0}},
        {"the element below is not selected", true, true, false, true, {0, 0}},
        {"the corner is not selected", true, false, true, true, {0, 0}},
        {"its element is not selected", false, true, true, true, {0, 0}},
    };
    for (const auto& r : rows) {
        // Both elements are rebuilt for each row, because an earlier row may have moved corner 1.1
        // to -4. The helper selects everything, so the row's flags have to be set after it.
        PlaceWithCornerAt(1, 1, {0, 0});
        state.Elems[1].Selected = r.moverElem;
        Corner(1, 1).Selected = r.moverCorner;
        PlaceWithCornerAt(2, 3, {0, 0});
        state.Elems[2].Selected = r.otherElem;
        Corner(2, 3).Selected = r.otherCorner;
        SeperateVerticies1Click(state);
        EXPECT_EQ(Corner(1, 1).Position(), r.expected) << r.what;
    }
}

TEST_F(SeparateTest, ACornerAtTheLeftEdgeCannotMove) {
    PlaceWithCornerAt(1, 1, {-98, 5});
    PlaceWithCornerAt(2, 1, {-98, 5});
    SeperateVerticies1Click(state);
    // A full step would lead to -102. The corner keeps its place rather than going part of the
    // way, so the two stay stacked.
    EXPECT_EQ(Corner(1, 1).Position(), (TPoint{-98, 5}));
    EXPECT_EQ(Corner(2, 1).Position(), (TPoint{-98, 5}));
}

TEST_F(SeparateTest, AMovedCornerGoesToItsBasePlusTheStepAndIsNotSnapped) {
    state.Settings.SnapToGrid = true;
    state.Settings.SizeValue = 10;
    PlaceWithCornerAt(1, 1, {33, 21});
    PlaceWithCornerAt(2, 1, {-7, -7});
    ClearMarks(state);
    Corner(2, 1).Anchor = true;
    Alignto1Click(state); // both corners now at (-7, -7); corner 1.1 keeps its base
    SeperateVerticies1Click(state);
    // The step counts from the base X, 33 - 4 = 29, not from the aligned X of -7, and Y returns to
    // the base as well. Neither 29 nor 21 is rounded to the grid of 10.
    EXPECT_EQ(Corner(1, 1).Position(), (TPoint{29, 21}));
    EXPECT_EQ(Corner(2, 1).Position(), (TPoint{-7, -7}));
}

TEST_F(SeparateTest, IsOneUndoableActionThatReChecksLinks) {
    Place(1, Square(-40, 20, 20));
    Place(3, Square(-20, 20, 20));
    ::Link(state, 1, sdRight, 3, sdLeft);
    SelectElement(state, 1);
    SelectElement(state, 3);
    Corner(3, 1).Selected = true; // on corner 4 of slot 1: it moves, and the link breaks
    state.Level.Modified = false;
    SeperateVerticies1Click(state);
    // The higher slot moves this time, because it holds the only selected corner.
    EXPECT_EQ(Corner(3, 1).Position(), (TPoint{-24, 20}));
    EXPECT_FALSE(state.Elems[1].Connections[3].Connected);
    EXPECT_TRUE(state.Level.Modified);
    EXPECT_FALSE(state.Undo.InAction);
    EXPECT_EQ(host.repaints, 1);
    // A single undo must bring back the corner and the link together, so the snapshot has to be
    // taken before either changes.
    Undo1Click(state);
    EXPECT_EQ(Corner(3, 1).Position(), (TPoint{-20, 20}));
    EXPECT_TRUE(state.Elems[1].Connections[3].Connected);
}

class DeleteTest : public StateFixture {};

TEST_F(DeleteTest, RemovesTheSelectedElementsAndEndsTheirLinksOnBothSides) {
    Place(1, Square(-40, 20, 20));
    Place(3, Square(-20, 20, 20));
    Place(4, Square(0, 20, 20));
    ::Link(state, 1, sdRight, 3, sdLeft);
    ::Link(state, 3, sdRight, 4, sdLeft);
    // Slot 3 is the middle of a chain of three, so deleting it has to clear the facing sides in
    // slots 1 and 4 as well as its own.
    SelectElement(state, 3);
    state.Level.Modified = false;
    Deleteallselected1Click(state);
    EXPECT_FALSE(state.Elems[3].Used);
    EXPECT_TRUE(state.Elems[1].Used);
    EXPECT_TRUE(state.Elems[4].Used);
    EXPECT_FALSE(state.Elems[1].Connections[3].Connected);
    EXPECT_FALSE(state.Elems[4].Connections[1].Connected);
    EXPECT_FALSE(state.Elems[3].Connections[1].Connected);
    EXPECT_TRUE(state.Level.Modified);
    EXPECT_EQ(host.repaints, 1);
}

TEST_F(DeleteTest, TakesNoSnapshotSoUndoGoesBackToTheLastOne) {
    Place(1, Square(-40, 20, 20));
    state.Undo.StartAction(); // as a press would, with slot 2 still empty
    state.Undo.StopAction();
    Place(2, Square(0, 20, 20));
    SelectElement(state, 1);
    Deleteallselected1Click(state);
    EXPECT_TRUE(state.Undo.UndoElems[1].Used);
    // Slot 2 is what tells the cases apart: a snapshot taken by the delete would hold it as used,
    // while the earlier one was made before it was placed. That is also why undo empties slot 2.
    EXPECT_FALSE(state.Undo.UndoElems[2].Used);
    Undo1Click(state);
    EXPECT_TRUE(state.Elems[1].Used);
    EXPECT_FALSE(state.Elems[2].Used);
}

TEST_F(DeleteTest, WithNothingSelectedChangesNoElement) {
    Place(1, Square(-40, 20, 20));
    Deleteallselected1Click(state);
    EXPECT_TRUE(state.Elems[1].Used);
    EXPECT_EQ(state.Elems[1].Corners[1].Position(), (TPoint{-40, 20}));
    // The repaint comes even when there was nothing to delete.
    EXPECT_EQ(host.repaints, 1);
}
} // namespace
