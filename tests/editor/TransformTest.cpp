/*
 * Checks the typed form of a turn and scale from its text fields to the undo history. Texts become
 * a spec or a refusal message, a plan computed from that spec leaves the drawing alone, and
 * carrying the spec out changes the drawing as one history step. The tests share a fixture drawing
 * whose corners are compared as text, so both the position and the order of corners matter. Tables
 * that reuse the drawing have to clear the selection, and put back the geometry or history they
 * changed, before the next row means anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "editor/GestureScript.h"
#include "editor/HistoryCommands.h"
#include "editor/MovePrecisely.h"
#include "editor/Rotation.h"
#include "editor/Transform.h"

namespace cse {

// Edit > Transform...: the typed texts, the plan the preview shows and what OK does.
namespace {

// The expected numbers rest on this layout: element 1 covers -60..-20 by 0..40, element 2 covers
// -20..20 by 0..40 and is linked to element 1's right side, and element 3 covers 43..63 by
// -57..-37 with no link.
class TypedTransformTest : public TwoLinkedAndOneApartFixture {
protected:
    static TransformSpec Spec(double degrees, double sx, double sy, PivotKind kind,
                              double px = 0, double py = 0) {
        return {.degrees = degrees, .scaleX = sx, .scaleY = sy, .pivot = {kind, px, py}};
    }
    // Lists the corners in stored order, so a square turned onto itself still gives a different
    // text. Only the whole-number x and y appear; real values a corner keeps besides them do not
    // show.
    std::string Corners(int n) const {
        std::string out;
        for (const auto& c : state.elements[n].corners)
            out += (out.empty() ? "" : " ") + std::to_string(c.x) + "," + std::to_string(c.y);
        return out;
    }
    // Connections are indexed by side plus one. This reads element 1's half of the link; element 2
    // holds a half of its own.
    bool Linked12() const { return state.elements[1].connections[RightSide + 1].connected; }
};

TEST_F(TypedTransformTest, TypedTextsAreReadOrRefusedWithAMessage) {
    // Stands alone for a factor that is a number but not above 0, and follows the "is not a
    // number" sentence for one that cannot be read.
    const std::string factors = "The scale factors must be numbers greater than 0.";
    // Spaces around a text are dropped before it is read and before it is quoted, so a lone space
    // is reported as \"\". One leading sign is accepted: "+2" gives 2, but "+-3" is refused.
    const struct {
        TransformTexts texts;
        std::string answer;
    } rows[] = {
        {{"30", "1", "1", "", "", PivotKind::Centre}, "30 1 1 centre"},
        {{" -12.5 ", "+2", "0.25", "", "", PivotKind::Origin}, "-12.5 2 0.25 origin"},
        {{"1e2", "1", "1", "7.5", "-3", PivotKind::TypedPoint}, "100 1 1 point 7.5 -3"},
        // The point's fields are read only for that pivot.
        {{"0", "1", "1", "x", "", PivotKind::Anchor}, "0 1 1 anchor"},
        {{"", "1", "1", "", "", PivotKind::Centre}, "\"\" is not a number. The angle is in degrees."},
        {{"inf", "1", "1", "", "", PivotKind::Centre},
         "\"inf\" is not a number. The angle is in degrees."},
        {{"nan", "1", "1", "", "", PivotKind::Centre},
         "\"nan\" is not a number. The angle is in degrees."},
        {{"12°", "1", "1", "", "", PivotKind::Centre},
         "\"12°\" is not a number. The angle is in degrees."},
        {{"1e999", "1", "1", "", "", PivotKind::Centre},
         "\"1e999\" is not a number. The angle is in degrees."},
        {{"+-3", "1", "1", "", "", PivotKind::Centre},
         "\"+-3\" is not a number. The angle is in degrees."},
        {{"0", "0", "1", "", "", PivotKind::Centre}, factors},
        {{"0", "1", "-2", "", "", PivotKind::Centre}, factors},
        {{"0", "-0", "1", "", "", PivotKind::Centre}, factors},
        {{"0", "two", "1", "", "", PivotKind::Centre}, "\"two\" is not a number. " + factors},
        {{"0", "1", "1", "1,5", "0", PivotKind::TypedPoint},
         "\"1,5\" is not a number. The pivot's X and Y are numbers."},
        {{"0", "1", "1", "1", " ", PivotKind::TypedPoint},
         "\"\" is not a number. The pivot's X and Y are numbers."},
    };
    // Indexed by the numeric value of PivotKind, so the order here has to follow the enum's.
    const char* const pivotNames[] = {"origin", "anchor", "point", "centre"};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.texts.degrees + "|" + r.texts.scaleX + "|" + r.texts.scaleY);
        const auto read = readTransform(r.texts);
        std::string answer;
        if (const auto* message = std::get_if<std::string>(&read)) {
            answer = *message;
        } else {
            const TransformSpec& s = std::get<TransformSpec>(read);
            // Default stream formatting drops needless zeros and exponents, which is why "1e2" is
            // expected back as 100.
            std::ostringstream out;
            out << s.degrees << ' ' << s.scaleX << ' ' << s.scaleY << ' '
                << pivotNames[static_cast<int>(s.pivot.kind)];
            // The coordinates are compared only for a typed point, the one kind for which they
            // have a meaning.
            if (s.pivot.kind == PivotKind::TypedPoint) out << ' ' << s.pivot.x << ' ' << s.pivot.y;
            answer = out.str();
        }
        EXPECT_EQ(answer, r.answer);
    }
}

// Each pivot, angles that land on the grid and angles that round, scaling alone and with a
// turn: the corners of the result, what would break, and the step it would be.
TEST_F(TypedTransformTest, ThePlanTurnsThenScalesAboutEachPivot) {
    // A positive angle takes an offset (x, y) from the pivot to (y, -x) at 90 degrees, so (-60,
    // 40) about the origin lands on (40, 60). With a scale of 2 as well, element 2's corner (-20,
    // 40) turns to (40, 20) and then grows to (80, 40). The slot column picks the element whose
    // corners are compared.
    const struct {
        const char* selection;
        TransformSpec spec;
        int slot;
        std::string corners;
        std::size_t broken;
        const char* step;
    } rows[] = {
        {"E1", Spec(90, 1, 1, PivotKind::Origin), 1, "40,60 0,60 0,20 40,20", 1, "Rotate"},
        {"E1", Spec(-270, 1, 1, PivotKind::Origin), 1, "40,60 0,60 0,20 40,20", 1, "Rotate"},
        {"E1", Spec(-90, 1, 1, PivotKind::Origin), 1, "-40,-60 0,-60 0,-20 -40,-20", 1, "Rotate"},
        {"E1", Spec(180, 1, 1, PivotKind::Origin), 1, "60,-40 60,0 20,0 20,-40", 1, "Rotate"},
        // The box around both, -60..20 by 0..40, has its middle at (-20, 20): the link turns
        // with them.
        {"E1 E2", Spec(90, 1, 1, PivotKind::Centre), 1, "0,60 -40,60 -40,20 0,20", 0, "Rotate"},
        {"E1 E2", Spec(90, 1, 1, PivotKind::Centre), 2, "0,20 -40,20 -40,-20 0,-20", 0, "Rotate"},
        // 45° about the middle of element 3: the corners leave the grid and round.
        {"E3", Spec(45, 1, 1, PivotKind::TypedPoint, 53, -47), 3, "53,-33 39,-47 53,-61 67,-47",
         0, "Rotate"},
        {"E3", Spec(30, 1, 1, PivotKind::Centre), 3, "49,-33 39,-51 57,-61 67,-43", 0, "Rotate"},
        // About the anchor, corner 3 of element 1, which stays where it is.
        {"E1 C1.3*", Spec(0, 2, 0.5, PivotKind::Anchor), 1, "-100,20 -100,0 -20,0 -20,20", 1,
         "Scale"},
        {"E2", Spec(90, 2, 2, PivotKind::Origin), 2, "80,40 0,40 0,-40 80,-40", 1,
         "Rotate And Scale"},
        // Halves round to the even neighbour: 43 * 1.5 = 64.5 and 63 * 1.5 = 94.5.
        {"E3", Spec(0, 1.5, 1, PivotKind::Origin), 3, "64,-37 64,-57 94,-57 94,-37", 0, "Scale"},
        // Corners alone, when no element is selected.
        {"C3.2*", Spec(90, 1, 1, PivotKind::Origin), 3, "43,-37 -57,-43 63,-57 63,-37", 0,
         "Rotate"},
        {"C1.3 C1.4*", Spec(0, 1, 0.5, PivotKind::Anchor), 1, "-60,40 -60,0 -20,20 -20,40", 1,
         "Scale"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.selection) + " " + std::to_string(r.spec.degrees));
        // select adds to what is already selected, so the previous row's selection has to go
        // first.
        clearSelection();
        select(r.selection);
        const TransformPlan plan = planTransform(state.elements, r.spec);
        ASSERT_EQ(plan.refusal, "");
        EXPECT_TRUE(plan.changes);
        EXPECT_EQ(plan.broken.size(), r.broken);
        EXPECT_STREQ(stepName(plan.step), r.step);
        std::string corners;
        // The planned elements are indexed by slot, just like the drawing's own.
        for (const auto& c : plan.after[r.slot].corners)
            corners += (corners.empty() ? "" : " ") + std::to_string(c.x) + "," + std::to_string(c.y);
        EXPECT_EQ(corners, r.corners);
        EXPECT_EQ(Corners(2), "-20,40 -20,0 20,0 20,40") << "the plan changes nothing";
    }
}

TEST_F(TypedTransformTest, TheBrokenLinkIsNamedByBothSidesAndCountedInWords) {
    select("E1");
    const TransformPlan plan = planTransform(state.elements, Spec(10, 1, 1, PivotKind::Centre));
    // One entry stands for the whole link, although both elements store a half of it.
    ASSERT_EQ(plan.broken.size(), 1u);
    EXPECT_EQ(plan.broken[0].slot, 1);
    EXPECT_EQ(plan.broken[0].side, RightSide);
    EXPECT_EQ(plan.broken[0].otherSlot, 2);
    EXPECT_EQ(plan.broken[0].otherSide, LeftSide);
    EXPECT_EQ(linkBreakText(0), "no link will break");
    EXPECT_EQ(linkBreakText(1), "1 link will break");
    EXPECT_EQ(linkBreakText(2), "2 links will break");

    // Two links to element 2, both broken by turning it alone.
    Place(4, Square(20, 40, 40));
    // Element 4's left side lies on element 2's right side, x = 20 from 0 to 40, so element 2 now
    // has a link on either side.
    link(2, RightSide, 4, LeftSide);
    clearSelection();
    select("E2");
    EXPECT_EQ(planTransform(state.elements, Spec(90, 1, 1, PivotKind::Centre)).broken.size(), 2u);
    // Turned with both neighbours, none breaks.
    select("E1 E4");
    EXPECT_EQ(planTransform(state.elements, Spec(33, 1, 1, PivotKind::Origin)).broken.size(), 0u);
}

TEST_F(TypedTransformTest, WhatCannotBeDoneIsRefusedAndChangesNothing) {
    const std::string noAnchor = "There is no anchor corner to transform about: select a corner "
                                 "first, or choose another pivot.";
    // An empty refusal means the plan is possible, not that it changes something: the row with
    // angle 0 and factors 1 is accepted yet moves nothing. In the last row 63 * 1.59 = 100.17
    // rounds to 100, just inside the area.
    const struct {
        const char* selection;
        TransformSpec spec;
        std::string refusal;
    } rows[] = {
        {"", Spec(90, 1, 1, PivotKind::Origin), "Select the corners or elements to transform first."},
        {"E1", Spec(90, 1, 1, PivotKind::Anchor), noAnchor},
        {"E1", Spec(0, 0, 1, PivotKind::Origin), "The scale factors must be numbers greater than 0."},
        {"E1", Spec(0, 1, -1, PivotKind::Origin), "The scale factors must be numbers greater than 0."},
        // The result would leave -100..100: Move Precisely's words.
        {"E1", Spec(0, 3, 1, PivotKind::Origin), areaMessage()},
        {"E3", Spec(0, 1e300, 1e300, PivotKind::Origin), areaMessage()},
        {"E3", Spec(0, 1, 1, PivotKind::TypedPoint, 0, 0), ""},
        // 63 * 1.6 = 100.8 rounds to 101: out, though 100.4 would be in.
        {"E3", Spec(0, 1.6, 1, PivotKind::Origin), areaMessage()},
        {"E3", Spec(0, 1.59, 1, PivotKind::Origin), ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.selection) + " " + r.refusal);
        clearSelection();
        select(r.selection);
        // Elements 1 and 3 are the ones these rows select.
        const std::string before = Corners(1) + Corners(3);
        EXPECT_EQ(planTransform(state.elements, r.spec).refusal, r.refusal);
        const bool did = transformSelection(state, r.spec);
        // Among the rows without a refusal, scaleX alone tells the one that changes the drawing
        // from the one that does not. A new accepted row that only turns, or only scales Y, would
        // need a wider condition.
        EXPECT_EQ(did, r.refusal.empty() && r.spec.scaleX != 1);
        if (!did) {
            EXPECT_EQ(Corners(1) + Corners(3), before);
            EXPECT_FALSE(state.history.canUndo());
        }
        while (state.history.canUndo()) undoStep(state);
    }
    // The rows compare against areaMessage() itself, so the wording is pinned once here.
    EXPECT_EQ(areaMessage(), "X and Y must be whole numbers from -100 to 100.");
}

TEST_F(TypedTransformTest, OkIsOneStepNamedAfterWhatItDidAndEndsTheBrokenLink) {
    select("E1");
    ASSERT_TRUE(transformSelection(state, Spec(90, 1, 1, PivotKind::Origin)));
    EXPECT_EQ(Corners(1), "40,60 0,60 0,20 40,20");
    EXPECT_FALSE(Linked12());
    // The other half of the link must go too, or element 2 would still claim a neighbour.
    EXPECT_FALSE(state.elements[2].connections[LeftSide + 1].connected);
    EXPECT_TRUE(state.document.modified);
    // The turn and the broken link share a single step, so one undo restores both.
    ASSERT_EQ(state.history.undoCount(), 1);
    EXPECT_STREQ(stepName(state.history.undoKind()), "Rotate");
    // Works on the turned square: (40, 60) halves to (20, 30).
    ASSERT_TRUE(transformSelection(state, Spec(0, 0.5, 0.5, PivotKind::Origin)));
    EXPECT_STREQ(stepName(state.history.undoKind()), "Scale");
    EXPECT_EQ(Corners(1), "20,30 0,30 0,10 20,10");
    undoStep(state);
    undoStep(state);
    EXPECT_EQ(Corners(1), "-60,40 -60,0 -20,0 -20,40");
    EXPECT_TRUE(Linked12()) << "the link comes back with the undo";

    // A whole turn moves nothing and records nothing.
    EXPECT_FALSE(transformSelection(state, Spec(720, 1, 1, PivotKind::Centre)));
    EXPECT_EQ(state.history.undoCount(), 0);
}

// Fractions stay in the corners' real-valued copies: eight eighth turns about a fixed pivot
// bring every corner back where it started, and the link inside the turned group holds at
// every step.
TEST_F(TypedTransformTest, EightTurnsOf45DegreesAboutAFixedPivotComeBackExactly) {
    // Without the real values, rounding would add up. About the origin, (43, -27) turns to (11.31,
    // -49.50) and rounds to (11, -49); turning that again gives (-27, -42), where a true quarter
    // turn gives (-27, -43).
    const Pivot pivots[] = {{PivotKind::Origin, 0, 0},
                            {PivotKind::TypedPoint, 7.5, -3.25},
                            {PivotKind::TypedPoint, -13, 21},
                            {PivotKind::Anchor, 0, 0}};
    for (const Pivot& pivot : pivots) {
        // Adding x tells the two typed points apart in a failure message: 2007.5 and 1987.
        SCOPED_TRACE(static_cast<int>(pivot.kind) * 1000 + pivot.x);
        clearSelection();
        // Starts the step count afresh, so the 8 expected below belongs to this pivot alone.
        state.history.reset(state.document.loadCount);
        Place(1, Square(-40, 20, 30));
        Place(2, Square(-10, 20, 30));
        Place(3, Square(23, -7, 20));
        link(1, RightSide, 2, LeftSide);
        // The anchor belongs to a corner of the turned group, yet it lies on the pivot and so
        // stays put through the turns.
        select("E1 E2 E3 A2.3");
        const std::string start = Corners(1) + Corners(2) + Corners(3);
        bool offGrid = false;
        for (int turn = 1; turn <= 8; ++turn) {
            ASSERT_TRUE(transformSelection(state, Spec(45, 1, 1, pivot.kind, pivot.x, pivot.y)))
                << turn;
            EXPECT_TRUE(Linked12()) << turn;
            // One turn with kept fractions is enough; without any, the exact return would prove
            // nothing about them.
            offGrid = offGrid || state.elements[3].corners[1].realsKept;
        }
        EXPECT_TRUE(offGrid) << "the turns in between left the grid";
        EXPECT_EQ(Corners(1) + Corners(2) + Corners(3), start);
        // The last turn is recorded as well, though it ends on the starting corners, because it
        // moved them from where the seventh left them.
        EXPECT_EQ(state.history.undoCount(), 8);
    }
}

// The typed turn goes the way the rotation buttons go and lands where they land.
TEST_F(TypedTransformTest, ATypedTurnLandsWhereTheButtonsTurn) {
    const int angles[] = {10, 15, 90, -10, -15, -90};
    for (const int degrees : angles) {
        SCOPED_TRACE(degrees);
        Place(3, Square(43, -37, 20));
        clearSelection();
        select("E3");
        rotateSelection(state, degrees);
        const std::string byButton = Corners(3);
        // Puts the square back, so that both ways of turning start from the same corners.
        Place(3, Square(43, -37, 20));
        select("E3");
        ASSERT_TRUE(transformSelection(state, Spec(degrees, 1, 1, PivotKind::Centre)));
        EXPECT_EQ(Corners(3), byButton);
        // Rules out that the two agree because neither turned. It holds at 90 degrees too: the
        // square covers the same ground, but its first corner moves from (43, -37) to (63, -37).
        EXPECT_NE(Corners(3), "43,-37 43,-57 63,-57 63,-37");
    }
}

TEST_F(TypedTransformTest, RefusedWhileAButtonIsHeld) {
    select("E3");
    Play(downButton(53, -47));
    Play(Move(60, -47));
    EXPECT_TRUE(state.gesture.buttonDown());
    // Taken in the middle of the drag, so the comparison below is with the half-moved element, not
    // with where it began.
    const std::string before = Corners(3);
    EXPECT_FALSE(transformSelection(state, Spec(90, 1, 1, PivotKind::Origin)));
    EXPECT_EQ(Corners(3), before);
    Play(upButton(60, -47));
    // The refused turn left the drag intact: the release still records it as the latest step.
    EXPECT_STREQ(stepName(state.history.undoKind()), "Move Elements");
}

} // namespace

} // namespace cse
