#include <sstream>

#include "clipboard/Clipboard.h"
#include "editor/ClipboardCommands.h"
#include "document/CsFixtures.h"
#include "editor/HistoryCommands.h"

namespace cse {

namespace {
class ClipboardTest : public CsFixture {
protected:
    Element& PlaceSelected(int n, CornerPoints corners) {
        Element& e = Place(n, corners);
        e.selected = true;
        return e;
    }
    std::vector<int> Slots(const ElementTable& set, bool selectedOnly = false) const {
        std::vector<int> slots;
        for (int n = 1; n <= kMaxElements; ++n)
            if (set[n].used && (!selectedOnly || set[n].selected)) slots.push_back(n);
        return slots;
    }
};

TEST_F(ClipboardTest, CopyPacksTheSelectionAndPasteFillsTheLowestFreeSlots) {
    PlaceSelected(4, Square(-80, 80, 10));
    PlaceSelected(9, Square(-60, 80, 10));
    PlaceSelected(12, Square(-40, 80, 10));
    Place(13, Square(0, 0, 10)); // not selected: not copied
    state.elements[14].selected = true; // a free slot: not copied either
    copyToClipboard(state);
    EXPECT_EQ(Slots(state.program.clipboard), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(state.program.clipboard[2].corners[1].position(), (Point{-60, 80}));
    EXPECT_EQ(host.drawingChanges, 0);

    for (int n : {3, 6, 7, 8}) Place(n, Square(50, 50, 5));
    pasteFromClipboard(state);
    EXPECT_EQ(Slots(state.elements), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13}));
    EXPECT_EQ(At(1, 1), (Point{-80, 80}));
    EXPECT_EQ(At(2, 1), (Point{-60, 80}));
    EXPECT_EQ(At(5, 1), (Point{-40, 80}));
    EXPECT_TRUE(state.elements[5].selected);
    EXPECT_EQ(host.drawingChanges, 1);
}

TEST_F(ClipboardTest, PastingTwiceAddsTwoSetsOnTopOfTheSourceAllSelected) {
    PlaceSelected(1, Square(-20, 20, 10));
    PlaceSelected(2, Square(10, 20, 10));
    copyToClipboard(state);
    pasteFromClipboard(state);
    pasteFromClipboard(state);
    EXPECT_EQ(Slots(state.elements, true), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(At(3, 2), At(1, 2));
    EXPECT_EQ(At(6, 4), At(2, 4));
}

TEST_F(ClipboardTest, CutDeletesWhatItCopiedAndPasteBringsItBack) {
    Place(1, Square(-40, 20, 40));
    PlaceSelected(2, Square(0, 20, 40));
    PlaceSelected(3, Square(60, 20, 10));
    link(1, RightSide, 2, LeftSide);
    state.document.modified = false;
    cutToClipboard(state);
    EXPECT_EQ(Slots(state.elements), std::vector<int>{1});
    EXPECT_EQ(Slots(state.program.clipboard), (std::vector<int>{1, 2}));
    EXPECT_FALSE(state.elements[1].connections[3].connected); // its partner went
    EXPECT_TRUE(state.document.modified);
    EXPECT_EQ(host.drawingChanges, 1);

    pasteFromClipboard(state);
    EXPECT_EQ(Slots(state.elements, true), (std::vector<int>{2, 3}));
    EXPECT_EQ(At(2, 1), (Point{0, 20}));
    EXPECT_EQ(At(3, 3), (Point{70, 10}));
}

TEST_F(ClipboardTest, CutOfNothingEmptiesTheClipboardAndLeavesTheDocumentUnmodified) {
    PlaceSelected(1, Square(0, 0, 10));
    copyToClipboard(state);
    state.elements[1].selected = false;
    state.document.modified = false;
    cutToClipboard(state);
    EXPECT_TRUE(Slots(state.program.clipboard).empty());
    EXPECT_EQ(Slots(state.elements), std::vector<int>{1});
    EXPECT_FALSE(state.document.modified);
}

TEST_F(ClipboardTest, CutIsOneStepThatUndoPutsBackAndRedoTakesAgain) {
    PlaceSelected(1, Square(0, 0, 10));
    PlaceSelected(2, Square(20, 0, 10));
    cutToClipboard(state);
    ASSERT_TRUE(Slots(state.elements).empty());
    undoStep(state);
    EXPECT_EQ(Slots(state.elements), (std::vector<int>{1, 2}));
    EXPECT_EQ(At(2, 1), (Point{20, 0}));
    redoStep(state);
    EXPECT_TRUE(Slots(state.elements).empty());
}

// Before start-up has finished a copy between the tables copies nothing either way: the
// clipboard is only emptied, and a paste leaves the drawing as it was.
TEST_F(ClipboardTest, NothingIsCopiedEitherWayBeforeStartUpHasFinished) {
    PlaceSelected(3, Square(-20, 20, 40));
    state.program.appStarted = false;
    copySelection(state.elements, state.program.clipboard, state.grid);
    EXPECT_TRUE(Slots(state.program.clipboard).empty());
    EXPECT_EQ(state.program.clipboard[1].corners[1].position(), (Point{-30, 30}));

    state.program.appStarted = true;
    copySelection(state.elements, state.program.clipboard, state.grid);
    ASSERT_EQ(Slots(state.program.clipboard), (std::vector<int>{1}));
    state.program.appStarted = false;
    pasteInto(state.program.clipboard, state.elements, state.grid);
    EXPECT_EQ(Slots(state.elements), (std::vector<int>{3}));
}

TEST_F(ClipboardTest, ASecondCopyReplacesTheWholeClipboard) {
    PlaceSelected(1, Square(0, 0, 10));
    PlaceSelected(2, Square(20, 0, 10));
    copyToClipboard(state);
    state.elements[1].selected = false;
    copyToClipboard(state);
    EXPECT_EQ(Slots(state.program.clipboard), std::vector<int>{1});
    EXPECT_EQ(state.program.clipboard[1].corners[1].position(), (Point{20, 0}));
    // The freed clipboard slot rests on the square of half-size 30.
    EXPECT_EQ(state.program.clipboard[2].corners[3].position(), (Point{30, -30}));
}

TEST_F(ClipboardTest, PasteIntoAFullTableDropsWhatFindsNoSlot) {
    for (int n = 1; n <= 3; ++n) PlaceSelected(n, Square(-90 + 10 * n, 0, 5));
    copyToClipboard(state);
    for (int n = 4; n <= kMaxElements; ++n) Place(n, Square(0, 0, 5));
    state.elements[10].release(state.grid);
    state.elements[20].release(state.grid);
    pasteFromClipboard(state);
    EXPECT_EQ(UsedCount(), kMaxElements);
    EXPECT_EQ(At(10, 1), (Point{-80, 0}));
    EXPECT_EQ(At(20, 1), (Point{-70, 0}));

    pasteFromClipboard(state); // full: nothing moves, nothing throws
    EXPECT_EQ(At(10, 1), (Point{-80, 0}));
}

TEST_F(ClipboardTest, PasteMarksModifiedAndJoinsTheStepOfAHeldPress) {
    PlaceSelected(1, Square(0, 0, 10));
    state.document.modified = false;
    pasteFromClipboard(state); // empty clipboard: no element changes
    EXPECT_EQ(Slots(state.elements), std::vector<int>{1});
    EXPECT_TRUE(state.document.modified);
    EXPECT_FALSE(canUndo(state)) << "nothing changed, so no step";
    EXPECT_EQ(host.drawingChanges, 1);

    copyToClipboard(state);
    surfaceMousePress(state, {{0, 0}, {5, -5}}, Modifiers{}); // held on the element
    pasteFromClipboard(state);
    ASSERT_EQ(Slots(state.elements), (std::vector<int>{1, 2}));
    surfaceMouseRelease(state, {{0, 0}, {5, -5}}, Modifiers{}, false);
    undoStep(state); // the press's step, which the paste joined
    EXPECT_EQ(Slots(state.elements), std::vector<int>{1});
    EXPECT_FALSE(canUndo(state));
}

TEST_F(ClipboardTest, APastedLinkHoldsOnlyWhereItsPartnerHoldsItBack) {
    PlaceSelected(1, Square(-20, 0, 20));
    Place(2, Square(0, 0, 20));
    link(1, RightSide, 2, LeftSide);
    copyToClipboard(state);
    state.elements[1].release(state.grid);
    pasteFromClipboard(state); // into slot 1 again: its partner number was kept, so the link holds
    EXPECT_TRUE(state.elements[1].connections[3].connected);
    pasteFromClipboard(state); // slot 3 keeps its own number as partner: no link is left
    EXPECT_FALSE(state.elements[3].connections[3].connected);
    updateConnections(state.elements);
    EXPECT_TRUE(state.elements[1].connections[3].connected);
    EXPECT_TRUE(state.elements[2].connections[1].connected);
}

// Cut ends both halves of the link at its re-check; pasting the element back in place
// brings its half back, but its partner no longer holds the link. Such a half used to
// survive every later re-check (the sides still meet) and be saved as a link.
TEST_F(ClipboardTest, PastingBackACutElementLeavesNoOneSidedLink) {
    PlaceSelected(1, Square(-20, 0, 20));
    Place(2, Square(0, 0, 20));
    link(1, RightSide, 2, LeftSide);
    cutToClipboard(state);
    ASSERT_FALSE(state.elements[2].connections[1].connected);
    pasteFromClipboard(state);
    ASSERT_TRUE(state.elements[1].used);
    updateConnections(state.elements);
    EXPECT_FALSE(state.elements[1].connections[3].connected);
    std::ostringstream out;
    state.document.writeTo(out);
    EXPECT_EQ(out.str().substr(out.str().find("\r\n") + 2, 5), "2 0\r\n");
}
// A slot never linked names itself as every side's partner. A pasted top half whose partner
// was also a top side then names its own side, which holds it "back"; a side of zero length
// lies on itself, so the re-check kept it, and the save wrote no such link: the file lost
// what the drawing showed.
TEST_F(ClipboardTest, APastedHalfNamingItsOwnSideLinksToNothing) {
    const CornerPoints flatTop{{{0, 20}, {-20, 0}, {0, 0}, {0, 20}}}; // corners 4 and 1 meet
    PlaceSelected(1, flatTop);
    Place(2, flatTop);
    link(1, TopSide, 2, TopSide);
    updateConnections(state.elements);
    ASSERT_TRUE(state.elements[1].connections[4].connected);
    copyToClipboard(state);
    pasteFromClipboard(state);
    ASSERT_TRUE(state.elements[3].used);
    ASSERT_EQ(state.elements[3].connections[4].otherSlot, 3);
    EXPECT_FALSE(state.elements[3].connections[4].connected);
    updateConnections(state.elements);
    EXPECT_FALSE(state.elements[3].connections[4].connected);
    EXPECT_TRUE(state.elements[1].connections[4].connected);
}
} // namespace

} // namespace cse
