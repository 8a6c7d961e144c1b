/*
 * Drives corner and element drags through scripted pointer events and compares positions,
 * selection, links, pointer calls and undo state with worked-out results. A press chooses what
 * will move, a move past a small threshold starts the drag, further moves shift the items by
 * snapped steps, and the release records one undo step and recounts the links. One fixture holds
 * three separate squares, the other two squares joined along a side. Loops over rows call SetUp
 * again, because the drags before them have moved elements or broken links.
 */
#include <gtest/gtest.h>

#include "editor/GestureScript.h"
#include "editor/HistoryCommands.h"

namespace cse {

// Corner and element drags: what moves, how it snaps and clamps, what stays selected, the
// links it breaks, the pointer and the undo action.
namespace {

class GestureDragTest : public GestureFixture {
protected:
    void SetUp() override {
        Place(1, Square(-60, 40, 40)); // (-60,40) (-60,0) (-20,0) (-20,40)
        Place(2, Square(0, 40, 40));   // (0,40) (0,0) (40,0) (40,40)
        Place(3, Square(20, -40, 20)); // (20,-40) (20,-60) (40,-60) (40,-40)
    }
    // Clears the anchor marks as well: a drag can leave one on an unselected corner, and
    // Selection() would report it in the next row.
    void ClearSelection() {
        for (auto& e : state.elements) {
            e.selected = false;
            for (auto& c : e.corners) c.selected = c.anchor = false;
        }
    }
    // Leaves the hide, move and show calls in their order. Band outlines share the same event
    // list, and every press that waits for the threshold draws some.
    std::vector<std::string> PointerEvents() const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        for (const auto& e : host.events)
            if (e.rfind("band", 0) != 0) out.push_back(e);
        return out;
    }
};

// One drag of 20 units to the right, with the selection before and after it.
struct DragRow {
    const char* what;
    const char* before;
    Point press;
    // Held for the press, the move and the release alike.
    Mods mods;
    const char* after;
    // The corners that changed place, as element.corner; empty when nothing may move.
    const char* moved;
};

// What is under the press decides the kind of drag. If it is already selected, everything selected
// of that kind moves; if not, it moves alone unless Ctrl adds it to the others. The other kind of
// selection is dropped, though the anchor mark may stay behind, as A3.1 shows.
TEST_F(GestureDragTest, WhatADragMovesAndLeavesSelected) {
    const DragRow rows[] = {
        {"an unselected element moves alone", "E1", {20, 20}, kNone, "E2",
         "2.1 2.2 2.3 2.4"},
        {"Ctrl at the press joins it to the selected ones", "E1", {20, 20}, kCtrl, "E1 E2",
         "1.1 1.2 1.3 1.4 2.1 2.2 2.3 2.4"},
        {"a selected element takes the others along", "E1 E2", {20, 20}, kNone, "E1 E2",
         "1.1 1.2 1.3 1.4 2.1 2.2 2.3 2.4"},
        {"an element drag drops the corner selection", "E1 C3.1*", {20, 20}, kNone, "E2 A3.1",
         "2.1 2.2 2.3 2.4"},
        {"an unselected corner moves alone and takes the anchor", "C1.1*", {0, 40}, kNone,
         "C2.1*", "2.1"},
        {"Ctrl at the press keeps the other corners", "C1.1*", {0, 40}, kCtrl, "C1.1 C2.1*",
         "1.1 2.1"},
        {"a selected corner takes the others along and leaves the anchor", "C1.1* C2.1",
         {0, 40}, kNone, "C1.1* C2.1", "1.1 2.1"},
        {"a corner drag drops the element selection", "E1 E2", {0, 40}, kNone, "C2.1*", "2.1"},
        {"Shift makes a band that moves nothing", "E2", {20, 20}, kShift, "E2", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        ClearSelection();
        select(r.before);
        const auto before = positions();
        const Mods m = r.mods;
        Run({downButton(r.press.x, r.press.y, m), Move(r.press.x + 20, r.press.y, m),
             upButton(r.press.x + 20, r.press.y, m)});
        EXPECT_EQ(Selection(), r.after);
        EXPECT_EQ(MovedSince(before), r.moved);
    }
}

// The corner starts at (90,50) and x may not pass 100. At pointer (112,37), snapped to (110,30),
// the offset of 20 would put x at 110, so x is held at 100 while y drops to 30. The offset itself
// is not cut short: back at 97, snapped to 90, it is 0 again and x returns to 90.
TEST_F(GestureDragTest, ACornerHeldAtTheEdgeKeepsFollowingOnTheOtherAxis) {
    Place(4, {{{50, 50}, {50, 10}, {90, 10}, {90, 50}}});
    const struct {
        Point pointer;
        Point corner;
    } steps[] = {
        {{92, 50}, {90, 50}},   // within 4 pixels: nothing yet
        {{95, 50}, {90, 50}},   // the drag starts; the snapped pointer has not moved
        {{100, 50}, {100, 50}}, // onto the edge of the area
        {{112, 37}, {100, 30}}, // X would leave the area: held, Y follows
        {{122, 27}, {100, 20}},
        {{97, 27}, {90, 20}},   // back inside: X follows again from the full offset
    };
    Play(downButton(90, 50));
    for (const auto& s : steps) {
        Play(Move(s.pointer.x, s.pointer.y));
        EXPECT_EQ(At(4, 4), s.corner) << "pointer at " << s.pointer;
    }
    EXPECT_EQ(host.lastStatus(), "LP: 90, 20");
    EXPECT_EQ(At(4, 3), (Point{90, 10})); // unselected corners of the element stay

    // The pointer, hidden for the drag, comes back on the dropped corner.
    Play(upButton(97, 27));
    // The pointer was released at (97,27), but the corner lies at (90,20), which is pixel 190,80.
    EXPECT_EQ(PointerEvents(), (std::vector<std::string>{"hide", "move 190,80", "show"}));
}

// At scale 2 the pixel is twice the one at scale 1: corner (10,40) gives 2 * (100 + 10) = 220 and
// 2 * (100 - 40) = 120. The release point, 13, plays no part.
TEST_F(GestureDragTest, ThePointerIsPutBackInSurfacePixelsOfTheDroppedCorner) {
    state.view.scaleX = state.view.scaleY = 2.0;
    Run({downButton(0, 40), Move(13, 40), upButton(13, 40)}); // snapped to 10, released at 13
    EXPECT_EQ(At(2, 1), (Point{10, 40}));
    EXPECT_EQ(PointerEvents(), (std::vector<std::string>{"hide", "move 220,120", "show"}));
}

// Corner 1 alone is snapped, so the shape is kept: (3,47) goes to (10,40) and the other corners
// shift by the same 7 and -7. After that it moves by snapped pointer steps: from (110,27) to
// (161,-54) is 50 and -70, taking (90,40) to (140,-30). Unlike a corner drag, no axis is held at
// 100.
TEST_F(GestureDragTest, AnElementDragKeepsItsFirstCornerOnTheGridAndMayLeaveTheArea) {
    Place(4, {{{3, 47}, {5, 9}, {43, 7}, {41, 45}}}); // nothing on the grid
    const struct {
        Point pointer;
        CornerPoints corners;
        const char* status;
    } steps[] = {
        {{25, 27}, {{{3, 47}, {5, 9}, {43, 7}, {41, 45}}}, ""},
        // Corner 1 lands on the grid; the others keep their offsets to it.
        {{30, 27}, {{{10, 40}, {12, 2}, {50, 0}, {48, 38}}}, "LP: 10, 40"},
        {{110, 27}, {{{90, 40}, {92, 2}, {130, 0}, {128, 38}}}, "LP: 90, 40"},
        {{161, -54}, {{{140, -30}, {142, -68}, {180, -70}, {178, -32}}}, "LP: 140, -30"},
    };
    Play(downButton(23, 27));
    for (const auto& s : steps) {
        Play(Move(s.pointer.x, s.pointer.y));
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(At(4, k), s.corners[k - 1]) << "pointer at " << s.pointer << " corner " << k;
        // An empty status means no check: the first move is still below the threshold, so no LP
        // read-out is due yet.
        if (*s.status) {
            EXPECT_EQ(host.lastStatus(), s.status);
        }
    }
    Play(upButton(161, -54));
    // The pointer was never hidden, and the reached places are the new bases.
    EXPECT_EQ(PointerEvents(), (std::vector<std::string>{"show"}));
    // Each corner must end with no offset pending, its base equal to the place where it was
    // dropped.
    for (const auto& c : state.elements[4].corners) {
        EXPECT_EQ(c.baseX, c.x);
        EXPECT_EQ(c.baseY, c.y);
        EXPECT_EQ(c.dragX, 0);
        EXPECT_EQ(c.dragY, 0);
    }
}

// A distance of 4 does not start the drag. The move to 30 does, and counts only from the last
// pointer place, 24, so corner 1 goes to x 6 and stays 4 behind the pointer from then on: at
// pointer 40 it is at 16.
TEST_F(GestureDragTest, ItemsTrailThePointerByWhatItCoveredBeforeTheThreshold) {
    state.program.settings.snapToGrid = false;
    Run({downButton(20, 20), Move(24, 20)});
    EXPECT_EQ(At(2, 1), (Point{0, 40}));
    EXPECT_EQ(host.lastStatus(), "4, 0"); // still a band in waiting

    // The threshold event moves only by its own step, 6, not by the 10 from the press.
    Play(Move(30, 20));
    EXPECT_EQ(At(2, 1), (Point{6, 40}));
    Play(Move(40, 25));
    EXPECT_EQ(At(2, 1), (Point{16, 45}));
}

// (30,20) and (38,27) both snap to (30,20), so there is neither a repaint nor a status text; 41
// snaps to 40 and gives one repaint.
TEST_F(GestureDragTest, AMoveWithNoSnappedStepDoesNothing) {
    Run({downButton(20, 20), Move(30, 20)});
    const int changes = host.drawingChanges;
    const size_t texts = host.statusTexts.size();
    Play(Move(38, 27)); // still snaps to the same grid point
    EXPECT_EQ(host.drawingChanges, changes);
    EXPECT_EQ(host.statusTexts.size(), texts);
    Play(Move(41, 20));
    EXPECT_EQ(host.drawingChanges, changes + 1);
}

// The release is judged by its distance from the press, even after a real drag: 2 units away it
// acts like a click and deselects the pressed item, provided that item was selected before the
// press. Released 10 away, the item stays selected.
TEST_F(GestureDragTest, ADragThatComesBackNearThePressLetsGoOfWhatWasSelectedBefore) {
    const struct {
        const char* what;
        const char* before;
        std::vector<Ev> script;
        const char* after;
    } rows[] = {
        {"a selected corner is let go", "C2.1*",
         {downButton(0, 40), Move(10, 40), Move(2, 40), upButton(2, 40)}, "A2.1"},
        {"a corner selected by the press stays", "",
         {downButton(0, 40), Move(10, 40), Move(2, 40), upButton(2, 40)}, "C2.1*"},
        {"a selected element is let go", "E2",
         {downButton(20, 20), Move(30, 20), Move(22, 20), upButton(22, 20)}, ""},
        {"only the pressed element is let go", "E1 E2",
         {downButton(20, 20), Move(30, 20), Move(22, 20), upButton(22, 20)}, "E1"},
        {"an element selected by the press stays", "",
         {downButton(20, 20), Move(30, 20), Move(22, 20), upButton(22, 20)}, "E2"},
        {"released away, a selected corner stays selected", "C2.1*",
         {downButton(0, 40), Move(10, 40), upButton(10, 40)}, "C2.1*"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        ClearSelection();
        select(r.before);
        Run(r.script);
        EXPECT_EQ(Selection(), r.after);
        EXPECT_FALSE(state.gesture.buttonDown());
    }
}

// While the button is down the action exists only as an open press mark, and the release turns
// that into a history step.
TEST_F(GestureDragTest, ADragIsOneUndoableAction) {
    Run({downButton(20, 20), Move(40, 20)});
    EXPECT_TRUE(state.pressMark.open);
    EXPECT_FALSE(canUndo(state)) << "the step is recorded at the release";
    Play(upButton(40, 20));
    EXPECT_FALSE(state.pressMark.open);
    EXPECT_TRUE(state.document.modified);
    EXPECT_EQ(At(2, 1), (Point{20, 40}));

    // The step remembers the drawing at the press, before anything moved.
    undoStep(state);
    EXPECT_EQ(At(2, 1), (Point{0, 40}));
    // The press itself selected element 2, so undo also takes back that selection: the remembered
    // state is from before the press acted.
    EXPECT_FALSE(state.elements[2].selected);
    EXPECT_FALSE(canUndo(state));
}

// The second press is ignored, and the drag goes on from the first one: from 20 to 50 moves corner
// 1 by 30. The first release ends the gesture, whichever button is still down.
TEST_F(GestureDragTest, ASecondButtonDuringADragDoesNotStartAnotherGesture) {
    Run({downButton(20, 20), Move(40, 20)});
    Play(downButton(-40, 20, kCtrl)); // another button, over element 1
    EXPECT_EQ(state.selectionTool.step(), SelectionStep::ElementDragging);
    Run({Move(50, 20), upButton(50, 20)});
    EXPECT_EQ(At(2, 1), (Point{30, 40}));
    EXPECT_EQ(Selection(), "E2");

    // The other button's release finds no gesture to finish.
    const int changes = host.drawingChanges;
    const size_t titles = host.titles.size();
    Play(upButton(-40, 20, kCtrl));
    EXPECT_EQ(Selection(), "E2");
    EXPECT_EQ(host.drawingChanges, changes);
    EXPECT_EQ(host.titles.size(), titles);
    // A second step left over from the ignored button would make canUndo true after this undo.
    undoStep(state); // one step, from the first press
    EXPECT_EQ(At(2, 1), (Point{0, 40}));
    EXPECT_FALSE(canUndo(state));
}

// Corners 3 and 4 of element 1 lie on corners 2 and 1 of element 2, along x = -20, so the right
// side of one and the left side of the other can be linked.
class GestureLinkTest : public GestureFixture {
protected:
    void SetUp() override {
        Place(1, Square(-50, 20, 30)); // (-50,20) (-50,-10) (-20,-10) (-20,20)
        Place(2, Square(-20, 20, 30)); // (-20,20) (-20,-10) (10,-10) (10,20)
        link(1, RightSide, 2, LeftSide);
    }
};

// A link lasts only while both ends of the shared side coincide at each step. Once a step has
// parted them it is gone, and dragging the element back does not restore it.
TEST_F(GestureLinkTest, DragsKeepLinksOnlyWhileTheSidesStayTogether) {
    const struct {
        const char* what;
        const char* before;
        std::vector<Ev> script;
        bool linked;
    } rows[] = {
        {"both elements dragged together", "E1 E2",
         {downButton(-35, 5), Move(-15, 5), upButton(-15, 5)}, true},
        {"one element dragged alone", "", {downButton(-35, 5), Move(-15, 5), upButton(-15, 5)}, false},
        {"one element dragged away and back", "",
         {downButton(-35, 5), Move(-15, 5), Move(-35, 5), upButton(-35, 5)}, false},
        {"a shared corner dragged without its neighbour", "",
         {downButton(-20, 20), Move(-20, 40), upButton(-20, 40)}, false},
        {"both corners of the shared spot dragged", "C1.4 C2.1*",
         {downButton(-20, 20), Move(-20, 40), upButton(-20, 40)}, true},
        {"a press that only selects", "", {downButton(-35, 5), upButton(-35, 5)}, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        for (auto& e : state.elements) e.selected = false;
        // Puts both squares back and links them again, since the row before may have done away
        // with the link.
        SetUp();
        select(r.before);
        Run(r.script);
        // Connections are indexed by side + 1. Both elements hold their own record of the link,
        // and the two must agree.
        EXPECT_EQ(state.elements[1].connections[RightSide + 1].connected, r.linked);
        EXPECT_EQ(state.elements[2].connections[LeftSide + 1].connected, r.linked);
        // The release recounts the links, each counted from both sides.
        EXPECT_EQ(state.document.sideLinks, r.linked ? 2 : 0);
    }
}

// A drag step re-checks only the links of what it drags while nothing else has touched the
// drawing since its last step; a change made in between, by whatever means, has every link
// checked again.
TEST_F(GestureLinkTest, AStepChecksEveryLinkAfterAChangeBetweenSteps) {
    const struct {
        const char* what;
        // Runs with the button still down, between two steps of the drag, and changes the drawing
        // without going through any editor command.
        void (*between)(DocumentSession&);
        bool linked34;
    } rows[] = {
        {"nothing in between", [](DocumentSession&) {}, true},
        {"a corner of an element that stays moved", [](DocumentSession& s) {
             // Index 1 is corner 2, at (40,-60). Moving it to x 45 takes it off corner 3 of
             // element 3 and so breaks the shared side.
             s.elements[4].corners[1].x += 5;
         }, false},
        {"an element that stays moved through the slots", [](DocumentSession& s) {
             // This change comes in through the array instead of the numbered access, and has to
             // be noticed just the same.
             for (auto& c : s.elements.asArray()[3].corners) c.y -= 5;
         }, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Restores elements 1 and 2 and their link; 3 and 4 are placed and linked below for every
        // row, because the change in between moves one of them.
        SetUp();
        Place(3, Square(20, -40, 20)); // (20,-40) (20,-60) (40,-60) (40,-40)
        Place(4, Square(40, -40, 20)); // (40,-40) (40,-60) (60,-60) (60,-40)
        link(3, RightSide, 4, LeftSide);
        for (auto& e : state.elements) e.selected = false;
        // The first step already takes element 1 from its neighbour: -35 snaps to -30 and -25 to
        // -20, a shift of 10.
        Run({downButton(-35, 5), Move(-25, 5)});
        r.between(state);
        // A second real step, from -20 to -10 once snapped, is needed: a move without a snapped
        // step does nothing and would check no links.
        Run({Move(-15, 5)});
        EXPECT_EQ(state.elements[3].connections[RightSide + 1].connected, r.linked34);
        EXPECT_EQ(state.elements[4].connections[LeftSide + 1].connected, r.linked34);
        // Shows that the drag did its own link check, so the link between 3 and 4 in the first row
        // did not last merely because nothing was checked.
        EXPECT_FALSE(state.elements[1].connections[RightSide + 1].connected) << "dragged away";
        Run({upButton(-15, 5)});
    }
}

} // namespace

} // namespace cse
