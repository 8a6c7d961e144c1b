#include <gtest/gtest.h>

#include <chrono>

#include "document/TempDir.h"
#include "editor/FileCommands.h"
#include "editor/GestureScript.h"
#include "editor/HistoryCommands.h"
#include "editor/Nudge.h"
#include "history/DrawingSnapshot.h"

namespace cse {

// The arrow keys: what a step moves and by how much, what they leave alone, and the bursts
// that make one history step.
namespace {
using std::chrono::milliseconds;

class NudgeTest : public GestureFixture {
public:
    using GestureFixture::Run;

protected:
    void SetUp() override {
        Place(1, Square(-60, 40, 40)); // (-60,40) (-60,0) (-20,0) (-20,40)
        Place(2, Square(-20, 40, 40)); // (-20,40) (-20,0) (20,0) (20,40)
        Place(3, Square(43, -37, 20)); // (43,-37) (43,-57) (63,-57) (63,-37), off the grid
        link(1, RightSide, 2, LeftSide);
        state.document.modified = false;
    }
    // Presses come a tenth of a second apart unless a test says otherwise.
    void Press(NudgeDirection d, bool tenSteps = false, milliseconds after = milliseconds(100)) {
        now += after;
        nudgeSelection(state, d, tenSteps, now);
    }
    DrawingSnapshot Drawing() const {
        DrawingSnapshot s;
        s.capture(state.elements);
        return s;
    }
    bool Linked12() const { return state.elements[1].connections[RightSide + 1].connected; }

