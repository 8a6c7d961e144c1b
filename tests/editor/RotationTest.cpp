#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "editor/ConnectHelpers.h"
#include "editor/Rotation.h"
#include "model/Rounding.h"
#include "support/StateFixture.h"
#include "editor/HistoryCommands.h"

namespace cse {

namespace {
long double ext(Real48 v) { return static_cast<long double>(v); }

class RotationTest : public StateFixture {
protected:
    // A square of side 20 centred on (cx, cy), corners 1 to 4 counter-clockwise from top left.
    Element& PlaceAt(int n, int cx, int cy) { return Place(n, Square(cx - 10, cy + 10, 20)); }

    void ExpectCorners(const Element& e, CornerPoints expected) {
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(e.corners[k].position(), expected[k - 1]) << "corner " << k;
    }
};

TEST(PolarAngleTest, GivesTheDirectionInEveryQuadrantAndOnTheAxes) {
    const long double pi = kPi;
    const struct {
        float dx, dy;
        long double angle;
    } rows[] = {
        {1, 0, 0},           {0, 0, 0},           {0, 5, pi / 2},           {0, -5, -pi / 2},
        {-3, 0, pi},         {2, 2, pi / 4},      {-2, 2, 3 * pi / 4},      {-2, -2, 5 * pi / 4},
        {2, -2, -pi / 4},    {1e-30f, 1, pi / 2}, {-0.5f, -1e-7f, pi},
    };
    for (const auto& r : rows)
        EXPECT_NEAR(polarAngle(r.dx, r.dy), r.angle, 1e-6) << r.dx << "," << r.dy;
}

TEST(PolarAngleTest, RoundsItsResultToSingle) {
    // The half-turn added for negative dx goes through single precision as well.
    EXPECT_EQ(polarAngle(0, 1), static_cast<float>(kPi / 2));
    EXPECT_EQ(polarAngle(-1, 0), static_cast<float>(kPi));
    EXPECT_NE(static_cast<long double>(polarAngle(-1, 0)), kPi);
}

TEST(RotationConstantsTest, AreTheExtendedValuesNearestToPiAndPiOver180) {
    const long double pi = std::strtold("3.14159265358979323846264338327950288", nullptr);
    const long double degree = std::strtold("0.0174532925199432957692369076848861271", nullptr);
    EXPECT_EQ(kPi, pi);
    EXPECT_EQ(kDegToRad, degree);
}

TEST_F(RotationTest, CenterIsTheQuarterOfTheCornerSumsInSingle) {
    Place(1, {{{0, 0}, {0, -1}, {1, -1}, {2, 1}}});
    EXPECT_EQ(state.elements[1].center(), (PointF{0.75f, -0.25f}));
}

TEST_F(RotationTest, CenterOfCornersFarOutsideTheAreaDoesNotWrap) {
    const int32_t big = 2000000000;
    Place(1, {{{big, -big}, {big, -big}, {big, -big}, {big, -big}}});
    EXPECT_EQ(state.elements[1].center(),
              (PointF{static_cast<float>(big), static_cast<float>(-big)}));
}

TEST_F(RotationTest, PivotIsTheRunningMidpointOfTheSelectedCentres) {
    PlaceAt(2, 10, 0);
    PlaceAt(5, 30, 20);
    PlaceAt(7, 99, 99); // never selected
    PlaceAt(9, -50, 40);
    const struct {
        std::vector<int> selected;
        PointF pivot;
    } rows[] = {
        {{5}, {30, 20}},
        {{2, 5}, {20, 10}},
        // ((C2 + C5) / 2 + C9) / 2, not the mean (-3.33, 20): later slots weigh more.
        {{2, 5, 9}, {-15, 25}},
        {{9, 2, 5}, {-15, 25}}, // slot order counts, not the order of selection
        {{9, 5}, {-10, 30}},
    };
    for (const auto& r : rows) {
        for (auto& e : state.elements) e.selected = false;
        for (int n : r.selected) SelectElement(state, n);
        EXPECT_EQ(selectionPivot(state), r.pivot) << r.selected.size() << " selected";
    }
}

TEST_F(RotationTest, PositiveDegreesTurnClockwiseAboutTheCentre) {
    Element& e = Place(1, Square(20, 40, 20)); // centre (30, 30)
    SelectElement(state, 1);
    rotateSelection(state, 90);
    ExpectCorners(e, {{{40, 40}, {20, 40}, {20, 20}, {40, 20}}});
    rotateSelection(state, -90);
    ExpectCorners(e, Square(20, 40, 20));
}

TEST_F(RotationTest, IntegersAreTheRoundedRealsAndTheRealsKeepTheUnroundedTurn) {
    Element& e = Place(1, Square(-7, 13, 31));
    SelectElement(state, 1);
    rotateSelection(state, 10);
    bool anyFraction = false;
    for (const auto& c : e.corners) {
        EXPECT_EQ(c.x, roundHalfEven(ext(c.realX())));
        EXPECT_EQ(c.y, roundHalfEven(ext(c.realY())));
        anyFraction |= ext(c.realX()) != c.x || ext(c.realY()) != c.y;
    }
    EXPECT_TRUE(anyFraction);
}

// The reals after two turns, worked out independently in 300-bit arithmetic that rounds
// where the turn rounds: to 64 bits between stores, to 40 bits (ties away) at each store of
// dx, dy, R and the angle, to single for the pivot and the polar angle. Leaving out the
// intermediate stores, working in double, or keeping the polar angle in extended precision
// each changes at least half of these values.
TEST_F(RotationTest, TurnRoundsAtEveryStoreOfItsIntermediates) {
    const struct {
        int32_t degrees;
        long double reals[4][2];
        CornerPoints rounded;
    } turns[] = {
        {10,
         {{-0x20957324B7p-35L, 0xF74C0CC1p-28L},
          {-0x974C0DBFDp-32L, -0xF12AE4DD87p-36L},
          {0xA89572E1ADp-35L, -0xA3A6068F71p-35L},
          {0x69D30322D7p-34L, 0x5095734B05p-35L}},
         {{{-4, 15}, {-9, -15}, {21, -20}, {26, 10}}}},
        // The second turn starts from the reals above, about a pivot taken from the integers.
        {-15,
         {{-0x84ABC1513p-32L, 0xB9710FF8A7p-36L},
          {-0x2CB888A679p-35L, -0x4D2AF00CE9p-34L},
          {0x32957800D1p-33L, -0x84B888C15Bp-35L},
          {0xB4B887D881p-35L, 0x7255E0C6A7p-35L}},
         {{{-8, 12}, {-6, -19}, {25, -17}, {23, 14}}}},
    };
    Element& e = Place(1, Square(-7, 13, 31)); // pivot (8.5, -2.5) both times
    SelectElement(state, 1);
    for (const auto& turn : turns) {
        rotateSelection(state, turn.degrees);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(ext(e.corners[k].realX()), turn.reals[k - 1][0]) << turn.degrees << " " << k;
            EXPECT_EQ(ext(e.corners[k].realY()), turn.reals[k - 1][1]) << turn.degrees << " " << k;
        }
        ExpectCorners(e, turn.rounded);
    }
}

TEST_F(RotationTest, ACornerStraightAboveOrBelowThePivotTurnsWithoutJumping) {
    // Centre (0, 0); corner 1 lies straight above it and corner 3 straight below.
    Element& e = Place(1, {{{0, 20}, {-10, -10}, {0, -20}, {10, 10}}});
    SelectElement(state, 1);
    rotateSelection(state, 90);
    EXPECT_EQ(e.corners[1].position(), (Point{20, 0}));
    EXPECT_EQ(e.corners[3].position(), (Point{-20, 0}));
    // Straight above is the quarter turn in single precision, a little more than pi/2, so
    // the turned corner ends a hair above the axis.
    const long double lead = static_cast<float>(kPi / 2) - 90 * kDegToRad;
    EXPECT_NEAR(ext(e.corners[1].realX()), 20.0L, 1e-12L);
    EXPECT_NEAR(ext(e.corners[1].realY()), 20 * lead, 1e-15L);
    EXPECT_GT(lead, 1e-8L);
}

TEST_F(RotationTest, ACornerAtThePivotStaysExactlyWhereItIs) {
    Element& e = Place(1, {{{6, -4}, {-4, 1}, {6, -14}, {16, 1}}}); // centre (6, -4)
    SelectElement(state, 1);
    rotateSelection(state, 15);
    EXPECT_EQ(e.corners[1].position(), (Point{6, -4}));
    EXPECT_EQ(ext(e.corners[1].realX()), 6.0L);
    EXPECT_EQ(ext(e.corners[1].realY()), -4.0L);
    EXPECT_NE(e.corners[2].position(), (Point{-4, 1}));
}

TEST_F(RotationTest, RealsEndingOnAHalfRoundToTheEvenInteger) {
    // The pivot comes from the integers; a corner whose reals sit on the pivot stays there,
    // so its integers come from exact halves.
    const struct {
        CornerPoints corners;
        Point rounded;
    } rows[] = {
        {{{{2, -3}, {3, -4}, {2, -4}, {3, -3}}}, {2, -4}}, // pivot (2.5, -3.5)
        {{{{3, -2}, {4, -3}, {3, -3}, {4, -2}}}, {4, -2}}, // pivot (3.5, -2.5)
    };
    for (const auto& r : rows) {
        Element& e = Place(1, r.corners);
        SelectElement(state, 1);
        const PointF pivot = e.center();
        e.corners[1].setReals(static_cast<long double>(pivot.x),
                              static_cast<long double>(pivot.y));
        rotateSelection(state, 10);
        EXPECT_EQ(ext(e.corners[1].realX()), static_cast<long double>(pivot.x));
        EXPECT_EQ(e.corners[1].position(), r.rounded);
    }
}

TEST_F(RotationTest, NoClampOrSnapHoldsATurnedCornerBack) {
    state.program.settings.snapToGrid = true;
    state.program.settings.gridSpacing = 10;
    Element& e = Place(1, Square(60, 100, 40)); // centre (80, 80)
    SelectElement(state, 1);
    rotateSelection(state, 45);
    // Corner 1 was up and left of the centre; a quarter turn of 45 degrees puts it straight
    // above, 28.28 units away.
    EXPECT_EQ(e.corners[1].position(), (Point{80, 108}));
    EXPECT_EQ(e.corners[1].baseX, 60); // base and drag offset wait for the next rebase
    EXPECT_EQ(e.corners[1].dragX, 0);
}

TEST_F(RotationTest, OnlySelectedElementsTurn) {
    PlaceAt(1, -50, 0);
    Element& still = PlaceAt(2, 50, 0);
    SelectElement(state, 1);
    rotateSelection(state, 15);
    ExpectCorners(still, Square(40, 10, 20));
    EXPECT_NE(state.elements[1].corners[1].position(), (Point{-60, 10}));
}

// Two squares side by side with the right side of slot 1 linked to the left side of slot 2.
class LinkedPairRotationTest : public RotationTest {
protected:
    LinkedPairRotationTest() {
        Place(1, Square(-30, 17, 20));
        Place(2, Square(-10, 17, 20));
        cse::link(state, 1, RightSide, 2, LeftSide);
        SelectElement(state, 1);
        SelectElement(state, 2);
    }
    bool Linked() {
        return state.elements[1].connections[3].connected && state.elements[2].connections[1].connected;
    }
};

TEST_F(LinkedPairRotationTest, KeepsItsLinkThroughFourQuarterTurns) {
    for (int turn = 1; turn <= 4; ++turn) {
        rotateSelection(state, 90);
        EXPECT_TRUE(Linked()) << "after turn " << turn;
    }
    ExpectCorners(state.elements[1], Square(-30, 17, 20));
    ExpectCorners(state.elements[2], Square(-10, 17, 20));
}

TEST_F(LinkedPairRotationTest, KeepsItsLinkThroughThirtySixTenDegreeTurns) {
    for (int turn = 1; turn <= 36; ++turn) {
        rotateSelection(state, -10);
        ASSERT_TRUE(Linked()) << "after turn " << turn;
    }
    ExpectCorners(state.elements[1], Square(-30, 17, 20));
    ExpectCorners(state.elements[2], Square(-10, 17, 20));
}

TEST_F(LinkedPairRotationTest, ALinkToAnElementLeftBehindEnds) {
    state.elements[2].selected = false;
    rotateSelection(state, 10);
    EXPECT_FALSE(state.elements[1].connections[3].connected);
    EXPECT_FALSE(state.elements[2].connections[1].connected);
}

TEST_F(RotationTest, IsOneUndoableActionEvenWithNothingSelected) {
    Element& e = PlaceAt(1, 0, 0);
    PlaceAt(2, 40, 0);
    // A stale link: the sides do not touch, so the re-check at the end drops it.
    cse::link(state, 1, RightSide, 2, LeftSide);
    state.document.modified = false;
    rotateSelection(state, 90);
    EXPECT_TRUE(state.document.modified);
    EXPECT_FALSE(e.connections[3].connected);
    ExpectCorners(e, Square(-10, 10, 20));

    SelectElement(state, 1);
    rotateSelection(state, 90);
    undoStep(state);
    ExpectCorners(e, Square(-10, 10, 20));
}

TEST_F(RotationTest, EachButtonTurnsByItsAngleAndRepaints) {
    const struct {
        void (*click)(DocumentSession&);
        int32_t degrees;
    } rows[] = {{rotateClockwise10, 10},   {rotateClockwise15, 15},   {rotateClockwise90, 90},
                {rotateCounterClockwise10, -10}, {rotateCounterClockwise15, -15}, {rotateCounterClockwise90, -90}};
    for (const auto& r : rows) {
        ProgramSession expectedProgram;
        DocumentSession expected{expectedProgram};
        expected.program.appStarted = true;
        const CornerPoints start = Square(-3, 25, 17);
        for (DocumentSession* s : {&state, &expected}) {
            s->elements[1].init(true, start);
            for (auto& c : s->elements[1].corners) c.setPosition(c.position());
            s->elements[1].selected = true;
        }
        host.drawingChanges = 0;
        r.click(state);
        rotateSelection(expected, r.degrees);
        EXPECT_EQ(host.drawingChanges, 1) << r.degrees;
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(state.elements[1].corners[k].position(),
                      expected.elements[1].corners[k].position())
                << r.degrees << " corner " << k;
        }
    }
}
} // namespace

} // namespace cse
