/*
 * Checks elements, each a slot with four corners and four connections, and the table that holds
 * them. Place fills a slot, pickAt turns a click into a selection of a corner or the body and
 * moves a single anchor mark around the table, and release and copyTo empty or duplicate a slot.
 * The used flag decides whether a slot takes part in picking. The last two tests leave the fixture
 * aside and cover the table's edit count.
 */
#include <gtest/gtest.h>

#include "model/ModelFixture.h"

namespace cse {

namespace {
class ElemsTest : public ModelFixture {};

TEST_F(ElemsTest, StartUpCreatesFiftyUnusedSlotsAtTheDefaultSquare) {
    for (int n = 1; n <= kMaxElements; ++n) {
        const Element& e = elements[n];
        EXPECT_EQ(e.slot, n);
        EXPECT_FALSE(e.used);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(e.corners[k].position(), kDefaultSquare[k - 1]);
            EXPECT_EQ(e.corners[k].cornerNo, k);
            EXPECT_EQ(e.connections[k].sideNo, k);
            EXPECT_EQ(e.connections[k].side, k - 1);
            // An unlinked side names its own slot, not 0. Note the two numberings beside it:
            // sideNo runs 1 to 4, side 0 to 3.
            EXPECT_EQ(e.connections[k].otherSlot, n);
            EXPECT_FALSE(e.connections[k].connected);
        }
    }
    EXPECT_THROW(elements[51], std::out_of_range);
    EXPECT_THROW(elements[0], std::out_of_range);
}

// Four units off each edge turn -20..20 into -16..16 on both axes, so 16 is in and 17 is out.
TEST_F(ElemsTest, HitBoxIsTheBoundingBoxShrunkByFourInclusive) {
    Element& e = Place(1, Square(-20, 20, 40)); // x -20..20, y -20..20
    const struct {
        Point p;
        bool hit;
    } rows[] = {
        {{-16, 16}, true}, {{16, -16}, true}, {{0, 0}, true},     {{-17, 0}, false},
        {{17, 0}, false},  {{0, 17}, false},  {{0, -17}, false}, {{-16, -16}, true},
    };
    for (const auto& r : rows)
        EXPECT_EQ(e.containsPoint(r.p), r.hit) << r.p.x << "," << r.p.y;
}

// With size 7 the X range 0..7 shrinks to 4..3, left past right, so no point can lie in it; Y does
// the same. Size 8 would still leave the single value 4. The loops reach one unit beyond the
// element on each side.
TEST_F(ElemsTest, NarrowElementHasAnEmptyHitBox) {
    Element& e = Place(1, Square(0, 0, 7));
    for (int x = -1; x <= 8; ++x)
        for (int y = -8; y <= 1; ++y) EXPECT_FALSE(e.containsPoint({x, y}));
}

// Both points would hit a used element at the default square: the first lies in the body, the
// second exactly on corner 1.
TEST_F(ElemsTest, CheckPointOnAFreeSlotNeverHits) {
    EXPECT_FALSE(elements[3].pickAt({0, 0}, true, false, elements));
    EXPECT_FALSE(elements[3].pickAt({-50, 50}, true, false, elements));
    EXPECT_FALSE(elements[3].selected);
    EXPECT_FALSE(elements[3].corners[1].selected);
}

TEST_F(ElemsTest, CheckPointWithoutSelectIsTheHitBoxAlone) {
    Element& e = Place(1, Square(-20, 20, 40));
    // The point also misses the body, since the hit box starts at -16.
    EXPECT_FALSE(e.pickAt({-20, 20}, false, false, elements)); // a corner, but corners are skipped
    EXPECT_TRUE(e.pickAt({0, 0}, false, false, elements));
    EXPECT_FALSE(e.selected);
    EXPECT_FALSE(e.corners[1].selected);
}

// The second flag asks for selection and the third for toggling: a plain pick on a selected body
// leaves it selected, a toggling one switches it off.
TEST_F(ElemsTest, CheckPointSelectsOrTogglesTheBody) {
    Element& e = Place(1, Square(-20, 20, 40));
    EXPECT_TRUE(e.pickAt({0, 0}, true, false, elements));
    EXPECT_TRUE(e.selected);
    EXPECT_TRUE(e.pickAt({0, 0}, true, false, elements));
    EXPECT_TRUE(e.selected);
    EXPECT_TRUE(e.pickAt({0, 0}, true, true, elements));
    EXPECT_FALSE(e.selected);
}

// The pick at {-21, 19} is one unit off corner 1 and so within its reach. The corner wins over the
// body, which stays unselected. Element b keeps its selected corner but loses the anchor, which is
// why pickAt is handed the whole table.
TEST_F(ElemsTest, CornerHitSelectsTheCornerMakesItTheAnchorAndLeavesTheElement) {
    Element& a = Place(1, Square(-20, 20, 40));
    Element& b = Place(2, Square(30, 20, 40));
    ASSERT_TRUE(b.pickAt({30, 20}, true, false, elements));
    ASSERT_TRUE(a.pickAt({-21, 19}, true, false, elements));
    EXPECT_TRUE(a.corners[1].selected);
    EXPECT_TRUE(a.corners[1].anchor);
    EXPECT_TRUE(b.corners[1].selected);
    EXPECT_FALSE(b.corners[1].anchor);
    EXPECT_FALSE(a.selected);
}

// Corners are tried in number order and the search ends at the first hit.
TEST_F(ElemsTest, OnlyTheLowerNumberedOfTwoCoincidingCornersIsHit) {
    Element& e = Place(1, {{{0, 0}, {0, 0}, {40, -40}, {40, 0}}});
    e.pickAt({0, 0}, true, false, elements);
    EXPECT_TRUE(e.corners[1].selected);
    EXPECT_FALSE(e.corners[2].selected);
}

// A corner that is toggled off while it is the anchor needs a successor. The search goes by place
// in the table: of slot 1 corner 1 and slot 4 corner 2, the latter comes last and takes the mark.
TEST_F(ElemsTest, TogglingOffTheAnchorPassesItToTheLastSelectedCorner) {
    Element& a = Place(1, Square(-60, 20, 40));
    Element& b = Place(4, Square(20, 20, 40));
    a.pickAt({-60, 20}, true, false, elements); // a.1
    b.pickAt({20, -20}, true, true, elements);  // b.2
    a.pickAt({-20, -20}, true, true, elements); // a.3, now the anchor
    ASSERT_TRUE(a.corners[3].anchor);
    a.pickAt({-20, -20}, true, true, elements); // off again: slot 4 corner 2 comes last
    EXPECT_FALSE(a.corners[3].selected);
    EXPECT_FALSE(a.corners[3].anchor);
    EXPECT_TRUE(b.corners[2].anchor);
    EXPECT_FALSE(a.corners[1].anchor);

    b.pickAt({20, -20}, true, true, elements); // b.2 off: a.1 is the only one left
    EXPECT_TRUE(a.corners[1].anchor);
    a.pickAt({-60, 20}, true, true, elements); // the last selected corner off: no anchor
    for (const auto& e : elements)
        for (const auto& c : e.corners) EXPECT_FALSE(c.anchor);
}

TEST_F(ElemsTest, AnchorInAFreeSlotIsNotPassedTo) {
    Element& a = Place(1, Square(-60, 20, 40));
    Element& freeSlot = elements[7];
    // Slot 7 lies after slot 1, so a search that ignored the used flag would end here and hand the
    // anchor to a corner of no element.
    freeSlot.corners[2].selected = true; // stale selection in a free slot
    a.pickAt({-60, 20}, true, false, elements);
    a.pickAt({-60, 20}, true, true, elements);
    EXPECT_FALSE(freeSlot.corners[2].anchor);
}

// init resets only what belongs to the corners: they get new positions and lose selection and
// anchor. The element's own selected flag and its connections stay, so a caller that wants them
// cleared must do that itself.
TEST_F(ElemsTest, InitPlacesCornersAndKeepsSelectionAndLinks) {
    Element& e = elements[5];
    e.selected = true;
    e.connections[2].connected = true;
    e.corners[1].selected = true;
    e.corners[1].anchor = true;
    e.init(true, Square(0, 0, 10));
    EXPECT_TRUE(e.used);
    EXPECT_TRUE(e.selected);
    EXPECT_TRUE(e.connections[2].connected);
    EXPECT_FALSE(e.corners[1].selected);
    EXPECT_FALSE(e.corners[1].anchor);
    EXPECT_EQ(e.corners[3].position(), (Point{10, -10}));
}

// The square left behind reaches 40 from the origin, against 50 at start-up. With spacing 30 the
// base snaps toward zero from 40 to 30 while the position keeps 40. Connection marks outlive the
// release.
TEST_F(ElemsTest, DeleteLeavesASmallerSquareWithTheBaseOnTheGridAndTheLinksMarked) {
    spacing = 30;
    Element& e = Place(2, Square(-20, 20, 40));
    e.selected = true;
    e.corners[2].selected = true;
    e.connections[1].connected = true;
    e.release(grid);
    EXPECT_FALSE(e.used);
    EXPECT_FALSE(e.selected);
    EXPECT_FALSE(e.corners[2].selected);
    const Point expected[] = {{-40, 40}, {-40, -40}, {40, -40}, {40, 40}};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(e.corners[k].position(), expected[k - 1]);
        EXPECT_EQ(e.corners[k].baseX, expected[k - 1].x > 0 ? 30 : -30);
    }
    EXPECT_TRUE(e.connections[1].connected);
}

