#include "clipboard/Clipboard.h"
#include "level/CsFixtures.h"

namespace {
class ClipboardTest : public CsFixture {
protected:
    TElems& PlaceSelected(int n, TCorners corners) {
        TElems& e = Place(n, corners);
        e.Selected = true;
        return e;
    }
    std::vector<int> Slots(const ElemSet& set, bool selectedOnly = false) const {
        std::vector<int> slots;
        for (int n = 1; n <= MaxElems; ++n)
            if (set[n].Used && (!selectedOnly || set[n].Selected)) slots.push_back(n);
        return slots;
    }
};

TEST_F(ClipboardTest, CopyPacksTheSelectionAndPasteFillsTheLowestFreeSlots) {
    PlaceSelected(4, Square(-80, 80, 10));
    PlaceSelected(9, Square(-60, 80, 10));
    PlaceSelected(12, Square(-40, 80, 10));
    Place(13, Square(0, 0, 10)); // not selected: not copied
    state.Elems[14].Selected = true; // a free slot: not copied either
    Copy1Click(state);
    EXPECT_EQ(Slots(state.ClipElems), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(state.ClipElems[2].Corners[1].Position(), (TPoint{-60, 80}));
    EXPECT_EQ(host.repaints, 0);

    for (int n : {3, 6, 7, 8}) Place(n, Square(50, 50, 5));
    Paste1Click(state);
    EXPECT_EQ(Slots(state.Elems), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13}));
    EXPECT_EQ(At(1, 1), (TPoint{-80, 80}));
    EXPECT_EQ(At(2, 1), (TPoint{-60, 80}));
    EXPECT_EQ(At(5, 1), (TPoint{-40, 80}));
    EXPECT_TRUE(state.Elems[5].Selected);
    EXPECT_EQ(host.repaints, 1);
}

TEST_F(ClipboardTest, PastingTwiceAddsTwoSetsOnTopOfTheSourceAllSelected) {
    PlaceSelected(1, Square(-20, 20, 10));
    PlaceSelected(2, Square(10, 20, 10));
    Copy1Click(state);
    Paste1Click(state);
    Paste1Click(state);
    EXPECT_EQ(Slots(state.Elems, true), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(At(3, 2), At(1, 2));
    EXPECT_EQ(At(6, 4), At(2, 4));
}

TEST_F(ClipboardTest, CutDeletesWhatItCopiedAndPasteBringsItBack) {
    Place(1, Square(-40, 20, 40));
    PlaceSelected(2, Square(0, 20, 40));
    PlaceSelected(3, Square(60, 20, 10));
    Link(1, sdRight, 2, sdLeft);
    state.Level.Modified = false;
    Cut1Click(state);
    EXPECT_EQ(Slots(state.Elems), std::vector<int>{1});
    EXPECT_EQ(Slots(state.ClipElems), (std::vector<int>{1, 2}));
    EXPECT_FALSE(state.Elems[1].Connections[3].Connected); // its partner went
    EXPECT_TRUE(state.Level.Modified);
    EXPECT_EQ(host.repaints, 1);

    Paste1Click(state);
    EXPECT_EQ(Slots(state.Elems, true), (std::vector<int>{2, 3}));
    EXPECT_EQ(At(2, 1), (TPoint{0, 20}));
    EXPECT_EQ(At(3, 3), (TPoint{70, 10}));
}

TEST_F(ClipboardTest, CutOfNothingEmptiesTheClipboardAndLeavesTheDocumentUnmodified) {
    PlaceSelected(1, Square(0, 0, 10));
    Copy1Click(state);
    state.Elems[1].Selected = false;
    state.Level.Modified = false;
    Cut1Click(state);
    EXPECT_TRUE(Slots(state.ClipElems).empty());
    EXPECT_EQ(Slots(state.Elems), std::vector<int>{1});
    EXPECT_FALSE(state.Level.Modified);
}

TEST_F(ClipboardTest, CutTakesNoSnapshotOfItsOwn) {
    PlaceSelected(1, Square(0, 0, 10));
    state.Undo.StartAction(); // the press that selected it
    state.Undo.StopAction();
    PlaceSelected(2, Square(20, 0, 10));
    Cut1Click(state);
    Undo1Click(state);
    EXPECT_EQ(Slots(state.Elems), std::vector<int>{1});
}

TEST_F(ClipboardTest, ASecondCopyReplacesTheWholeClipboard) {
    PlaceSelected(1, Square(0, 0, 10));
    PlaceSelected(2, Square(20, 0, 10));
    Copy1Click(state);
    state.Elems[1].Selected = false;
    Copy1Click(state);
    EXPECT_EQ(Slots(state.ClipElems), std::vector<int>{1});
    EXPECT_EQ(state.ClipElems[1].Corners[1].Position(), (TPoint{20, 0}));
    // The freed clipboard slot rests on the square of half-size 30.
    EXPECT_EQ(state.ClipElems[2].Corners[3].Position(), (TPoint{30, -30}));
}

TEST_F(ClipboardTest, PasteIntoAFullTableDropsWhatFindsNoSlot) {
    for (int n = 1; n <= 3; ++n) PlaceSelected(n, Square(-90 + 10 * n, 0, 5));
    Copy1Click(state);
    for (int n = 4; n <= MaxElems; ++n) Place(n, Square(0, 0, 5));
    state.Elems[10].Delete();
    state.Elems[20].Delete();
    Paste1Click(state);
    EXPECT_EQ(UsedCount(), MaxElems);
    EXPECT_EQ(At(10, 1), (TPoint{-80, 0}));
    EXPECT_EQ(At(20, 1), (TPoint{-70, 0}));

    Paste1Click(state); // full: nothing moves, nothing throws
    EXPECT_EQ(At(10, 1), (TPoint{-80, 0}));
}

TEST_F(ClipboardTest, PasteSnapshotsAndMarksModifiedUnlessAnActionIsOpen) {
    PlaceSelected(1, Square(0, 0, 10));
    state.Level.Modified = false;
    Paste1Click(state); // empty clipboard: no element changes
    EXPECT_EQ(Slots(state.Elems), std::vector<int>{1});
    EXPECT_TRUE(state.Level.Modified);
    EXPECT_TRUE(state.Undo.UndoElems[1].Used);
    EXPECT_EQ(host.repaints, 1);

    Copy1Click(state);
    state.Undo.StartAction(); // a press still held on the element
    state.Elems[1].Corners[1].SetPosition({-3, 3}, false);
    Paste1Click(state);
    Undo1Click(state);
    EXPECT_EQ(Slots(state.Elems), std::vector<int>{1});
    EXPECT_EQ(At(1, 1), (TPoint{0, 0})); // the press's snapshot, not one of the paste
}

TEST_F(ClipboardTest, APastedLinkHoldsOnlyUntilTheNextRecheck) {
    PlaceSelected(1, Square(-20, 0, 20));
    Place(2, Square(0, 0, 20));
    Link(1, sdRight, 2, sdLeft);
    Copy1Click(state);
    state.Elems[1].Delete();
    Paste1Click(state); // into slot 1 again: its partner number was kept, so the link holds
    EXPECT_TRUE(state.Elems[1].Connections[3].Connected);
    Paste1Click(state); // slot 3 keeps its own number as partner: the link is shown ...
    EXPECT_TRUE(state.Elems[3].Connections[3].Connected);
    UpdateConnections(state); // ... until the next re-check
    EXPECT_FALSE(state.Elems[3].Connections[3].Connected);
    EXPECT_TRUE(state.Elems[1].Connections[3].Connected);
}
} // namespace
