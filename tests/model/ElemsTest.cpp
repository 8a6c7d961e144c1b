/*
 * Checks the elements held in a shared state object: how slots start out, how clicks select them,
 * and how they are filled, deleted and copied. Place fills a slot of state.Elems, and CheckPoint
 * then changes selection and anchor there. Its calls are given no table, and Delete is given no
 * grid; what they need beyond their own element comes from the state, so a test sets the state's
 * fields first. CopyDataTo also depends on the state's start-up flag.
 */
#include <gtest/gtest.h>

#include "support/StateFixture.h"

namespace {
class ElemsTest : public StateFixture {};

TEST_F(ElemsTest, StartUpCreatesFiftyUnusedSlotsAtTheDefaultSquare) {
    for (int n = 1; n <= MaxElems; ++n) {
        const TElems& e = state.Elems[n];
        EXPECT_EQ(e.ElemNo, n);
        EXPECT_FALSE(e.Used);
        for (int k = 1; k <= 4; ++k) {
            // Slots and corners count from 1 but DefaultCorners from 0, hence k - 1.
            EXPECT_EQ(e.Corners[k].Position(), state.DefaultCorners[k - 1]);
            EXPECT_EQ(e.Corners[k].CornerNo, k);
            EXPECT_EQ(e.Connections[k].SideNo, k);
            EXPECT_EQ(e.Connections[k].Side, k - 1);
            EXPECT_EQ(e.Connections[k].OtherElem, n);
            EXPECT_FALSE(e.Connections[k].Connected);
        }
    }
    // Index 0 is refused like 51, so a slot number left at zero throws instead of reaching an
    // element.
    EXPECT_THROW(state.Elems[51], std::out_of_range);
    EXPECT_THROW(state.Elems[0], std::out_of_range);
}

// The element spans -20..20 and loses four units at each edge, which leaves -16..16 with both ends
// included.
TEST_F(ElemsTest, HitBoxIsTheBoundingBoxShrunkByFourInclusive) {
    TElems& e = Place(1, Square(-20, 20, 40)); // x -20..20, y -20..20
    const struct {
        TPoint p;
        bool hit;
    } rows[] = {
        {{-16, 16}, true}, {{16, -16}, true}, {{0, 0}, true},     {{-17, 0}, false},
        {{17, 0}, false},  {{0, 17}, false},  {{0, -17}, false}, {{-16, -16}, true},
    };
    for (const auto& r : rows)
        EXPECT_EQ(e.CheckPointInElement(r.p), r.hit) << r.p.X << "," << r.p.Y;
}

// Seven units are too few to lose four at each edge: X 0..7 becomes 4..3 and holds nothing, and so
// does Y.
TEST_F(ElemsTest, NarrowElementHasAnEmptyHitBox) {
    TElems& e = Place(1, Square(0, 0, 7));
    for (int x = -1; x <= 8; ++x)
        for (int y = -8; y <= 1; ++y) EXPECT_FALSE(e.CheckPointInElement({x, y}));
}

// {0, 0} lies inside the default square and {-50, 50} on its first corner, so only the unset Used
// flag can explain two misses.
TEST_F(ElemsTest, CheckPointOnAFreeSlotNeverHits) {
    EXPECT_FALSE(state.Elems[3].CheckPoint({0, 0}, true, false));
    EXPECT_FALSE(state.Elems[3].CheckPoint({-50, 50}, true, false));
    EXPECT_FALSE(state.Elems[3].Selected);
    EXPECT_FALSE(state.Elems[3].Corners[1].Selected);
}

TEST_F(ElemsTest, CheckPointWithoutSelectIsTheHitBoxAlone) {
    TElems& e = Place(1, Square(-20, 20, 40));
    EXPECT_FALSE(e.CheckPoint({-20, 20}, false, false)); // a corner, but corners are skipped
    EXPECT_TRUE(e.CheckPoint({0, 0}, false, false));
    EXPECT_FALSE(e.Selected);
    EXPECT_FALSE(e.Corners[1].Selected);
}

// Picking a selected body again without the toggle flag changes nothing; with it, the selection
// goes off, and the call still reports a hit.
TEST_F(ElemsTest, CheckPointSelectsOrTogglesTheBody) {
    TElems& e = Place(1, Square(-20, 20, 40));
    EXPECT_TRUE(e.CheckPoint({0, 0}, true, false));
    EXPECT_TRUE(e.Selected);
    EXPECT_TRUE(e.CheckPoint({0, 0}, true, false));
    EXPECT_TRUE(e.Selected);
    EXPECT_TRUE(e.CheckPoint({0, 0}, true, true));
    EXPECT_FALSE(e.Selected);
}

// One unit off the corner still counts as on it, and the corner is preferred to the body.
// Selecting it takes the anchor from the other element but leaves that element's corner selected,
// so several corners can be selected while one is the anchor.
TEST_F(ElemsTest, CornerHitSelectsTheCornerMakesItTheAnchorAndLeavesTheElement) {
    TElems& a = Place(1, Square(-20, 20, 40));
    TElems& b = Place(2, Square(30, 20, 40));
    ASSERT_TRUE(b.CheckPoint({30, 20}, true, false));
    ASSERT_TRUE(a.CheckPoint({-21, 19}, true, false));
    EXPECT_TRUE(a.Corners[1].Selected);
    EXPECT_TRUE(a.Corners[1].Anchor);
    EXPECT_TRUE(b.Corners[1].Selected);
    EXPECT_FALSE(b.Corners[1].Anchor);
    EXPECT_FALSE(a.Selected);
}

// Two corners on one spot: the lower number is found first and ends the search, so one click
// cannot select both.
TEST_F(ElemsTest, OnlyTheLowerNumberedOfTwoCoincidingCornersIsHit) {
    TElems& e = Place(1, {{{0, 0}, {0, 0}, {40, -40}, {40, 0}}});
    e.CheckPoint({0, 0}, true, false);
    EXPECT_TRUE(e.Corners[1].Selected);
    EXPECT_FALSE(e.Corners[2].Selected);
}

// When the anchor is toggled off, the mark goes to the selected corner that stands last in the
// table, here slot 4 corner 2 ahead of slot 1 corner 1. With no selected corner left, no corner is
// marked.
TEST_F(ElemsTest, TogglingOffTheAnchorPassesItToTheLastSelectedCorner) {
    TElems& a = Place(1, Square(-60, 20, 40));
    TElems& b = Place(4, Square(20, 20, 40));
    a.CheckPoint({-60, 20}, true, false); // a.1
    b.CheckPoint({20, -20}, true, true);  // b.2
    a.CheckPoint({-20, -20}, true, true); // a.3, now the anchor
    ASSERT_TRUE(a.Corners[3].Anchor);
    a.CheckPoint({-20, -20}, true, true); // off again: slot 4 corner 2 comes last
    EXPECT_FALSE(a.Corners[3].Selected);
    EXPECT_FALSE(a.Corners[3].Anchor);
    EXPECT_TRUE(b.Corners[2].Anchor);
    EXPECT_FALSE(a.Corners[1].Anchor);

    b.CheckPoint({20, -20}, true, true); // b.2 off: a.1 is the only one left
    EXPECT_TRUE(a.Corners[1].Anchor);
    a.CheckPoint({-60, 20}, true, true); // the last selected corner off: no anchor
    for (const auto& e : state.Elems)
        for (const auto& c : e.Corners) EXPECT_FALSE(c.Anchor);
}

TEST_F(ElemsTest, AnchorInAFreeSlotIsNotPassedTo) {
    TElems& a = Place(1, Square(-60, 20, 40));
    TElems& freeSlot = state.Elems[7];
    freeSlot.Corners[2].Selected = true; // stale selection in a free slot
    a.CheckPoint({-60, 20}, true, false);
    // This toggles off the only selected corner of a used slot. The stale one in slot 7 is then
    // the sole candidate left and must be passed over.
    a.CheckPoint({-60, 20}, true, true);
    EXPECT_FALSE(freeSlot.Corners[2].Anchor);
}

// Init clears selection and anchor on the corners it places, but not the element's Selected flag
// or its links.
TEST_F(ElemsTest, InitPlacesCornersAndKeepsSelectionAndLinks) {
    TElems& e = state.Elems[5];
    e.Selected = true;
    e.Connections[2].Connected = true;
    e.Corners[1].Selected = true;
    e.Corners[1].Anchor = true;
    e.Init(true, Square(0, 0, 10));
    EXPECT_TRUE(e.Used);
    EXPECT_TRUE(e.Selected);
    EXPECT_TRUE(e.Connections[2].Connected);
    EXPECT_FALSE(e.Corners[1].Selected);
    EXPECT_FALSE(e.Corners[1].Anchor);
    EXPECT_EQ(e.Corners[3].Position(), (TPoint{10, -10}));
}

TEST_F(ElemsTest, DeleteLeavesASmallerSquareWithTheBaseOnTheGridAndTheLinksMarked) {
    // SizeValue acts as the grid spacing: the corner bases go from 40 to 30, the nearest multiple
    // toward zero, while the positions stay at 40.
    state.Settings.SizeValue = 30;
    TElems& e = Place(2, Square(-20, 20, 40));
    e.Selected = true;
    e.Corners[2].Selected = true;
    e.Connections[1].Connected = true;
    e.Delete();
    EXPECT_FALSE(e.Used);
    EXPECT_FALSE(e.Selected);
    EXPECT_FALSE(e.Corners[2].Selected);
    const TPoint expected[] = {{-40, 40}, {-40, -40}, {40, -40}, {40, 40}};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(e.Corners[k].Position(), expected[k - 1]);
        EXPECT_EQ(e.Corners[k].BaseX, expected[k - 1].X > 0 ? 30 : -30);
    }
    // Delete leaves the link mark set, so a free slot can still have connected sides.
    EXPECT_TRUE(e.Connections[1].Connected);
}