TEST_F(ElemsTest, CopyDataToCarriesStateButNotIdentityOrAnchorOrPartner) {
    Element& src = Place(3, Square(-20, 20, 40));
    src.selected = true;
    src.corners[2].selected = true;
    src.corners[2].anchor = true;
    src.connections[3].connected = true;
    src.connections[3].otherSide = LeftSide;
    src.connections[3].otherSlot = 9;
    Element& dest = other[17];
    // The partner's slot is not copied, so 17 must survive although the source says 9; the
    // connected flag and the partner's side do travel.
    dest.connections[3].otherSlot = 17;
    src.copyTo(dest);
    EXPECT_TRUE(dest.used);
    EXPECT_TRUE(dest.selected);
    EXPECT_EQ(dest.slot, 17);
    EXPECT_EQ(dest.corners[1].position(), (Point{-20, 20}));
    EXPECT_EQ(dest.corners[1].slot, 17);
    EXPECT_TRUE(dest.corners[2].selected);
    EXPECT_FALSE(dest.corners[2].anchor);
    EXPECT_TRUE(dest.connections[3].connected);
    EXPECT_EQ(dest.connections[3].otherSide, LeftSide);
    EXPECT_EQ(dest.connections[3].otherSlot, 17);
}

// A burst of arrow keys trusts an unmoved edit count to mean an untouched table: every
// non-const way in must count, and reading must not, or a burst would never be trusted.
TEST(ElementTableEditCount, EveryWayToChangeTheTableCountsAndReadingDoesNot) {
    struct Row {
        const char* what;
        void (*use)(ElementTable&);
        // Whether the edit count has to differ after use has run on a fresh table.
        bool counts;
    };
    const Row rows[] = {
        {"an element by number", [](ElementTable& t) { t[3].used = true; }, true},
        {"a walk over the slots",
         [](ElementTable& t) {
             for (auto& e : t)
                 e.selected = true;
         },
         true},
        {"the last slot through end()", [](ElementTable& t) { (t.end() - 1)->used = true; }, true},
        {"the slots as an array", [](ElementTable& t) { t.asArray()[0].used = true; }, true},
        {"an assignment", [](ElementTable& t) { t = ElementTable(); }, true},
        {"a read by number",
         [](ElementTable& t) {
             const ElementTable& c = t;
             // Going through a const reference selects the read-only operator[]; on t itself even
             // a read would use the counting one.
             EXPECT_FALSE(c[3].used);
         },
         false},
        {"a read walk",
         [](ElementTable& t) {
             const ElementTable& c = t;
             int used = 0;
             for (const auto& e : c)
                 used += e.used;
             for (const auto& e : c.asArray())
                 used += e.used;
             EXPECT_EQ(used, 0);
         },
         false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ElementTable table;
        const uint64_t before = table.editCount();
        r.use(table);
        // Only a difference is asked for, not an amount, so a walk may count more than once.
        EXPECT_EQ(table.editCount() != before, r.counts);
    }
}

// Table a has seen nine edits and b five, so taking over b's count would move a's backwards. The
// second assignment comes from a temporary with no edits at all, which covers moving as well as
// copying.
TEST(ElementTableEditCount, AnAssignmentNeverTakesTheCountBack) {
    ElementTable a, b;
    for (int n = 0; n < 5; ++n)
        b[1].used = true;
    for (int n = 0; n < 9; ++n)
        a[1].used = true;
    // A count copied from a table that counted less could meet one taken before.
    const uint64_t was = a.editCount();
    a = b;
    EXPECT_GT(a.editCount(), was);
    const uint64_t again = a.editCount();
    a = ElementTable();
    EXPECT_GT(a.editCount(), again);
}
} // namespace

} // namespace cse
