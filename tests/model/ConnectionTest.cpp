#include <gtest/gtest.h>

#include "model/ModelFixture.h"

namespace cse {

namespace {
// Two 40-unit squares side by side: the right side of slot 1 (corners 3 to 4) lies on the
// left side of slot 2 (corners 1 to 2), running the other way.
class ConnectionTest : public ModelFixture {
protected:
    void SetUp() override {
        Place(1, Square(-40, 20, 40));
        Place(2, Square(0, 20, 40));
    }
    Connection& Right1() { return elements[1].connections[3]; }
    Connection& Left2() { return elements[2].connections[1]; }
};

TEST_F(ConnectionTest, CoincidingOppositeSidesAreCloseOnlyWithForceOrALink) {
    EXPECT_FALSE(Right1().isClose(elements, 2, LeftSide, false));
    EXPECT_TRUE(Right1().isClose(elements, 2, LeftSide, true));
    EXPECT_TRUE(Left2().isClose(elements, 1, RightSide, true));
    Right1().connected = true;
    EXPECT_TRUE(Right1().isClose(elements, 2, LeftSide, false));
}

TEST_F(ConnectionTest, OtherSidesAndShiftedElementsAreNotClose) {
    EXPECT_FALSE(Right1().isClose(elements, 2, RightSide, true));
    EXPECT_FALSE(Right1().isClose(elements, 2, TopSide, true));
    for (auto& c : elements[2].corners) c.x += 1;
    EXPECT_FALSE(Right1().isClose(elements, 2, LeftSide, true));
}

TEST_F(ConnectionTest, SidesRunningTheSameWayAreNeverClose) {
    // Slot 2 mirrored: its left side now runs from (0,-20) to (0,20), like slot 1's right side.
    Element& e = elements[2];
    e.init(true, {{{0, -20}, {0, 20}, {40, 20}, {40, -20}}});
    EXPECT_FALSE(Right1().isClose(elements, 2, LeftSide, true));
}

TEST_F(ConnectionTest, UnusedElementsAreNeverCloseEvenWithForce) {
    elements[2].used = false;
    EXPECT_FALSE(Right1().isClose(elements, 2, LeftSide, true));
    elements[2].used = true;
    elements[1].used = false;
    EXPECT_FALSE(Right1().isClose(elements, 2, LeftSide, true));
}

TEST_F(ConnectionTest, APartnerNumberOutsideTheTableIsNeverClose) {
    EXPECT_FALSE(Right1().isClose(elements, 0, LeftSide, true));
    EXPECT_FALSE(Right1().isClose(elements, 51, LeftSide, true));
    EXPECT_FALSE(Right1().isClose(elements, 2, Side(7), true));
}

TEST_F(ConnectionTest, UpdateCanEndALinkButNeverMakeOne) {
    Right1().otherSlot = 2;
    Right1().otherSide = LeftSide;
    Right1().update(elements);
    EXPECT_FALSE(Right1().connected);
}

TEST_F(ConnectionTest, UpdateConnectionsKeepsSoundLinksAndEndsMovedOnesOnBothSides) {
    link(1, RightSide, 2, LeftSide);
    updateConnections(elements);
    EXPECT_TRUE(Right1().connected);
    EXPECT_TRUE(Left2().connected);

    for (auto& c : elements[1].corners) c.y += 1;
    updateConnections(elements);
    EXPECT_FALSE(Right1().connected);
    EXPECT_FALSE(Left2().connected);
    // The partner is remembered even though the link has ended.
    EXPECT_EQ(Right1().otherSlot, 2);
    EXPECT_EQ(Right1().otherSide, LeftSide);
}

TEST_F(ConnectionTest, UpdateConnectionsEndsTheLinksOfADeletedElement) {
    link(1, RightSide, 2, LeftSide);
    elements[2].release(grid);
    EXPECT_TRUE(Right1().connected);
    updateConnections(elements);
    EXPECT_FALSE(Right1().connected);
    EXPECT_FALSE(Left2().connected);
}

TEST_F(ConnectionTest, CopyCarriesFlagsAndPartnerSideButNotPartnerSlot) {
    link(1, RightSide, 2, LeftSide);
    Connection& dest = other[1].connections[3];
    const int32_t before = dest.otherSlot;
    Right1().copyTo(dest);
    EXPECT_TRUE(dest.connected);
    EXPECT_EQ(dest.otherSide, LeftSide);
    EXPECT_EQ(dest.side, RightSide);
    EXPECT_EQ(dest.otherSlot, before);
}
} // namespace

namespace {
// A row of five 20-unit squares, each linked to the next; some are shifted together and the
// links are checked only across the two groups, which must end exactly the links a check of
// every link ends.
class ConnectionsAcrossTest : public ModelFixture {
protected:
    void SetUp() override {
        for (int n = 1; n <= 5; ++n) Place(n, Square(-60 + 20 * (n - 1), 20, 20));
        for (int n = 1; n < 5; ++n) link(n, RightSide, n + 1, LeftSide);
        updateConnections(elements);
    }
    std::string Links() const {
        std::string out;
        for (int n = 1; n < 5; ++n)
            out += elements[n].connections[RightSide + 1].connected &&
                           elements[n + 1].connections[LeftSide + 1].connected
                       ? '-'
                       : ' ';
        return out;
    }
    static std::array<bool, kMaxElements> Marks(const char* ones) {
        std::array<bool, kMaxElements> marked{};
        for (std::size_t n = 0; n < 5; ++n)
            marked[n] = ones[n] == '1';
        return marked;
    }
    // Runs `partial` on the drawing and the full check on a copy; both must end the same
    // links, and `links` says which of the four still meet.
    void ExpectAsFullCheck(void (*partial)(ElementTable&, const std::array<bool, kMaxElements>&),
                           const char* marks, const char* links) {
        ElementTable full = elements;
        updateConnections(full);
        partial(elements, Marks(marks));
        EXPECT_EQ(Links(), links);
        for (int n = 1; n <= 5; ++n)
            for (int k = 1; k <= 4; ++k)
                EXPECT_EQ(elements[n].connections[k].connected,
                          full[n].connections[k].connected)
                    << "slot " << n << " side " << k;
    }
};

TEST_F(ConnectionsAcrossTest, EndsTheLinksAFullCheckEnds) {
    struct Row {
        const char* shifted; // '1' for a slot that moves
        Point by;
        const char* links;   // the four links after, '-' for one that still meets
    };
    const Row rows[] = {
        {"11000", {0, 5}, "- --"},
        {"01100", {3, 0}, " - -"},
        {"10101", {0, -1}, "    "},
        {"11111", {7, 7}, "----"},
        {"00000", {0, 0}, "----"},
        {"00100", {0, 0}, "----"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.shifted);
        SetUp();
        for (int n = 1; n <= 5; ++n) {
            if (r.shifted[n - 1] != '1') continue;
            for (auto& c : elements[n].corners)
                c.setPosition({c.x + r.by.x, c.y + r.by.y});
        }
        ExpectAsFullCheck(updateConnectionsAcross, r.shifted, r.links);
    }
}

// Corners of the touched slots move each their own way; only links with a side on one of
// them are checked, and they end exactly as a full check ends them.
TEST_F(ConnectionsAcrossTest, TouchingEndsTheLinksAFullCheckEnds) {
    struct Row {
        const char* touched; // '1' for a slot whose corners may have moved
        int slot, corner;    // the corner that moves, 0 for none
        Point by;
        const char* links;
    };
    const Row rows[] = {
        {"01000", 2, 4, {0, 1}, "- --"},  // slot 2's right side leaves slot 3
        {"00100", 3, 1, {1, 0}, "- --"},  // slot 3's left side leaves slot 2
        {"01100", 2, 1, {0, 0}, "----"},  // touched but nothing moved
        {"01100", 3, 2, {1, 0}, "- --"},  // a link between two touched slots ends too
        {"11111", 5, 3, {-2, 0}, "----"}, // a corner on no linked side
        {"00001", 5, 1, {0, 3}, "--- "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.touched);
        SetUp();
        if (r.corner != 0) {
            Corner& c = elements[r.slot].corners[r.corner];
            c.setPosition({c.x + r.by.x, c.y + r.by.y});
        }
        ExpectAsFullCheck(updateConnectionsTouching, r.touched, r.links);
    }
}
} // namespace

} // namespace cse
