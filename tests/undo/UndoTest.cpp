/*
 * Checks the single snapshot behind undo: a copy of the drawing's slots that startAction or
 * takeSnapshot fills and undoToSnapshot writes back into the live state. The tests follow one
 * path: place elements, let a snapshot be taken, change the live drawing, undo, then compare
 * slots, corners, links and flags. Loading a file and clearing the document also take a snapshot,
 * so undo works after them without an explicit action. An open action blocks takeSnapshot, so the
 * order of start, stop and undo calls decides which drawing comes back.
 */
#include "document/CsFixtures.h"
#include "undo/UndoSnapshot.h"
#include "editor/UndoCommand.h"

namespace {
class UndoTest : public CsFixture {
protected:
    std::vector<int> UsedSlots() const {
        std::vector<int> slots;
        // Slots count from 1, so the result is in ascending order and can be compared directly
        // with a literal list.
        for (int n = 1; n <= kMaxElements; ++n)
            if (state.elements[n].used) slots.push_back(n);
        return slots;
    }
};

TEST_F(UndoTest, UndoBeforeAnyActionRestoresTheCreatedEmptySnapshot) {
    Place(1, Square(0, 0, 20));
    Place(7, Square(20, 0, 20));
    // Cleared by hand, so that the flag found set below can only come from the undo itself.
    state.document.modified = false;
    undoToSnapshot(state);
    EXPECT_EQ(UsedCount(), 0);
    EXPECT_EQ(At(7, 3), (Point{0, 0})); // the snapshot slots were created at the origin
    EXPECT_TRUE(state.document.modified);
    EXPECT_EQ(host.repaints, 2);
}

TEST_F(UndoTest, UndoPutsBackTheDrawingBeforeTheActionAndTwiceGivesTheSameAgain) {
    Place(1, Square(0, 0, 20));
    // The snapshot is taken here, at the start of the action: it holds slot 1 with its first
    // corner at (0, 0) and nothing in slot 2.
    state.undo.startAction();
    state.elements[1].corners[1].setPosition({-5, 5}, false);
    Place(2, Square(30, 0, 20));
    state.undo.stopAction();
    // The second round shows that undo copies out of the snapshot and does not swap with it: slot
    // 3, filled after the first undo, must be gone again.
    for (int i = 0; i < 2; ++i) {
        undoToSnapshot(state);
        EXPECT_EQ(UsedSlots(), std::vector<int>{1});
        EXPECT_EQ(At(1, 1), (Point{0, 0}));
        Place(3, Square(-50, 0, 10)); // changes after an undo do not reach the snapshot
    }
}

TEST_F(UndoTest, EverySnapshotMarksModifiedButNoneIsTakenWhileAnActionIsOpen) {
    Place(1, Square(0, 0, 20));
    state.undo.startAction();
    EXPECT_TRUE(state.undo.inAction);
    EXPECT_TRUE(state.document.modified);
    EXPECT_TRUE(state.undo.snapshot[1].used);

    state.document.modified = false;
    Place(2, Square(30, 0, 20));
    state.undo.takeSnapshot(); // the action is open: no snapshot, flag untouched
    EXPECT_FALSE(state.document.modified);
    // Slot 2 was placed after the first snapshot, so it shows whether a new one was taken: unused
    // here, used once the action is started again.
    EXPECT_FALSE(state.undo.snapshot[2].used);

    // Starting again closes the open action and snapshots anew.
    state.undo.startAction();
    EXPECT_TRUE(state.undo.snapshot[2].used);
    EXPECT_TRUE(state.document.modified);
}

TEST_F(UndoTest, SelectionComesBackWithoutAnAnchorAndPartnersStayAsTheyAre) {
    Place(1, Square(-20, 0, 20));
    Place(2, Square(0, 0, 20));
    link(1, RightSide, 2, LeftSide);
    state.elements[1].selected = true;
    state.elements[1].corners[2].selected = true;
    // The anchor is set when the snapshot is taken and is not touched before the undo, yet it must
    // come back cleared while the selection survives.
    state.elements[1].corners[2].anchor = true;
    state.undo.startAction();
    state.elements[1].selected = false;
    state.elements[1].corners[2].selected = false;
    state.elements[2].selected = true;
    state.elements[1].connections[3].connected = false;
    // The value 9 differs from the linked slot 2, so finding 9 after the undo proves that the
    // field was left alone, while the connected flag beside it was restored.
    state.elements[1].connections[3].otherSlot = 9; // the partner's slot is not in the snapshot
    undoToSnapshot(state);
    EXPECT_TRUE(state.elements[1].selected);
    EXPECT_FALSE(state.elements[2].selected);
    EXPECT_TRUE(state.elements[1].corners[2].selected);
    EXPECT_FALSE(state.elements[1].corners[2].anchor);
    EXPECT_TRUE(state.elements[1].connections[3].connected);
    EXPECT_EQ(state.elements[1].connections[3].otherSlot, 9);
}

TEST_F(UndoTest, UndoNeitherRechecksLinksNorRecounts) {
    Place(1, Square(-20, 0, 20));
    // Element 1 ends at x 0 and element 2 starts at x 50, so the linked sides are 50 units apart.
    Place(2, Square(50, 0, 20));
    link(1, RightSide, 2, LeftSide); // the sides lie apart: a re-check would end it
    state.document.recount();
    state.undo.startAction();
    state.elements[2].release();
    undoToSnapshot(state);
    EXPECT_TRUE(state.elements[1].connections[3].connected);
    EXPECT_EQ(state.document.elementCount, 2);
    // Marked used without a recount, so the count still says 2; the undo must empty the slot
    // without changing that number.
    state.elements[3].used = true;
    undoToSnapshot(state);
    EXPECT_EQ(state.document.elementCount, 2);
    EXPECT_FALSE(state.elements[3].used);
}

TEST_F(UndoTest, UndoAfterOpeningAFileBringsBackTheOldDrawingUnderTheNewName) {
    Place(4, Square(-50, 50, 10));
    Place(5, Square(0, 50, 10));
    // No action is opened here. Loading has to take the snapshot while slots 4 and 5 still hold
    // the old drawing, and must leave the modified flag clear afterwards.
    load(kTwoBlocks, "blocks.cs");
    EXPECT_FALSE(state.document.modified);
    undoToSnapshot(state);
    EXPECT_EQ(UsedSlots(), (std::vector<int>{4, 5}));
    EXPECT_EQ(At(5, 1), (Point{0, 50}));
    // Path and name stay those of the loaded file because undo restores the elements only.
    EXPECT_EQ(state.document.filePath, "blocks.cs");
    EXPECT_EQ(state.document.longName, "Two blocks");
    EXPECT_TRUE(state.document.modified);
}

TEST_F(UndoTest, UndoAfterNewBringsBackTheDrawing) {
    load(kTwoBlocks, "blocks.cs");
    state.document.clear();
    undoToSnapshot(state);
    EXPECT_EQ(UsedSlots(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(state.elements[1].connections[3].connected);
}

TEST_F(UndoTest, ClearingTheSnapshotRestsItsSlotsOnASquareOfHalfSizeThirty) {
    state.settings.gridSpacing = 20;
    state.undo.snapshot[3].used = true;
    state.undo.clearSnapshot();
    for (const auto& elem : state.undo.snapshot) {
        EXPECT_FALSE(elem.used);
        EXPECT_EQ(elem.corners[2].position(), (Point{-30, -30}));
        EXPECT_EQ(elem.corners[4].position(), (Point{30, 30}));
        // At a spacing of 20, the coordinate 30 lies halfway between 20 and 40; the base is
        // expected at 20 while the position stays 30.
        EXPECT_EQ(elem.corners[4].baseX, 20); // only the base goes onto the grid
    }
}

TEST_F(UndoTest, BeforeStartUpHasFinishedTheSnapshotKeepsItsCreatedState) {
    state.appStarted = false;
    Place(1, Square(0, 0, 20));
    // A marker in a slot that is empty in the drawing: clearing or copying would both reset it, so
    // its survival shows that neither happened.
    state.undo.snapshot[2].used = true;
    state.undo.startAction();
    EXPECT_TRUE(state.document.modified);
    EXPECT_FALSE(state.undo.snapshot[1].used);
    EXPECT_TRUE(state.undo.snapshot[2].used); // not even cleared
}

TEST_F(UndoTest, UndoClosesAnOpenAction) {
    state.undo.startAction();
    undoToSnapshot(state);
    EXPECT_FALSE(state.undo.inAction);
}
} // namespace

namespace {
// A snapshot is the drawing as it was, field by field, whatever the snapshot held before:
// nothing of an earlier snapshot (its selections, anchor, drag offsets, use) shows through.
TEST_F(UndoTest, ASnapshotCopiesEveryFieldOverWhateverItHeld) {
    // The move leaves a drag offset of (7, -3) on corner 3, so the comparison below has a drag
    // value other than zero to find.
    Place(2, Square(0, 50, 20)).corners[3].moveBy({7, -3}, true, true);
    state.elements[2].selected = true;
    state.elements[2].corners[1].selected = true;
    // Every snapshot slot is filled with values the drawing does not have, so a field the copy
    // forgets keeps its old value and fails.
    for (auto& elem : state.undo.snapshot) {
        elem.used = elem.selected = true;
        for (auto& c : elem.corners) {
            c.setPosition({90, 90}, true);
            c.moveBy({5, 5}, true, true);
            c.selected = c.anchor = true;
        }
        for (auto& link : elem.connections) link.connected = true;
    }
    state.undo.takeSnapshot();
    // Unused slots are compared as well, since they too must lose what the snapshot held before.
    for (int n = 1; n <= kMaxElements; ++n) {
        const Element& d = state.elements[n];
        const Element& s = state.undo.snapshot[n];
        SCOPED_TRACE(n);
        EXPECT_EQ(s.used, d.used);
        EXPECT_EQ(s.selected, d.selected);
        for (int k = 1; k <= 4; ++k) {
            const Corner& dc = d.corners[k];
            const Corner& sc = s.corners[k];
            EXPECT_EQ(sc.position(), dc.position());
            EXPECT_EQ(sc.baseX, dc.baseX);
            EXPECT_EQ(sc.baseY, dc.baseY);
            EXPECT_EQ(sc.dragX, dc.dragX);
            EXPECT_EQ(sc.dragY, dc.dragY);
            EXPECT_TRUE(sc.realX() == dc.realX() && sc.realY() == dc.realY());
            EXPECT_EQ(sc.selected, dc.selected);
            EXPECT_FALSE(sc.anchor);
            EXPECT_EQ(s.connections[k].connected, d.connections[k].connected);
        }
    }
    // Without this check the loop would also pass if both sides had lost the offset.
    EXPECT_EQ(state.undo.snapshot[2].corners[3].dragX, 7); // the drag really was copied
}
} // namespace
