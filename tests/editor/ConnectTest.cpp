#include <gtest/gtest.h>

#include <utility>

#include "editor/Connect.h"
#include "editor/ConnectHelpers.h"
#include "support/StateFixture.h"
#include "editor/HistoryCommands.h"

namespace cse {

namespace {
// Slot 1 and, to its right, slot 3: the right side of 1 (corners 3 to 4) lies on the left
// side of 3 (corners 1 to 2), running the other way.
class ConnectTest : public StateFixture {
protected:
    ConnectTest() {
        Place(1, Square(-40, 20, 20));
        Place(3, Square(-20, 20, 20));
    }
    Connection& Conn(int n, int k) { return state.elements[n].connections[k]; }
    int CountConnected() {
        int count = 0;
        for (const auto& e : state.elements)
            for (const auto& c : e.connections) count += c.connected;
        return count;
    }
};

TEST_F(ConnectTest, LinksOppositeRunningCoincidingSidesBothWays) {
    SelectElement(state, 1);
    SelectElement(state, 3);
    connectElements(state);
    EXPECT_TRUE(Conn(1, 3).connected);
    EXPECT_EQ(Conn(1, 3).otherSlot, 3);
    EXPECT_EQ(Conn(1, 3).otherSide, LeftSide);
    EXPECT_TRUE(Conn(3, 1).connected);
    EXPECT_EQ(Conn(3, 1).otherSlot, 1);
    EXPECT_EQ(Conn(3, 1).otherSide, RightSide);
    EXPECT_EQ(CountConnected(), 2);
    EXPECT_EQ(host.drawingChanges, 1);
}

TEST_F(ConnectTest, LinksNothingUnlessBothElementsAreSelectedAndTheSidesMatchExactly) {
    const struct {
        const char* what;
        CornerPoints neighbour;
        bool selected;
        bool used;
    } rows[] = {
        {"same direction", {{{-20, 0}, {-20, 20}, {0, 20}, {0, 0}}}, true, true},
        {"one unit off in X", Square(-19, 20, 20), true, true},
        {"one unit off in Y", Square(-20, 21, 20), true, true},
        {"neighbour not selected", Square(-20, 20, 20), false, true},
        {"neighbour not in use", Square(-20, 20, 20), true, false},
    };
    for (const auto& r : rows) {
        Place(3, r.neighbour);
        state.elements[3].selected = r.selected;
        state.elements[3].used = r.used;
        SelectElement(state, 1);
        connectElements(state);
        EXPECT_EQ(CountConnected(), 0) << r.what;
    }
}

// Slots 2 and 3 lie stacked on each other, both against the right side of slot 1.
TEST_F(ConnectTest, WhenASideMeetsSeveralSelectedSidesTheLastMatchStandsOnBothSides) {
    Place(2, Square(-20, 20, 20));
    for (int n : {1, 2, 3}) SelectElement(state, n);
    connectElements(state);
    EXPECT_TRUE(Conn(1, 3).connected);
    EXPECT_EQ(Conn(1, 3).otherSlot, 3);
    EXPECT_TRUE(Conn(3, 1).connected);
    EXPECT_EQ(Conn(3, 1).otherSlot, 1);
    // The side that slot 1 was linked to before is let go, not left pointing at slot 1.
    EXPECT_FALSE(Conn(2, 1).connected);
    EXPECT_EQ(CountConnected(), 2);
}

TEST_F(ConnectTest, ALinkThatIsOverwrittenEndsAtItsOldPartnerToo) {
    Place(4, Square(-20, 20, 20)); // stacked on slot 3, not selected
    cse::link(state, 1, RightSide, 4, LeftSide);
    SelectElement(state, 1);
    SelectElement(state, 3);
    connectElements(state);
    EXPECT_EQ(Conn(1, 3).otherSlot, 3);
    EXPECT_TRUE(Conn(3, 1).connected);
    EXPECT_FALSE(Conn(4, 1).connected);
    EXPECT_EQ(Conn(4, 1).otherSlot, 1);
}

TEST_F(ConnectTest, ReChecksAllLinksFirstAndMarksModifiedInOneUndoableStep) {
    Place(5, Square(50, 50, 10));
    Place(6, Square(70, 50, 10));
    cse::link(state, 5, RightSide, 6, LeftSide); // their sides do not touch
    state.document.modified = false;
    connectElements(state);
    EXPECT_FALSE(Conn(5, 3).connected);
    EXPECT_FALSE(Conn(6, 1).connected);
    EXPECT_TRUE(state.document.modified);
    undoStep(state); // the re-check is part of the step
    EXPECT_TRUE(Conn(5, 3).connected);
    EXPECT_TRUE(Conn(6, 1).connected);
}

class DisconnectTest : public ConnectTest {
protected:
    DisconnectTest() {
        Place(5, Square(50, 50, 10));
        Place(6, Square(60, 50, 10));
        cse::link(state, 1, RightSide, 3, LeftSide);
        cse::link(state, 5, RightSide, 6, LeftSide);
    }
};

TEST_F(DisconnectTest, EndsLinksBetweenSelectedElementsAndKeepsTheirPartners) {
    SelectElement(state, 1);
    SelectElement(state, 3);
    state.document.modified = false;
    disconnectElements(state);
    EXPECT_FALSE(Conn(1, 3).connected);
    EXPECT_FALSE(Conn(3, 1).connected);
    EXPECT_EQ(Conn(1, 3).otherSlot, 3);
    EXPECT_EQ(Conn(1, 3).otherSide, LeftSide);
    EXPECT_EQ(Conn(3, 1).otherSlot, 1);
    EXPECT_EQ(Conn(3, 1).otherSide, RightSide);
    EXPECT_TRUE(Conn(5, 3).connected); // neither end selected
    EXPECT_TRUE(state.document.modified);
    EXPECT_EQ(host.drawingChanges, 1);

    undoStep(state); // the step holds the links
    EXPECT_TRUE(Conn(1, 3).connected);
    EXPECT_TRUE(Conn(3, 1).connected);
}

TEST_F(DisconnectTest, EndingStackedSidesLeavesNoLinkRecordedOnOneSideOnly) {
    // Slot 2 is stacked on slot 1 and slot 4 on slot 3; the links run 1-3 and 2-4.
    Place(2, Square(-40, 20, 20));
    Place(4, Square(-20, 20, 20));
    cse::link(state, 2, RightSide, 4, LeftSide);
    SelectElement(state, 1);
    SelectElement(state, 4);
    disconnectElements(state);
    // The sides of 1 and 4 coincide, so both end; their partners 3 and 2 go with them.
    for (auto [n, k] : {std::pair{1, 3}, {2, 3}, {3, 1}, {4, 1}})
        EXPECT_FALSE(Conn(n, k).connected) << n << "." << k;
    EXPECT_TRUE(Conn(5, 3).connected);
}

TEST_F(DisconnectTest, LeavesALinkWithOnlyOneEndSelected) {
    SelectElement(state, 1);
    SelectElement(state, 6);
    disconnectElements(state);
    EXPECT_EQ(CountConnected(), 4);
}
} // namespace

} // namespace cse
