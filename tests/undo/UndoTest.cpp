#include "level/CsFixtures.h"
#include "undo/Undo.h"

namespace {
class UndoTest : public CsFixture {
protected:
    std::vector<int> UsedSlots() const {
        std::vector<int> slots;
        for (int n = 1; n <= MaxElems; ++n)
            if (state.Elems[n].Used) slots.push_back(n);
        return slots;
    }
};

TEST_F(UndoTest, UndoBeforeAnyActionRestoresTheCreatedEmptySnapshot) {
    Place(1, Square(0, 0, 20));
    Place(7, Square(20, 0, 20));
    state.Level.Modified = false;
    Undo1Click(state);
    EXPECT_EQ(UsedCount(), 0);
    EXPECT_EQ(At(7, 3), (TPoint{0, 0})); // the snapshot slots were created at the origin
    EXPECT_TRUE(state.Level.Modified);
    EXPECT_EQ(host.repaints, 2);
}

TEST_F(UndoTest, UndoPutsBackTheDrawingBeforeTheActionAndTwiceGivesTheSameAgain) {
    Place(1, Square(0, 0, 20));
    state.Undo.StartAction();
    state.Elems[1].Corners[1].SetPosition({-5, 5}, false);
    Place(2, Square(30, 0, 20));
    state.Undo.StopAction();
    for (int i = 0; i < 2; ++i) {
        Undo1Click(state);
        EXPECT_EQ(UsedSlots(), std::vector<int>{1});
        EXPECT_EQ(At(1, 1), (TPoint{0, 0}));
        Place(3, Square(-50, 0, 10)); // changes after an undo do not reach the snapshot
    }
}

TEST_F(UndoTest, EverySnapshotMarksModifiedButNoneIsTakenWhileAnActionIsOpen) {
    Place(1, Square(0, 0, 20));
    state.Undo.StartAction();
    EXPECT_TRUE(state.Undo.InAction);
    EXPECT_TRUE(state.Level.Modified);
    EXPECT_TRUE(state.Undo.UndoElems[1].Used);

    state.Level.Modified = false;
    Place(2, Square(30, 0, 20));
    state.Undo.SaveUndoData(); // the action is open: no snapshot, flag untouched
    EXPECT_FALSE(state.Level.Modified);
    EXPECT_FALSE(state.Undo.UndoElems[2].Used);

    // Starting again closes the open action and snapshots anew.
    state.Undo.StartAction();
    EXPECT_TRUE(state.Undo.UndoElems[2].Used);
    EXPECT_TRUE(state.Level.Modified);
}

TEST_F(UndoTest, SelectionComesBackWithoutAnAnchorAndPartnersStayAsTheyAre) {
    Place(1, Square(-20, 0, 20));
    Place(2, Square(0, 0, 20));
    Link(1, sdRight, 2, sdLeft);
    state.Elems[1].Selected = true;
    state.Elems[1].Corners[2].Selected = true;
    state.Elems[1].Corners[2].Anchor = true;
    state.Undo.StartAction();
    state.Elems[1].Selected = false;
    state.Elems[1].Corners[2].Selected = false;
    state.Elems[2].Selected = true;
    state.Elems[1].Connections[3].Connected = false;
    state.Elems[1].Connections[3].OtherElem = 9; // the partner's slot is not in the snapshot
    Undo1Click(state);
    EXPECT_TRUE(state.Elems[1].Selected);
    EXPECT_FALSE(state.Elems[2].Selected);
    EXPECT_TRUE(state.Elems[1].Corners[2].Selected);
    EXPECT_FALSE(state.Elems[1].Corners[2].Anchor);
    EXPECT_TRUE(state.Elems[1].Connections[3].Connected);
    EXPECT_EQ(state.Elems[1].Connections[3].OtherElem, 9);
}

TEST_F(UndoTest, UndoNeitherRechecksLinksNorRecounts) {
    Place(1, Square(-20, 0, 20));
    Place(2, Square(50, 0, 20));
    Link(1, sdRight, 2, sdLeft); // the sides lie apart: a re-check would end it
    state.Level.UpDate();
    state.Undo.StartAction();
    state.Elems[2].Delete();
    Undo1Click(state);
    EXPECT_TRUE(state.Elems[1].Connections[3].Connected);
    EXPECT_EQ(state.Level.ElemCount, 2);
    state.Elems[3].Used = true;
    Undo1Click(state);
    EXPECT_EQ(state.Level.ElemCount, 2);
    EXPECT_FALSE(state.Elems[3].Used);
}

TEST_F(UndoTest, UndoAfterOpeningAFileBringsBackTheOldDrawingUnderTheNewName) {
    Place(4, Square(-50, 50, 10));
    Place(5, Square(0, 50, 10));
    Load(kTwoBlocks, "blocks.cs");
    EXPECT_FALSE(state.Level.Modified);
    Undo1Click(state);
    EXPECT_EQ(UsedSlots(), (std::vector<int>{4, 5}));
    EXPECT_EQ(At(5, 1), (TPoint{0, 50}));
    EXPECT_EQ(state.Level.FileName, "blocks.cs");
    EXPECT_EQ(state.Level.LongName, "Two blocks");
    EXPECT_TRUE(state.Level.Modified);
}

TEST_F(UndoTest, UndoAfterNewBringsBackTheDrawing) {
    Load(kTwoBlocks, "blocks.cs");
    state.Level.New();
    Undo1Click(state);
    EXPECT_EQ(UsedSlots(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(state.Elems[1].Connections[3].Connected);
}

TEST_F(UndoTest, ClearingTheSnapshotRestsItsSlotsOnASquareOfHalfSizeThirty) {
    state.Settings.SizeValue = 20;
    state.Undo.UndoElems[3].Used = true;
    state.Undo.ClearUndoDataSet();
    for (const auto& elem : state.Undo.UndoElems) {
        EXPECT_FALSE(elem.Used);
        EXPECT_EQ(elem.Corners[2].Position(), (TPoint{-30, -30}));
        EXPECT_EQ(elem.Corners[4].Position(), (TPoint{30, 30}));
        EXPECT_EQ(elem.Corners[4].BaseX, 20); // only the base goes onto the grid
    }
}

TEST_F(UndoTest, BeforeStartUpHasFinishedTheSnapshotKeepsItsCreatedState) {
    state.AppStarted = false;
    Place(1, Square(0, 0, 20));
    state.Undo.UndoElems[2].Used = true;
    state.Undo.StartAction();
    EXPECT_TRUE(state.Level.Modified);
    EXPECT_FALSE(state.Undo.UndoElems[1].Used);
    EXPECT_TRUE(state.Undo.UndoElems[2].Used); // not even cleared
}

TEST_F(UndoTest, UndoClosesAnOpenAction) {
    state.Undo.StartAction();
    Undo1Click(state);
    EXPECT_FALSE(state.Undo.InAction);
}
} // namespace
