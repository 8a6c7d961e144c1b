// Corners that lie on each other: Alt+click and the keyboard route stepping through them,
// an Alt drag of the one a step reached, Keep Links While Dragging taking linked corners
// along in drags, arrow keys and Move Precisely, and the pile of coinciding corners the
// window counts.
#include <gtest/gtest.h>

#include "document/TempDir.h"
#include "editor/CornerStack.h"
#include "editor/GestureScript.h"
#include "editor/HistoryCommands.h"
#include "editor/LinkedCorners.h"
#include "editor/Measurements.h"
#include "editor/MovePrecisely.h"
#include "editor/Nudge.h"

namespace cse {

namespace {

inline constexpr Mods kAlt{.ctrl = false, .shift = false, .suspendSnapping = false, .alt = true};
inline constexpr Mods kCtrlAlt{.ctrl = true, .shift = false, .suspendSnapping = false, .alt = true};

// Two squares side by side, the right side of 1 linked to the left side of 2: corner 1.4
// lies under 2.1 at (0, 20), and 1.3 under 2.2 at (0, -20). Element 3 is apart.
class StackedCornersTest : public GestureFixture {
  protected:
    void SetUp() override {
        state.program.settings.snapToGrid = false;
        Place(1, Square(-40, 20, 40)); // (-40,20) (-40,-20) (0,-20) (0,20)
        Place(2, Square(0, 20, 40));   // (0,20) (0,-20) (40,-20) (40,20)
        Place(3, Square(-80, 90, 20)); // apart
        link(1, RightSide, 2, LeftSide);
    }
    void Click(Point at, Mods m = kNone) { Run({downButton(at.x, at.y, m), upButton(at.x, at.y, m)}); }
    void Drag(Point from, Point to, Mods m = kNone) {
        Run({downButton(from.x, from.y, m), Move(to.x, to.y, m), upButton(to.x, to.y, m)});
    }
    bool Linked(int i, int side) const { return state.elements[i].connections[side + 1].connected; }
    std::string Saved() {
        const std::string file = dir / "saved.cs";
        EXPECT_TRUE(state.document.saveAs(file));
        return TempDir::get(file);
    }
    TempDir dir;
};

struct StepRow {
    Point at;
    Mods mods;
    const char* selection;
    const char* measurement;
};

TEST_F(StackedCornersTest, AltClicksStepDownThroughTheStackAndWrap) {
    // A third corner within reach but not on the spot belongs to the stack too.
    Place(4, Square(2, 60, 38)); // (2,60) (2,22) (40,22) (40,60): 4.2 is 2 units off
    const StepRow rows[] = {
        {{0, 20}, kAlt, "C4.2*", "element 4, corner 2 \u2014 1 of 3 here"},
        {{0, 20}, kAlt, "C2.1*", "element 2, corner 1 \u2014 2 of 3 here"},
        // Anywhere within reach of the same corners is the same place.
        {{1, 19}, kAlt, "C1.4*", "element 1, corner 4 \u2014 3 of 3 here"},
        {{0, 20}, kAlt, "C4.2*", "element 4, corner 2 \u2014 1 of 3 here"},
        // Ctrl adds nothing to a step: it selects exactly one corner.
        {{0, 20}, kCtrlAlt, "C2.1*", "element 2, corner 1 \u2014 2 of 3 here"},
        // A plain click selects every corner there, as always; the next step starts on top.
        {{0, 20}, kNone, "C1.4 C2.1 C4.2*", "3 corners"},
        {{0, 20}, kAlt, "C4.2*", "element 4, corner 2 \u2014 1 of 3 here"},
        // Another stack starts on its top corner.
        {{0, -20}, kAlt, "C2.2*", "element 2, corner 2 \u2014 1 of 2 here"},
        {{0, 20}, kAlt, "C4.2*", "element 4, corner 2 \u2014 1 of 3 here"},
        // A lone corner is a stack of one; no corner at all is a plain click.
        {{-80, 90}, kAlt, "C3.1*", "element 3, corner 1 \u2014 1 of 1 here"},
        {{-20, 0}, kAlt, "E1 A3.1", "element 1"},
        {{-60, 60}, kAlt, "A3.1", ""},
    };
    for (const StepRow& r : rows) {
        SCOPED_TRACE(std::to_string(r.at.x) + "," + std::to_string(r.at.y) + " " + r.selection);
        Click(r.at, r.mods);
        EXPECT_EQ(Selection(), r.selection);
        EXPECT_EQ(measurementText(state), r.measurement);
    }
}

TEST_F(StackedCornersTest, AStepStartsAfreshOnceTheSelectionOrTheStackChanged) {
    Click({0, 20}, kAlt);
    Click({0, 20}, kAlt);
    ASSERT_EQ(Selection(), "C1.4*");
    // Another corner added by Ctrl: the stepped one is no longer the whole selection.
    Click({-40, -20}, kCtrl);
    EXPECT_EQ(measurementText(state), "2 corners");
    Click({0, 20}, kAlt);
    EXPECT_EQ(Selection(), "C2.1*") << "from the top again";

    Click({0, 20}, kAlt);
    ASSERT_EQ(Selection(), "C1.4*");
    // The stack changes under the step: element 2 goes, so 1.4 is alone there.
    state.elements[2].used = false;
    EXPECT_EQ(measurementText(state), "at 0, 20");
    Click({0, 20}, kAlt);
    EXPECT_EQ(Selection(), "C1.4*");
    EXPECT_EQ(measurementText(state), "element 1, corner 4 \u2014 1 of 1 here");
}

TEST_F(StackedCornersTest, TheKeyboardRouteStepsAsAltClicksDoAndRecordsNothing) {
    state.document.modified = false;
    stepThroughCornersAt(state, {0, 20});
    EXPECT_EQ(Selection(), "C2.1*");
    Click({0, 20}, kAlt); // shares the step with the clicks
    EXPECT_EQ(Selection(), "C1.4*");
    stepThroughCornersAt(state, {1, 21});
    EXPECT_EQ(Selection(), "C2.1*");
    EXPECT_EQ(measurementText(state), "element 2, corner 1 \u2014 1 of 2 here");
    const int notices = host.drawingChanges;
    stepThroughCornersAt(state, {-60, 60});
    EXPECT_EQ(Selection(), "C2.1*") << "nothing within reach changes nothing";
    EXPECT_EQ(host.drawingChanges, notices);
    // Refused while a button is held: the drag owns the selection.
    Play(downButton(-20, 0));
    stepThroughCornersAt(state, {0, 20});
    EXPECT_EQ(Selection(), "C2.1*");
    Play(upButton(-20, 0));
    stepThroughCornersAt(state, {0, 20});
    EXPECT_EQ(Selection(), "C2.1*") << "after a click on element 1, the top again";
    EXPECT_FALSE(canUndo(state)) << "selecting is no step";
}

// Where the desktop takes Alt+click, the key reaches the corner underneath and the arrow
// keys move it alone.
TEST_F(StackedCornersTest, TheCornerAKeyReachedMovesAloneByTheArrowKeys) {
    stepThroughCornersAt(state, {0, 20});
    stepThroughCornersAt(state, {0, 20});
    ASSERT_EQ(Selection(), "C1.4*");
    const auto before = positions();
    nudgeSelection(state, NudgeDirection::Left, false, NudgeClock::time_point{});
    EXPECT_EQ(MovedSince(before), "1.4");
    EXPECT_EQ(At(1, 4), (Point{-1, 20}));
}

// The corner underneath, reached by a step, dragged alone with Alt, and the drawing saved:
// only that corner moved, the link between 1 and 2 is gone from the file.
TEST_F(StackedCornersTest, AnAltDragTakesTheSteppedCornerNotTheTopOne) {
    for (bool keepLinks : {false, true}) {
        SCOPED_TRACE(keepLinks ? "Keep Links While Dragging on" : "off");
        SetUp();
        clearSelection();
        state.program.keepLinksWhileDragging = keepLinks;
        Click({0, 20}, kAlt);
        Click({0, 20}, kAlt);
        ASSERT_EQ(Selection(), "C1.4*");
        const auto before = positions();
        Drag({0, 20}, {-10, 30}, kAlt);
        EXPECT_EQ(MovedSince(before), "1.4");
        EXPECT_EQ(At(1, 4), (Point{-10, 30}));
        EXPECT_EQ(At(2, 1), (Point{0, 20}));
        EXPECT_FALSE(Linked(1, RightSide));
        EXPECT_FALSE(Linked(2, LeftSide));
        EXPECT_EQ(Saved(),
                  "\r\n3 0\r\n"
                  "(-0.40 0.20) (-0.40 -0.20) (0.00 -0.20) (-0.10 0.30) \r\n"
                  "(0.00 0.20) (0.00 -0.20) (0.40 -0.20) (0.40 0.20) \r\n"
                  "(-0.80 0.90) (-0.80 0.70) (-0.60 0.70) (-0.60 0.90) \r\n");
    }
    // Nothing stepped to: an Alt drag on the stack takes the top corner, as a press does.
    SetUp();
    clearSelection();
    const auto before = positions();
    Drag({0, 20}, {10, 30}, kAlt);
    EXPECT_EQ(MovedSince(before), "2.1");
}

TEST_F(StackedCornersTest, WithoutAltAPressOnTheStackStillDragsTheTopCorner) {
    Click({0, 20}, kAlt);
    Click({0, 20}, kAlt);
    ASSERT_EQ(Selection(), "C1.4*");
    const auto before = positions();
    Drag({0, 20}, {10, 30});
    EXPECT_EQ(MovedSince(before), "2.1");
    EXPECT_EQ(Selection(), "C2.1*");
    EXPECT_FALSE(Linked(1, RightSide));
}

struct KeepRow {
    const char* what;
    const char* selected; // before the drag
    Point from;
    bool keepLinks;
    const char* moved;
    bool linkHolds;
};

TEST_F(StackedCornersTest, KeepLinksWhileDraggingTakesTheLinkedCornersAlong) {
    const KeepRow rows[] = {
        {"off: the top corner alone, the link drops", "", {0, 20}, false, "2.1", false},
        {"on: the corner under it too", "", {0, 20}, true, "1.4 2.1", true},
        {"on: a plain press takes the top one, with the one under it", "C1.4*", {0, 20}, true,
         "1.4 2.1", true},
        {"on: an element drag pulls its neighbour's corners", "", {20, 0}, true,
         "1.3 1.4 2.1 2.2 2.3 2.4", true},
        {"off: an element drag leaves the neighbour", "", {20, 0}, false, "2.1 2.2 2.3 2.4", false},
        {"on: a corner with no link on it moves alone", "", {-40, 20}, true, "1.1", true},
    };
    for (const KeepRow& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        clearSelection();
        select(r.selected);
        state.program.keepLinksWhileDragging = r.keepLinks;
        const auto before = positions();
        Drag(r.from, {r.from.x + 10, r.from.y + 10});
        EXPECT_EQ(MovedSince(before), r.moved);
        EXPECT_EQ(Linked(1, RightSide), r.linkHolds);
        EXPECT_EQ(Linked(2, LeftSide), r.linkHolds);
    }
}

TEST_F(StackedCornersTest, TheTopCornerDraggedWithLinksKeptIsSavedWithItsLink) {
    state.program.keepLinksWhileDragging = true;
    Drag({0, 20}, {10, 30});
    EXPECT_EQ(At(2, 1), (Point{10, 30}));
    EXPECT_EQ(At(1, 4), (Point{10, 30}));
    EXPECT_EQ(Saved(),
              "\r\n3 1\r\n"
              "(-0.40 0.20) (-0.40 -0.20) (0.00 -0.20) (0.10 0.30) \r\n"
              "(0.10 0.30) (0.00 -0.20) (0.40 -0.20) (0.40 0.20) \r\n"
              "(-0.80 0.90) (-0.80 0.70) (-0.60 0.70) (-0.60 0.90) \r\n"
              "1 right 2 left\r\n");
    undoStep(state);
    EXPECT_EQ(At(2, 1), (Point{0, 20}));
    EXPECT_EQ(At(1, 4), (Point{0, 20}));
}

// Four squares around (0, 0): the corner of 1 reaches 3 only through 2 and 4, and a fifth
// element's corner lies there with no link; a link the corner no longer meets takes nothing.
TEST_F(StackedCornersTest, LinkedCornersAreFollowedFromElementToElement) {
    Place(1, Square(-20, 20, 20)); // 1.3 at (0,0)
    Place(2, Square(0, 20, 20));   // 2.2 at (0,0)
    Place(3, Square(-20, 0, 20));  // 3.4 at (0,0)
    Place(4, Square(0, 0, 20));    // 4.1 at (0,0)
    Place(5, {{{0, 0}, {-5, -30}, {30, -30}, {30, -5}}}); // 5.1 at (0,0), unlinked
    Place(6, Square(60, 20, 20));
    link(1, RightSide, 2, LeftSide);
    link(2, BottomSide, 4, TopSide);
    link(4, LeftSide, 3, RightSide);
    // Marked but stale: element 6's left side no longer meets element 2's right side.
    link(2, RightSide, 6, LeftSide);
    state.elements[1].corners[3].selected = true;
    MovingSet moving = movingSet(state.elements, MoveKind::Selection);
    takeLinkedCornersAlong(moving, state.elements);
    EXPECT_EQ(moving.count(), 4);
    EXPECT_EQ(moving.takenAlong(), 3);
    for (CornerRef c : {CornerRef{1, 3}, CornerRef{2, 2}, CornerRef{4, 1}, CornerRef{3, 4}})
        EXPECT_TRUE(moving.moves(c.slot, c.corner)) << c.slot << "." << c.corner;
    EXPECT_FALSE(moving.moves(5, 1)) << "no link holds it";

    // From 2.4 at (20, 20): its right side's link to 6 is stale, so 6 stays.
    clearSelection();
    state.elements[2].corners[4].selected = true;
    moving = movingSet(state.elements, MoveKind::Selection);
    takeLinkedCornersAlong(moving, state.elements);
    EXPECT_EQ(moving.count(), 1);
}

TEST_F(StackedCornersTest, ArrowKeysAndMovePreciselyKeepLinksToo) {
    for (bool keepLinks : {false, true}) {
        SCOPED_TRACE(keepLinks ? "on" : "off");
        SetUp();
        clearSelection();
        state.program.keepLinksWhileDragging = keepLinks;
        select("C2.1*");
        nudgeSelection(state, NudgeDirection::Right, false, NudgeClock::time_point{});
        EXPECT_EQ(At(2, 1), (Point{1, 20}));
        EXPECT_EQ(At(1, 4), (keepLinks ? Point{1, 20} : Point{0, 20}));
        EXPECT_EQ(Linked(1, RightSide), keepLinks);

        // One corner selected: Move Precisely still puts it at the typed place, and the linked
        // one with it.
        ASSERT_EQ(preciseMoveFor(state).kind, PreciseMoveKind::CornerTo);
        movePrecisely(state, {5, 25});
        EXPECT_EQ(At(2, 1), (Point{5, 25}));
        EXPECT_EQ(At(1, 4), (keepLinks ? Point{5, 25} : Point{0, 20}));
        EXPECT_EQ(Linked(2, LeftSide), keepLinks);
    }
}

TEST_F(StackedCornersTest, ADragOfOneCornerWithItsLinkedOneStillShowsItsSides) {
    state.program.keepLinksWhileDragging = true;
    Run({downButton(0, 20), Move(10, 20)});
    EXPECT_EQ(measurementText(state), "\u0394 10, 0 | 41.2, 30.0");
    Play(upButton(10, 20));
}

struct PileRow {
    Point at;
    std::optional<CornerPile> pile;
};

TEST_F(StackedCornersTest, APileIsWhereTwoOrMoreCornersLieExactly) {
    Place(4, Square(2, 60, 38)); // 4.2 at (2, 22): near (0, 20) but not on it
    Place(5, Square(-100, 100, 10));
    Place(6, Square(-100, 100, 10)); // 5 and 6 lie on each other: four piles of two
    state.elements[7].init(false, Square(-40, -20, 10)); // a free slot on 1.2 counts nothing
    const PileRow rows[] = {
        {{0, 20}, CornerPile{{0, 20}, 2}},
        {{2, 22}, CornerPile{{0, 20}, 2}}, // 4.2 alone is no pile
        {{0, -20}, CornerPile{{0, -20}, 2}},
        {{-40, -20}, std::nullopt},
        {{-20, 0}, std::nullopt},
        {{-99, 91}, CornerPile{{-100, 90}, 2}}, // the nearer of two piles in reach
        {{5, 20}, std::nullopt},                // just beyond reach
    };
    for (const PileRow& r : rows) {
        SCOPED_TRACE(std::to_string(r.at.x) + "," + std::to_string(r.at.y));
        const auto pile = cornerPileAt(state.elements, r.at);
        ASSERT_EQ(pile.has_value(), r.pile.has_value());
        if (pile) {
            EXPECT_EQ(pile->place, r.pile->place);
            EXPECT_EQ(pile->count, r.pile->count);
        }
    }
}

} // namespace

} // namespace cse
