/*
 * Checks two edits on selected elements through the state they leave behind: separating corners
 * that share a position, and deleting elements. Each test places squares in numbered slots, sets
 * selection flags directly on the state, runs the edit once, then reads positions, links, the
 * modified flag and the host's count of drawing changes. Some tests clear the modified flag just
 * before the edit, so that setup cannot account for it being set. Undo is run last, because it
 * reverts what the earlier checks read.
 */
#include <gtest/gtest.h>

#include "editor/ConnectHelpers.h"
#include "editor/MirrorAlign.h"
#include "editor/SeparateDelete.h"
#include "support/StateFixture.h"
#include "editor/HistoryCommands.h"

namespace cse {

namespace {
class SeparateTest : public StateFixture {
protected:
    Corner& CornerAt(int n, int k) { return state.elements[n].corners[k]; }
    // A selected square in slot n whose selected corner k lies on P.
    void PlaceWithCornerAt(int n, int k, Point p) {
        CornerPoints c = Square(p.x - 30, p.y + 30, 20); // the other corners stay clear of P
        // CornerPoints counts from 0 while an element's corners count from 1, so corner 4 is c[3].
        c[k - 1] = p;
        Place(n, c);
        state.elements[n].selected = true;
        CornerAt(n, k).selected = true;
    }
};

// Neighbours end up 4 units apart and the highest slot keeps its place: from x = 10, slot 9 stays,
// slot 5 goes to 6 and slot 2 to 2. The differing corner numbers show that slot order decides, not
// corner order.
TEST_F(SeparateTest, FansThreeStackedCornersOutToTheLeft) {
    PlaceWithCornerAt(2, 4, {10, 0});
    PlaceWithCornerAt(5, 1, {10, 0});
    PlaceWithCornerAt(9, 3, {10, 0});
    separateVertices(state);
    EXPECT_EQ(CornerAt(2, 4).position(), (Point{2, 0}));
    EXPECT_EQ(CornerAt(5, 1).position(), (Point{6, 0}));
    EXPECT_EQ(CornerAt(9, 3).position(), (Point{10, 0}));
}

TEST_F(SeparateTest, OfTwoSelectedCornersTheOneInTheLowerSlotMoves) {
    PlaceWithCornerAt(3, 2, {-20, 30});
    PlaceWithCornerAt(4, 2, {-20, 30});
    separateVertices(state);
    EXPECT_EQ(CornerAt(3, 2).position(), (Point{-24, 30}));
    EXPECT_EQ(CornerAt(4, 2).position(), (Point{-20, 30}));
}

TEST_F(SeparateTest, ACornerThatLandsOnAnotherMovesAgainInTheSamePass) {
    PlaceWithCornerAt(1, 1, {10, 0}); // the only selected corner: one pass
    // Slot 2 has corners at both x = 10 and x = 6, so a single step of 4 from 10 would land on the
    // second one; the corner has to go on to 2.
    Place(2, {{{10, 0}, {6, 0}, {6, -20}, {10, -20}}});
    state.elements[2].selected = true;
    separateVertices(state);
    EXPECT_EQ(CornerAt(1, 1).position(), (Point{2, 0}));
}

TEST_F(SeparateTest, MovesOnlySelectedCornersOfSelectedElementsOffSelectedElements) {
    const struct {
        const char* what;
        bool moverElem, moverCorner, otherElem, otherCorner;
        Point expected;
    } rows[] = {
        {"both corners and elements selected", true, true, true, true, {-4, 0}},
        {"the corner below need not be selected", true, true, true, false, {-4, 0}},
        {"the element below is not selected", true, true, false, true, {0, 0}},
        {"the corner is not selected", true, false, true, true, {0, 0}},
        {"its element is not selected", false, true, true, true, {0, 0}},
    };
    for (const auto& r : rows) {
        PlaceWithCornerAt(1, 1, {0, 0});
        // The helper selects both the element and its corner, so each row's flags must be written
        // after it; the same goes for slot 2 below.
        state.elements[1].selected = r.moverElem;
        CornerAt(1, 1).selected = r.moverCorner;
        PlaceWithCornerAt(2, 3, {0, 0});
        state.elements[2].selected = r.otherElem;
        CornerAt(2, 3).selected = r.otherCorner;
        separateVertices(state);
        EXPECT_EQ(CornerAt(1, 1).position(), r.expected) << r.what;
    }
}

// A step of 4 from -98 would give -102, past the edge. The corner then keeps its place instead of
// stopping at the edge, and the pair stays stacked.
TEST_F(SeparateTest, ACornerAtTheLeftEdgeCannotMove) {
    PlaceWithCornerAt(1, 1, {-98, 5});
    PlaceWithCornerAt(2, 1, {-98, 5});
    separateVertices(state);
    EXPECT_EQ(CornerAt(1, 1).position(), (Point{-98, 5}));
    EXPECT_EQ(CornerAt(2, 1).position(), (Point{-98, 5}));
}

TEST_F(SeparateTest, AMovedCornerGoesToItsBasePlusTheStepAndIsNotSnapped) {
    state.program.settings.snapToGrid = true;
    state.program.settings.gridSpacing = 10;
    PlaceWithCornerAt(1, 1, {33, 21});
    PlaceWithCornerAt(2, 1, {-7, -7});
    // Leaves corner 2.1 as the sole anchor once it is marked, so the alignment has one target.
    clearAnchors(state.elements);
    CornerAt(2, 1).anchor = true;
    alignSelectionToAnchor(state); // both corners now at (-7, -7); corner 1.1 keeps its base
    separateVertices(state);
    // The overlap is found at the aligned position, but the step is taken from the base: 33 - 4 =
    // 29, with y back at 21. Stepping from the aligned place would give (-11, -7), and snapping to
    // the grid of 10 would give 30.
    EXPECT_EQ(CornerAt(1, 1).position(), (Point{29, 21}));
    EXPECT_EQ(CornerAt(2, 1).position(), (Point{-7, -7}));
}

TEST_F(SeparateTest, IsOneUndoableActionThatReChecksLinks) {
    Place(1, Square(-40, 20, 20));
    Place(3, Square(-20, 20, 20));
    cse::link(state, 1, RightSide, 3, LeftSide);
    SelectElement(state, 1);
    SelectElement(state, 3);
    // Slot 3 moves although it is the higher slot, since corner 4 of slot 1 is not selected; slot
    // order matters only between two selected corners.
    CornerAt(3, 1).selected = true; // on corner 4 of slot 1: it moves, and the link breaks
    state.document.modified = false;
    separateVertices(state);
    EXPECT_EQ(CornerAt(3, 1).position(), (Point{-24, 20}));
    // Connections count from 1: index 3 is the right side and index 1 the left.
    EXPECT_FALSE(state.elements[1].connections[3].connected);
    EXPECT_TRUE(state.document.modified);
    EXPECT_EQ(host.drawingChanges, 1);
    undoStep(state);
    EXPECT_EQ(CornerAt(3, 1).position(), (Point{-20, 20}));
    EXPECT_TRUE(state.elements[1].connections[3].connected);
}

class DeleteTest : public StateFixture {};

TEST_F(DeleteTest, RemovesTheSelectedElementsAndEndsTheirLinksOnBothSides) {
    Place(1, Square(-40, 20, 20));
    Place(3, Square(-20, 20, 20));
    Place(4, Square(0, 20, 20));
    cse::link(state, 1, RightSide, 3, LeftSide);
    cse::link(state, 3, RightSide, 4, LeftSide);
    SelectElement(state, 3);
    state.document.modified = false;
    deleteSelectedElements(state);
    // Deleting frees the slot without renumbering, so the neighbours are still found in slots 1
    // and 4.
    EXPECT_FALSE(state.elements[3].used);
    EXPECT_TRUE(state.elements[1].used);
    EXPECT_TRUE(state.elements[4].used);
    EXPECT_FALSE(state.elements[1].connections[3].connected);
    EXPECT_FALSE(state.elements[4].connections[1].connected);
    EXPECT_FALSE(state.elements[3].connections[1].connected);
    EXPECT_TRUE(state.document.modified);
    EXPECT_EQ(host.drawingChanges, 1);
}

TEST_F(DeleteTest, IsOneStepThatUndoTakesBackWithTheLinksItEnded) {
    Place(1, Square(-40, 20, 20));
    Place(2, Square(-20, 20, 20));
    cse::link(state, 1, RightSide, 2, LeftSide);
    SelectElement(state, 1);
    deleteSelectedElements(state);
    // Asserted before the undo, because the checks after it would also pass if nothing had been
    // deleted.
    ASSERT_FALSE(state.elements[1].used);
    ASSERT_FALSE(state.elements[2].connections[1].connected);
    EXPECT_EQ(undoCaption(state), "Undo Delete Elements");
    undoStep(state);
    EXPECT_TRUE(state.elements[1].used);
    EXPECT_TRUE(state.elements[2].used);
    EXPECT_TRUE(state.elements[1].connections[3].connected);
    EXPECT_TRUE(state.elements[2].connections[1].connected);
    // One undo empties the history, so the deletion and the links it ended form a single step, and
    // the setup recorded none.
    EXPECT_FALSE(canUndo(state));
}

TEST_F(DeleteTest, WithNothingSelectedChangesNoElement) {
    Place(1, Square(-40, 20, 20));
    deleteSelectedElements(state);
    EXPECT_TRUE(state.elements[1].used);
    EXPECT_EQ(state.elements[1].corners[1].position(), (Point{-40, 20}));
    // The host is notified once even though no element was removed.
    EXPECT_EQ(host.drawingChanges, 1);
}
} // namespace

} // namespace cse