TEST_F(ElemsTest, CopyDataToCarriesStateButNotIdentityOrAnchorOrPartner) {
    TElems& src = Place(3, Square(-20, 20, 40));
    src.Selected = true;
    src.Corners[2].Selected = true;
    src.Corners[2].Anchor = true;
    src.Connections[3].Connected = true;
    src.Connections[3].OtherSide = sdLeft;
    src.Connections[3].OtherElem = 9;
    TElems& dest = state.Undo.UndoElems[17];
    // The partner number must stay 17 and not become the source's 9, while Connected and OtherSide
    // are taken over.
    dest.Connections[3].OtherElem = 17;
    src.CopyDataTo(dest);
    EXPECT_TRUE(dest.Used);
    EXPECT_TRUE(dest.Selected);
    EXPECT_EQ(dest.ElemNo, 17);
    EXPECT_EQ(dest.Corners[1].Position(), (TPoint{-20, 20}));
    EXPECT_EQ(dest.Corners[1].ElemNo, 17);
    EXPECT_TRUE(dest.Corners[2].Selected);
    EXPECT_FALSE(dest.Corners[2].Anchor);
    EXPECT_TRUE(dest.Connections[3].Connected);
    EXPECT_EQ(dest.Connections[3].OtherSide, sdLeft);
    EXPECT_EQ(dest.Connections[3].OtherElem, 17);
}

TEST_F(ElemsTest, CopyDataToDoesNothingBeforeStartUpHasFinished) {
    TElems& src = Place(3, Square(-20, 20, 40));
    // The flag is cleared after Place, so the source is fully set up and the refusal comes from
    // the flag alone. Corner 1 of the source lies at {-20, 20}; finding {0, 0} in the target shows
    // that nothing arrived.
    state.AppStarted = false;
    TElems& dest = state.ClipElems[1];
    src.CopyDataTo(dest);
    EXPECT_FALSE(dest.Used);
    EXPECT_EQ(dest.Corners[1].Position(), (TPoint{0, 0}));
}
} // namespace