    NudgeClock::time_point now{};
};

struct StepRow {
    const char* what;
    const char* selection;
    bool snap;
    int32_t spacing;
    NudgeDirection direction;
    bool tenSteps;
    const char* moved;
    Point cornerAfter; // of `corner`
    Point corner;      // slot, corner number
};

TEST_F(NudgeTest, AStepIsWhatADragOfTheSelectionByOneStepDoes) {
    using D = NudgeDirection;
    const StepRow rows[] = {
        {"one unit without the grid", "C3.2*", false, 10, D::Left, false, "3.2", {42, -57}, {3, 2}},
        {"ten units with Shift", "C3.2*", false, 10, D::Up, true, "3.2", {43, -47}, {3, 2}},
        {"one spacing with the grid, snapped along its axis only", "C3.2*", true, 10, D::Right,
         false, "3.2", {50, -57}, {3, 2}},
        {"a negative spacing acts as its magnitude", "C3.2*", true, -5, D::Down, false, "3.2",
         {43, -60}, {3, 2}},
        {"spacing 0 is no grid", "C3.2*", true, 0, D::Down, false, "3.2", {43, -58}, {3, 2}},
        {"ten spacings with Shift", "C1.1*", true, 10, D::Down, true, "1.1", {-60, -60}, {1, 1}},
        {"a corner is held inside the area", "C1.1*", true, 10, D::Up, true, "", {-60, 40}, {1, 1}},
        {"elements move whole", "E3", false, 10, D::Right, false, "3.1 3.2 3.3 3.4", {44, -57}, {3, 2}},
        {"corner 1 of the lowest selected element lands on the grid across the axis", "E3",
         true, 10, D::Up, false, "3.1 3.2 3.3 3.4", {43, -40}, {3, 2}},
        {"elements may leave the area", "E1", true, 10, D::Left, true,
         "1.1 1.2 1.3 1.4", {-160, 0}, {1, 2}},
        {"selected elements win over selected corners", "E2 C3.1*", false, 10, D::Down, false,
         "2.1 2.2 2.3 2.4", {43, -57}, {3, 2}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        for (auto& e : state.elements) {
            e.selected = false;
            for (auto& c : e.corners) c.selected = c.anchor = false;
        }
        select(r.selection);
        state.program.settings.snapToGrid = r.snap;
        state.program.settings.gridSpacing = r.spacing;
        const auto before = positions();
        const std::string selected = Selection();
        Press(r.direction, r.tenSteps, milliseconds(5000));
        EXPECT_EQ(MovedSince(before), r.moved);
        EXPECT_EQ(At(r.corner.x, r.corner.y), r.cornerAfter);
        EXPECT_EQ(state.document.modified, *r.moved != '\0');
        EXPECT_EQ(Selection(), selected);
    }
}

struct EdgeRow {
    const char* what;
    Point corner;
    NudgeDirection direction;
    bool tenSteps;
    Point after;
};

// A press moves a corner along its own axis only, and a corner the edge of the area holds
// back stays where it is: snapping it then would move it back or sideways.
TEST_F(NudgeTest, ACornerMovesOnlyTheWayOfThePressOrStays) {
    using D = NudgeDirection;
    const EdgeRow rows[] = {
        {"at the right edge, off the grid across", {100, -73}, D::Right, false, {100, -73}},
        {"short of the edge, where snapping would take it back", {97, -73}, D::Right, false,
         {97, -73}},
        {"ten steps past the edge", {95, 5}, D::Right, true, {95, 5}},
        {"at the top edge", {-13, 100}, D::Up, false, {-13, 100}},
        {"short of the bottom edge", {-13, -96}, D::Down, false, {-13, -96}},
        {"away from the edge, snapped along the axis", {100, -73}, D::Left, false, {90, -73}},
        {"onto the grid upwards", {-13, -96}, D::Up, false, {-13, -80}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        state.history.reset(state.document.loadCount);
        clearSelection();
        Place(4, {{r.corner, {-90, -90}, {-80, -90}, {-80, -80}}});
        select("C4.1*");
        state.program.settings.snapToGrid = true;
        state.program.settings.gridSpacing = 10;
        Press(r.direction, r.tenSteps, milliseconds(5000));
        EXPECT_EQ(At(4, 1), r.after);
        EXPECT_EQ(canUndo(state), r.after != r.corner);
    }
}

TEST_F(NudgeTest, LinksThatNoLongerMeetAreDropped) {
    select("E1 E2");
    Press(NudgeDirection::Up);
    EXPECT_TRUE(Linked12()) << "moved together";
    select("C2.1* C2.2");
    state.elements[1].selected = state.elements[2].selected = false;
    Press(NudgeDirection::Right, false, milliseconds(5000));
    EXPECT_FALSE(Linked12());
}

// Within a burst, a link between two elements that move together holds at every press, and
// one to an element left behind ends at the press that parts them, on both sides, and stays
// ended when they meet again.
TEST_F(NudgeTest, ABurstEndsTheLinksToWhatStaysAndKeepsThoseWithinWhatMoves) {
    Place(4, Square(20, 40, 40)); // right of slot 2
    link(2, RightSide, 4, LeftSide);
    state.program.settings.snapToGrid = false;
    select("E1 E2");
    Press(NudgeDirection::Left);
    Press(NudgeDirection::Left);
    EXPECT_TRUE(Linked12());
    EXPECT_FALSE(state.elements[2].connections[RightSide + 1].connected);
    EXPECT_FALSE(state.elements[4].connections[LeftSide + 1].connected);
    EXPECT_EQ(state.history.undoCount(), 1);
    // Back where they met: a link once ended stays ended.
    Press(NudgeDirection::Right);
    Press(NudgeDirection::Right);
    EXPECT_FALSE(state.elements[4].connections[LeftSide + 1].connected);
    EXPECT_TRUE(Linked12());
}

TEST_F(NudgeTest, NothingSelectedOrNothingMovedChangesNothing) {
    const DrawingSnapshot before = Drawing();
    Press(NudgeDirection::Left);
    EXPECT_EQ(Drawing(), before);
    EXPECT_FALSE(state.document.modified);
    EXPECT_EQ(host.drawingChanges, 0);
    // At the edge the corner cannot go further: no step, and the file is still as saved.
    select("C1.1*");
    Press(NudgeDirection::Up, true);
    Press(NudgeDirection::Up, true);
    EXPECT_EQ(At(1, 1), (Point{-60, 40}));
    EXPECT_FALSE(state.document.modified);
    EXPECT_FALSE(canUndo(state));
}

TEST_F(NudgeTest, NothingMovesWhileAButtonIsHeld) {
    select("E3");
    Play(downButton(0, -90)); // on nothing
    const auto before = positions();
    Press(NudgeDirection::Left);
    EXPECT_EQ(MovedSince(before), "");
    Play(upButton(0, -90));
}

TEST_F(NudgeTest, PressesLessThanASecondApartAreOneStep) {
    state.program.settings.snapToGrid = false;
    select("E3");
    const DrawingSnapshot start = Drawing();
    Press(NudgeDirection::Right);
    Press(NudgeDirection::Right, false, milliseconds(999));
    Press(NudgeDirection::Up, true, milliseconds(10));
    EXPECT_EQ(At(3, 1), (Point{45, -27}));
    EXPECT_EQ(state.history.undoCount(), 1);
    EXPECT_EQ(undoCaption(state), "Undo Nudge");
    const DrawingSnapshot end = Drawing();

    // A second or more later is a new burst.
    Press(NudgeDirection::Left, false, milliseconds(1000));
    EXPECT_EQ(state.history.undoCount(), 2);
    undoStep(state);
    EXPECT_EQ(Drawing(), end);
    undoStep(state);
    EXPECT_EQ(Drawing(), start);
    EXPECT_FALSE(canUndo(state));
}

struct BetweenRow {
    const char* what;
    void (*between)(NudgeTest&, DocumentSession&);
};

// Anything done between two quick presses ends the burst: undo never takes back more than
// what the last run of arrow keys did.
TEST_F(NudgeTest, AnythingDoneBetweenPressesStartsANewStep) {
    const BetweenRow rows[] = {
        {"undo", [](NudgeTest&, DocumentSession& s) { undoStep(s); }},
        {"undo and redo", [](NudgeTest&, DocumentSession& s) {
             undoStep(s);
             redoStep(s);
         }},
        {"a click that selects something else", [](NudgeTest& t, DocumentSession& s) {
             const Point corner = s.elements[3].corners[4].position();
             t.Run({downButton(corner.x, corner.y), upButton(corner.x, corner.y)});
             ASSERT_TRUE(s.elements[3].corners[4].selected);
         }},
        {"a command that records a step", [](NudgeTest&, DocumentSession& s) {
             StepRecorder r(s, StepKind::Rotate);
             s.elements[3].corners[1].x += 1;
         }},
        // Changes no command makes, which only the drawing itself can show.
        {"a corner moved without a step", [](NudgeTest&, DocumentSession& s) {
             s.elements[3].corners[1].x += 1;
         }},
        {"a selection changed through the slots", [](NudgeTest&, DocumentSession& s) {
             s.elements.asArray()[0].selected = true;
         }},
        {"an anchor set while walking the table", [](NudgeTest&, DocumentSession& s) {
             for (auto& elem : s.elements)
                 if (elem.used) elem.corners[2].anchor = true;
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        state.history.reset(state.document.loadCount);
        select("E3");
        Press(NudgeDirection::Down, false, milliseconds(5000));
        const int steps = state.history.undoCount();
        r.between(*this, state);
        const int afterBetween = state.history.undoCount();
        Press(NudgeDirection::Down);
        EXPECT_EQ(state.history.undoCount(), afterBetween + 1) << "was " << steps;
    }
}

TEST_F(NudgeTest, ABurstThatEndsWhereItBeganLeavesNoStep) {
    state.program.settings.snapToGrid = false;
    select("C3.1*");
    Press(NudgeDirection::Left);
    Press(NudgeDirection::Right);
    EXPECT_FALSE(canUndo(state));
    // The burst goes on: the next press is a step again.
    Press(NudgeDirection::Right);
    EXPECT_EQ(state.history.undoCount(), 1);
    EXPECT_EQ(At(3, 1), (Point{44, -37}));
}

// A burst that came back to where it began has no step left: the press after it, however
// soon, starts a step of its own rather than growing the step before, seconds older.
TEST_F(NudgeTest, ABurstBackAtItsStartEndsThere) {
    state.program.settings.snapToGrid = false;
    select("E3");
    Press(NudgeDirection::Up, false, milliseconds(5000));
    const DrawingSnapshot first = Drawing();
    Press(NudgeDirection::Right, false, milliseconds(3000));
    Press(NudgeDirection::Left);
    ASSERT_EQ(state.history.undoCount(), 1);
    Press(NudgeDirection::Down);
    EXPECT_EQ(state.history.undoCount(), 2);
    undoStep(state);
    EXPECT_EQ(Drawing(), first) << "the older burst's step was grown";
}

// Presses just before and just after a save are two steps, so that Undo and Redo still
// reach the saved drawing, which then has nothing to save.
TEST_F(NudgeTest, ASaveEndsTheBurst) {
    TempDir dir;
    state.document.filePath = dir / "saved.cs";
    select("E3");
    Press(NudgeDirection::Up);
    ASSERT_TRUE(saveDocument(state));
    const DrawingSnapshot saved = Drawing();
    Press(NudgeDirection::Up);
    EXPECT_EQ(state.history.undoCount(), 2);
    undoStep(state);
    EXPECT_EQ(Drawing(), saved);
    EXPECT_FALSE(state.document.modified);
    undoStep(state);
    redoStep(state);
    EXPECT_EQ(Drawing(), saved);
    EXPECT_FALSE(state.document.modified);
}

// A new document is a new history: a press right after it is a step of its own.
TEST_F(NudgeTest, ALoadEndsTheBurst) {
    select("E3");
    Press(NudgeDirection::Down);
    state.document.clear();
    Place(1, Square(-60, 40, 40));
    state.elements[1].selected = true;
    Press(NudgeDirection::Down);
    EXPECT_EQ(state.history.undoCount(), 1);
    undoStep(state);
    EXPECT_EQ(At(1, 1), (Point{-60, 40}));
}
} // namespace

} // namespace cse
