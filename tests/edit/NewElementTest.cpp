/*
 * Checks the two ways a new element comes into being: a band pulled with the mouse while draw mode
 * is on, and the insert command. The tests script presses, moves and releases, then compare
 * corners, selection, repaint counts and the modified flag. Both ways fill the lowest free slot
 * and leave the new element unselected, but a drawn one takes its corners from the band and an
 * inserted one from what the slot already holds. They also differ on a full table: the band goes
 * back to selecting corners, while insert adds nothing yet still marks the document.
 */
#include <gtest/gtest.h>

#include "edit/GestureScript.h"
#include "edit/NewElements.h"

// The draw tool, the element a band becomes in draw mode, and Insert New Element.
namespace {

class NewElementTest : public GestureFixture {
protected:
    // At counts corners from 1 while TCorners is indexed from 0, hence k - 1.
    TCorners CornersOf(int n) const {
        TCorners out;
        for (int k = 1; k <= 4; ++k) out[k - 1] = At(n, k);
        return out;
    }
    int UsedCount() const {
        int n = 0;
        for (const auto& e : state.Elems) n += e.Used;
        return n;
    }
    // Leaves no slot free. Slot 7 is placed again, apart from the stack, so that a band can catch
    // one of its corners without touching the others.
    void FillTable() {
        for (int n = 1; n <= MaxElems; ++n) Place(n, Square(-90, -60, 10));
        Place(7, Square(30, 30, 20));
    }
    void Draw(TPoint from, TPoint to) {
        Run({Down(from.X, from.Y), Move(to.X, to.Y), Up(to.X, to.Y)});
    }
};

TEST_F(NewElementTest, TheToolFollowsItsButtonAndTouchesNothingElse) {
    Place(1, Square(-60, 40, 40));
    Select("E1 C1.2*");
    // No release is scripted, so the drag is still open during both clicks and its action must
    // survive them.
    Run({Down(-40, 20), Move(-20, 20)}); // an element drag in progress
    DrawNewElement1Click(state, true);
    EXPECT_TRUE(state.Gesture.DrawMode);
    EXPECT_EQ(state.Gesture.Action, TGestureAction::ElementDragging);
    DrawNewElement1Click(state, false);
    EXPECT_FALSE(state.Gesture.DrawMode);
    EXPECT_EQ(state.Gesture.Action, TGestureAction::ElementDragging);
    EXPECT_EQ(Selection(), "E1 A1.2");
    const std::vector<std::string> cursors(host.events.end() - 2, host.events.end());
    EXPECT_EQ(cursors, (std::vector<std::string>{"cross", "arrow"}));
}

TEST_F(NewElementTest, ABandInDrawModeBecomesAnElementWithSnappedCornersInEveryDirection) {
    // Coordinates snap towards zero on a grid of 10: X -33 and 27 give -30 and 20, Y 27 and -13
    // give 20 and -10. The corners run top left, bottom left, bottom right, top right, whichever
    // way the band was pulled.
    const TCorners expected{{{-30, 20}, {-30, -10}, {20, -10}, {20, 20}}};
    const TPoint topLeft{-33, 27}, bottomRight{27, -13};
    const struct {
        const char* what;
        TPoint from, to;
    } rows[] = {
        {"top left to bottom right", topLeft, bottomRight},
        {"bottom right to top left", bottomRight, topLeft},
        {"bottom left to top right", {topLeft.X, bottomRight.Y}, {bottomRight.X, topLeft.Y}},
        {"top right to bottom left", {bottomRight.X, topLeft.Y}, {topLeft.X, bottomRight.Y}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Frees slot 1 so that each row's element lands there again.
        state.Elems[1].Delete();
        DrawNewElement1Click(state, true);
        Draw(r.from, r.to);
        ASSERT_TRUE(state.Elems[1].Used);
        EXPECT_EQ(CornersOf(1), expected);
    }
}

TEST_F(NewElementTest, TheDrawnElementTakesTheLowestFreeSlotAndMarksTheDocument) {
    Place(1, Square(-90, 90, 10));
    Place(3, Square(60, 90, 10));
    state.Level.Modified = false;
    DrawNewElement1Click(state, true);
    const int repaints = host.repaints;
    Draw({-33, 27}, {27, -13});

    EXPECT_TRUE(state.Elems[2].Used);
    EXPECT_FALSE(state.Elems[4].Used);
    // Unselected, no snapshot taken, but the document is changed.
    EXPECT_EQ(Selection(), "");
    EXPECT_TRUE(state.Level.Modified);
    EXPECT_FALSE(state.Undo.InAction);
    // Slot 1 is in use here, so a snapshot taken by the gesture would hold it as used.
    EXPECT_FALSE(state.Undo.UndoElems[1].Used);
    EXPECT_EQ(host.repaints, repaints + 1);

    // The tool stays on: the next band fills the next free slot.
    Draw({40, -40}, {60, -60});
    EXPECT_TRUE(state.Elems[4].Used);
    EXPECT_EQ(CornersOf(4), (TCorners{{{40, -40}, {40, -60}, {60, -60}, {60, -40}}}));
}

TEST_F(NewElementTest, OddBandsStillBecomeElements) {
    DrawNewElement1Click(state, true);
    // Smaller than a grid cell: every corner on one grid point.
    Draw({1, 1}, {7, -7});
    EXPECT_EQ(CornersOf(1), (TCorners{{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}));
    // Past the drawing area: nothing brings the corners in.
    Draw({90, 90}, {130, 50});
    // Landing in slot 2 shows that the zero-size element before it still occupies slot 1.
    EXPECT_EQ(CornersOf(2), (TCorners{{{90, 90}, {90, 50}, {130, 50}, {130, 90}}}));
}

TEST_F(NewElementTest, InDrawModeAPressOnAnElementDrawsInsteadOfDragging) {
    Place(1, Square(-60, 40, 40));
    DrawNewElement1Click(state, true);
    Run({Down(-40, 20), Move(-10, 0)});
    EXPECT_EQ(state.Gesture.Action, TGestureAction::Banding);
    EXPECT_EQ(At(1, 1), (TPoint{-60, 40}));
    Play(Up(-10, 0));
    EXPECT_TRUE(state.Elems[2].Used);
    EXPECT_EQ(At(1, 1), (TPoint{-60, 40}));
}

TEST_F(NewElementTest, AShortDrawGestureIsAClick) {
    Place(1, Square(-60, 40, 40));
    DrawNewElement1Click(state, true);
    // A travel of 3 by 2 is too short for a band, so the release selects the element under the
    // pointer instead. The 6 by 8 band in OddBandsStillBecomeElements was long enough.
    Run({Down(-40, 20), Move(-37, 18), Up(-37, 18)});
    EXPECT_FALSE(state.Elems[2].Used);
    EXPECT_EQ(Selection(), "E1");
}

TEST_F(NewElementTest, WithAFullTableADrawGestureSelectsByBand) {
    FillTable();
    state.Level.Modified = false;
    Select("E3");
    const auto before = Positions();
    DrawNewElement1Click(state, true);
    // The band spans 25 to 35 both ways and so holds just corner 1 of slot 7, at (30, 30). The
    // earlier selection of E3 is dropped.
    Draw({25, 35}, {35, 25});
    EXPECT_EQ(Selection(), "C7.1*");
    EXPECT_EQ(MovedSince(before), "");
    EXPECT_FALSE(state.Level.Modified);
}

TEST_F(NewElementTest, InsertUsesTheCornersTheFreeSlotHolds) {
    Place(1, Square(-90, 90, 10));
    Place(2, Square(-90, 90, 10));
    Place(3, Square(-90, 90, 10));
    state.Elems[2].Delete();
    state.Level.Modified = false;
    // The rows depend on their order: slot 2 must be filled before slot 4 becomes the lowest free
    // one. Slot 2 shows that Delete replaces the old corners, since the small square placed there
    // is gone.
    const struct {
        const char* what;
        int slot;
        TCorners corners;
    } rows[] = {
        {"a freed slot holds the 80 square", 2, {{{-40, 40}, {-40, -40}, {40, -40}, {40, 40}}}},
        {"a never-used slot holds the 100 square", 4,
         {{{-50, 50}, {-50, -50}, {50, -50}, {50, 50}}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const int repaints = host.repaints;
        const int used = UsedCount();
        InsertElement1Click(state);
        EXPECT_TRUE(state.Elems[r.slot].Used);
        EXPECT_EQ(UsedCount(), used + 1);
        EXPECT_EQ(CornersOf(r.slot), r.corners);
        EXPECT_TRUE(state.Level.Modified);
        EXPECT_FALSE(state.Undo.InAction);
        EXPECT_EQ(Selection(), "");
        EXPECT_EQ(host.repaints, repaints + 1);
    }
}

TEST_F(NewElementTest, InsertIntoAFullTableOnlyMarksTheDocument) {
    FillTable();
    state.Level.Modified = false;
    const auto before = Positions();
    const int repaints = host.repaints;
    InsertElement1Click(state);
    // Unlike a band drawn on a full table, insert sets the flag even though no slot was filled.
    // The missing repaint is what tells the two outcomes of insert apart.
    EXPECT_TRUE(state.Level.Modified);
    EXPECT_EQ(MovedSince(before), "");
    EXPECT_EQ(host.repaints, repaints);
}

} // namespace
