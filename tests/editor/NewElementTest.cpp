/*
 * Plays scripted presses, moves and releases against the editor state, then checks the element
 * table, the selection, the undo caption and what the host was told. The tool that takes a press
 * keeps the gesture until the release. There the draw tool makes a band into an element in the
 * lowest free slot, selects by band when no slot is free, or treats a short movement as a click.
 * Insertion skips the pointer and uses the corners already stored in the free slot. Steps within a
 * test share one state, so their order matters.
 */
#include <gtest/gtest.h>

#include "editor/GestureScript.h"
#include "editor/HistoryCommands.h"
#include "editor/NewElements.h"

namespace cse {

// The draw tool, the element a band becomes in draw mode, and Insert New Element.
namespace {

class NewElementTest : public GestureFixture {
protected:
    // Corners are numbered from 1 but CornerPoints is indexed from 0, so corner k lands at k - 1.
    CornerPoints CornersOf(int n) const {
        CornerPoints out;
        for (int k = 1; k <= 4; ++k) out[k - 1] = At(n, k);
        return out;
    }
    // Adds up the used flags of the whole table, so a test also notices a slot filled besides the
    // one it expects.
    int UsedCount() const {
        int n = 0;
        for (const auto& e : state.elements) n += e.used;
        return n;
    }
    // Puts the same small square in every slot, then places slot 7 again on its own, with corners
    // (30,30) (30,10) (50,10) (50,30), so that a band near (30,30) can reach no other element.
    void FillTable() {
        for (int n = 1; n <= kMaxElements; ++n) Place(n, Square(-90, -60, 10));
        Place(7, Square(30, 30, 20));
    }
    // Leaves the tool as it is: a test must call setDrawTool first for the band to be drawn.
    void Draw(Point from, Point to) {
        Run({downButton(from.x, from.y), Move(to.x, to.y), upButton(to.x, to.y)});
    }
};

TEST_F(NewElementTest, TheToolFollowsItsButtonAndTouchesNothingElse) {
    Place(1, Square(-60, 40, 40));
    select("E1 C1.2*");
    Run({downButton(-40, 20), Move(-20, 20)}); // an element drag in progress
    setDrawTool(state, true);
    EXPECT_TRUE((state.tool == &state.drawTool));
    EXPECT_EQ(state.selectionTool.step(), SelectionStep::ElementDragging);
    setDrawTool(state, false);
    EXPECT_FALSE((state.tool == &state.drawTool));
    EXPECT_EQ(state.selectionTool.step(), SelectionStep::ElementDragging);
    EXPECT_EQ(Selection(), "E1 A1.2");
    // Only the last two events belong to the two tool switches; the drag before them may have
    // logged others.
    const std::vector<std::string> cursors(host.events.end() - 2, host.events.end());
    EXPECT_EQ(cursors, (std::vector<std::string>{"cross", "arrow"}));
}

// A key given to the draw button can switch the tool while a button is held: the gesture
// still ends as the tool that took its press ends it.
TEST_F(NewElementTest, AGestureEndsAsTheToolThatTookItsPressEndsIt) {
    Place(1, Square(-60, 40, 40));
    select("E1");
    Run({downButton(-40, 20), Move(-20, 20)}); // an element drag
    setDrawTool(state, true);
    Play(upButton(-20, 20));
    // Slot 2 is the lowest free one, where a drawn band would have gone.
    EXPECT_FALSE(state.elements[2].used) << "a drag draws nothing";
    EXPECT_EQ(At(1, 1), (Point{-40, 40}));
    EXPECT_EQ(undoCaption(state), "Undo Move Elements");

    // The draw tool's band, with the tool switched off before the release, is drawn.
    Run({downButton(30, -30), Move(60, -60)});
    // The tool has been on since the first gesture, so it took this press and still finishes the
    // band.
    setDrawTool(state, false);
    Play(upButton(60, -60));
    ASSERT_TRUE(state.elements[2].used);
    EXPECT_EQ(CornersOf(2), (CornerPoints{{{30, -30}, {30, -60}, {60, -60}, {60, -30}}}));
    EXPECT_EQ(undoCaption(state), "Undo Draw Element");
}

TEST_F(NewElementTest, ABandInDrawModeBecomesAnElementWithSnappedCornersInEveryDirection) {
    // Snapping to the grid of 10 drops the remainder towards zero: 27 becomes 20, not 30, while
    // -33 becomes -30 and -13 becomes -10. Corner 1 is the top left whichever way the band was
    // pulled.
    const CornerPoints expected{{{-30, 20}, {-30, -10}, {20, -10}, {20, 20}}};
    const Point topLeft{-33, 27}, bottomRight{27, -13};
    const struct {
        const char* what;
        Point from, to;
    } rows[] = {
        {"top left to bottom right", topLeft, bottomRight},
        {"bottom right to top left", bottomRight, topLeft},
        {"bottom left to top right", {topLeft.x, bottomRight.y}, {bottomRight.x, topLeft.y}},
        {"top right to bottom left", {bottomRight.x, topLeft.y}, {topLeft.x, bottomRight.y}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Frees slot 1 again; otherwise the next band would go to slot 2 and the check would read
        // the previous row's element.
        state.elements[1].release(state.grid);
        setDrawTool(state, true);
        Draw(r.from, r.to);
        ASSERT_TRUE(state.elements[1].used);
        EXPECT_EQ(CornersOf(1), expected);
    }
}

TEST_F(NewElementTest, TheDrawnElementTakesTheLowestFreeSlotAndMarksTheDocument) {
    // Slots 1 and 3 leave a gap at 2, which tells the lowest free slot from the one after the last
    // used.
    Place(1, Square(-90, 90, 10));
    Place(3, Square(60, 90, 10));
    state.document.modified = false;
    setDrawTool(state, true);
    // Counted after the setup, so that only the band's own notification is measured.
    const int changes = host.drawingChanges;
    Draw({-33, 27}, {27, -13});

    EXPECT_TRUE(state.elements[2].used);
    EXPECT_FALSE(state.elements[4].used);
    // Unselected, and the document is changed.
    EXPECT_EQ(Selection(), "");
    EXPECT_TRUE(state.document.modified);
    EXPECT_FALSE(state.pressMark.open) << "the draw tool's press hits nothing";
    EXPECT_EQ(host.drawingChanges, changes + 1);

    // The tool stays on: the next band fills the next free slot.
    Draw({40, -40}, {60, -60});
    EXPECT_TRUE(state.elements[4].used);
    EXPECT_EQ(CornersOf(4), (CornerPoints{{{40, -40}, {40, -60}, {60, -60}, {60, -40}}}));
}

TEST_F(NewElementTest, OddBandsStillBecomeElements) {
    setDrawTool(state, true);
    // Smaller than a grid cell: every corner on one grid point.
    Draw({1, 1}, {7, -7});
    // Both 7 and -7 drop to 0, as snapping goes towards zero.
    EXPECT_EQ(CornersOf(1), (CornerPoints{{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}));
    // Past the drawing area: nothing brings the corners in.
    Draw({90, 90}, {130, 50});
    EXPECT_EQ(CornersOf(2), (CornerPoints{{{90, 90}, {90, 50}, {130, 50}, {130, 90}}}));
}

TEST_F(NewElementTest, InDrawModeAPressOnAnElementDrawsInsteadOfDragging) {
    Place(1, Square(-60, 40, 40));
    setDrawTool(state, true);
    Run({downButton(-40, 20), Move(-10, 0)});
    // Checked before the release, while the gesture is still held.
    EXPECT_EQ(state.gesture.holder, &state.drawTool);
    EXPECT_TRUE(state.drawTool.banding());
    EXPECT_EQ(At(1, 1), (Point{-60, 40}));
    Play(upButton(-10, 0));
    EXPECT_TRUE(state.elements[2].used);
    EXPECT_EQ(At(1, 1), (Point{-60, 40}));
}

TEST_F(NewElementTest, AShortDrawGestureIsAClick) {
    Place(1, Square(-60, 40, 40));
    setDrawTool(state, true);
    // The pointer covers only 3 by 2 units, too little for a band, so the element under the press
    // is selected instead.
    Run({downButton(-40, 20), Move(-37, 18), upButton(-37, 18)});
    EXPECT_FALSE(state.elements[2].used);
    EXPECT_EQ(Selection(), "E1");
}

TEST_F(NewElementTest, WithAFullTableADrawGestureSelectsByBand) {
    FillTable();
    state.document.modified = false;
    select("E3");
    const auto before = positions();
    setDrawTool(state, true);
    Draw({25, 35}, {35, 25});
    // The band spans 25 to 35 both ways and holds only corner 7.1 at (30,30); the earlier
    // selection of element 3 is replaced.
    EXPECT_EQ(Selection(), "C7.1*");
    EXPECT_EQ(MovedSince(before), "");
    EXPECT_FALSE(state.document.modified);
}

TEST_F(NewElementTest, InsertUsesTheCornersTheFreeSlotHolds) {
    Place(1, Square(-90, 90, 10));
    Place(2, Square(-90, 90, 10));
    Place(3, Square(-90, 90, 10));
    // Slot 2 becomes the lowest free slot, but a released slot keeps a square of its own, smaller
    // than that of a slot never used.
    state.elements[2].release(state.grid);
    state.document.modified = false;
    const struct {
        const char* what;
        int slot;
        CornerPoints corners;
    } rows[] = {
        {"a freed slot holds the 80 square", 2, {{{-40, 40}, {-40, -40}, {40, -40}, {40, 40}}}},
        {"a never-used slot holds the 100 square", 4,
         {{{-50, 50}, {-50, -50}, {50, -50}, {50, 50}}}},
    };
    // The rows build on each other: the first insertion fills slot 2, and since 3 is taken the
    // second must go to 4.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const int changes = host.drawingChanges;
        const int used = UsedCount();
        insertNewElement(state);
        EXPECT_TRUE(state.elements[r.slot].used);
        EXPECT_EQ(UsedCount(), used + 1);
        EXPECT_EQ(CornersOf(r.slot), r.corners);
        EXPECT_TRUE(state.document.modified);
        EXPECT_EQ(Selection(), "");
        EXPECT_EQ(host.drawingChanges, changes + 1);
    }
}

TEST_F(NewElementTest, InsertIntoAFullTableOnlyMarksTheDocument) {
    FillTable();
    state.document.modified = false;
    // Unchanged positions show that no occupied slot was overwritten for want of a free one.
    const auto before = positions();
    const int changes = host.drawingChanges;
    insertNewElement(state);
    EXPECT_TRUE(state.document.modified);
    EXPECT_EQ(MovedSince(before), "");
    EXPECT_EQ(host.drawingChanges, changes);
}

} // namespace

} // namespace cse
