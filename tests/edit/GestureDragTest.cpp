/*
 * Plays scripted presses, moves and releases through the mouse handlers, then checks corner
 * positions, selection, links, undo state and what the host recorded. Points are in model units,
 * which Play turns into surface pixels at the current scale. Tests whose rows are separate scripts
 * call SetUp again and reset selection flags for each row, because all rows share one state. Tests
 * with a table of steps instead play one continuous drag, so each step depends on the ones before
 * it.
 */
#include <gtest/gtest.h>

#include "edit/GestureScript.h"
#include "undo/Undo.h"

// Corner and element drags: what moves, how it snaps and clamps, what stays selected, the
// links it breaks, the pointer and the undo action.
namespace {

class GestureDragTest : public GestureFixture {
protected:
    // The squares share no corner, so a press at (0, 40) finds corner 2.1 alone, and one at (20,
    // 20) finds only the body of element 2, well away from its corners.
    void SetUp() override {
        Place(1, Square(-60, 40, 40)); // (-60,40) (-60,0) (-20,0) (-20,40)
        Place(2, Square(0, 40, 40));   // (0,40) (0,0) (40,0) (40,40)
        Place(3, Square(20, -40, 20)); // (20,-40) (20,-60) (40,-60) (40,-40)
    }
    // Anchors are cleared apart from the selection because a mark can outlive it on an unselected
    // corner, and would then show up as an "A" token in the next row.
    void ClearSelection() {
        for (auto& e : state.Elems) {
            e.Selected = false;
            for (auto& c : e.Corners) c.Selected = c.Anchor = false;
        }
    }
    // Searching backwards from position 0 makes rfind a prefix test, so band calls drop out and
    // the other host events keep their order.
    std::vector<std::string> PointerEvents() const {
        std::vector<std::string> out;
        for (const auto& e : host.events)
            if (e.rfind("band", 0) != 0) out.push_back(e);
        return out;
    }
};

// The selections before and after use the tokens of Select and Selection; the moved corners use
// the format of MovedSince, where an empty string means that nothing moved.
struct DragRow {
    const char* what;
    const char* before;
    TPoint press;
    Mods mods;
    const char* after;
    const char* moved;
};

// Without Ctrl, the kind of item pressed decides which selection survives: dragging a body
// deselects corners, and dragging a corner deselects elements. The anchor mark is separate, so
// C3.1* becomes A3.1 rather than vanishing.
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
        Select(r.before);
        // Taken after SetUp has put the squares back; taken earlier, it would count the previous
        // row's drag as movement.
        const auto before = Positions();
        const Mods m = r.mods;
        Run({Down(r.press.X, r.press.Y, m), Move(r.press.X + 20, r.press.Y, m),
             Up(r.press.X + 20, r.press.Y, m)});
        EXPECT_EQ(Selection(), r.after);
        EXPECT_EQ(MovedSince(before), r.moved);
    }
}

// Snapping takes these pointer coordinates down to a multiple of 10, so (112, 37) counts as (110,
// 30). The corner's X stops at 100 while Y goes to 30. The travel is still counted in full while X
// is held: at (97, 27) the pointer snaps to (90, 20), and the corner is there at once.
TEST_F(GestureDragTest, ACornerHeldAtTheEdgeKeepsFollowingOnTheOtherAxis) {
    Place(4, {{{50, 50}, {50, 10}, {90, 10}, {90, 50}}});
    const struct {
        TPoint pointer;
        TPoint corner;
    } steps[] = {
        {{92, 50}, {90, 50}},   // within 4 pixels: nothing yet
        {{95, 50}, {90, 50}},   // the drag starts; the snapped pointer has not moved
        {{100, 50}, {100, 50}}, // onto the edge of the area
        {{112, 37}, {100, 30}}, // X would leave the area: held, Y follows
        {{122, 27}, {100, 20}},
        {{97, 27}, {90, 20}},   // back inside: X follows again from the full offset
    };
    Play(Down(90, 50));
    for (const auto& s : steps) {
        Play(Move(s.pointer.X, s.pointer.Y));
        EXPECT_EQ(At(4, 4), s.corner) << "pointer at " << s.pointer;
    }
    EXPECT_EQ(host.lastStatus(), "LP: 90, 20");
    EXPECT_EQ(At(4, 3), (TPoint{90, 10})); // unselected corners of the element stay

    // The pointer, hidden for the drag, comes back on the dropped corner.
    Play(Up(97, 27));
    EXPECT_EQ(PointerEvents(), (std::vector<std::string>{"hide", "move 190,80", "show"}));
}

// The origin lies 100 units from the left and top edges and Y grows upwards, so corner (10, 40) is
// at ((100 + 10) * 2, (100 - 40) * 2) = (220, 120). Using the release point 13 instead would give
// 226.
TEST_F(GestureDragTest, ThePointerIsPutBackInSurfacePixelsOfTheDroppedCorner) {
    state.ScaleX = state.ScaleY = 2.0;
    Run({Down(0, 40), Move(13, 40), Up(13, 40)}); // snapped to 10, released at 13
    EXPECT_EQ(At(2, 1), (TPoint{10, 40}));
    EXPECT_EQ(PointerEvents(), (std::vector<std::string>{"hide", "move 220,120", "show"}));
}

// At (30, 27) the snapped pointer has gone from 20 to 30. Corner 1 goes from (3, 47) to (13, 47)
// and snaps to (10, 40); corner 2, which lies (2, -38) from it, lands on (12, 2). Snapping each
// corner by itself would distort the shape.
TEST_F(GestureDragTest, AnElementDragKeepsItsFirstCornerOnTheGridAndMayLeaveTheArea) {
    Place(4, {{{3, 47}, {5, 9}, {43, 7}, {41, 45}}}); // nothing on the grid
    const struct {
        TPoint pointer;
        TCorners corners;
        const char* status;
    } steps[] = {
        {{25, 27}, {{{3, 47}, {5, 9}, {43, 7}, {41, 45}}}, ""},
        // Corner 1 lands on the grid; the others keep their offsets to it.
        {{30, 27}, {{{10, 40}, {12, 2}, {50, 0}, {48, 38}}}, "LP: 10, 40"},
        {{110, 27}, {{{90, 40}, {92, 2}, {130, 0}, {128, 38}}}, "LP: 90, 40"},
        {{161, -54}, {{{140, -30}, {142, -68}, {180, -70}, {178, -32}}}, "LP: 140, -30"},
    };
    // Element 2 also covers this point, but the higher slot takes the press.
    Play(Down(23, 27));
    for (const auto& s : steps) {
        Play(Move(s.pointer.X, s.pointer.Y));
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(At(4, k), s.corners[k - 1]) << "pointer at " << s.pointer << " corner " << k;
        // An empty status marks a step whose text is not checked.
        if (*s.status) {
            EXPECT_EQ(host.lastStatus(), s.status);
        }
    }
    Play(Up(161, -54));
    // The pointer was never hidden, and the reached places are the new bases.
    EXPECT_EQ(PointerEvents(), (std::vector<std::string>{"show"}));
    for (const auto& c : state.Elems[4].Corners) {
        EXPECT_EQ(c.BaseX, c.X);
        EXPECT_EQ(c.BaseY, c.Y);
        EXPECT_EQ(c.DragX, 0);
        EXPECT_EQ(c.DragY, 0);
    }
}

TEST_F(GestureDragTest, ItemsTrailThePointerByWhatItCoveredBeforeTheThreshold) {
    // With the grid on, 24 would snap back to 20 and the 4 units of lag would be lost in the
    // rounding.
    state.Settings.SnapToGrid = false;
    Run({Down(20, 20), Move(24, 20)});
    EXPECT_EQ(At(2, 1), (TPoint{0, 40}));
    EXPECT_EQ(host.lastStatus(), "4, 0"); // still a band in waiting

    // The threshold event moves only by its own step, 6, not by the 10 from the press.
    Play(Move(30, 20));
    EXPECT_EQ(At(2, 1), (TPoint{6, 40}));
    Play(Move(40, 25));
    EXPECT_EQ(At(2, 1), (TPoint{16, 45}));
}

// The counts are read once the drag is under way, so its start does not blur them. The last move
// snaps to (40, 20), a new grid point, and costs exactly one repaint.
TEST_F(GestureDragTest, AMoveWithNoSnappedStepDoesNothing) {
    Run({Down(20, 20), Move(30, 20)});
    const int repaints = host.repaints;
    const size_t texts = host.statusTexts.size();
    Play(Move(38, 27)); // still snaps to the same grid point
    EXPECT_EQ(host.repaints, repaints);
    EXPECT_EQ(host.statusTexts.size(), texts);
    Play(Move(41, 20));
    EXPECT_EQ(host.repaints, repaints + 1);
}

// A release 2 units from the press deselects the pressed item if it was selected beforehand, even
// though a drag took place; a release 10 units away does not. The anchor mark survives, hence
// "A2.1".
TEST_F(GestureDragTest, ADragThatComesBackNearThePressLetsGoOfWhatWasSelectedBefore) {
    const struct {
        const char* what;
        const char* before;
        std::vector<Ev> script;
        const char* after;
    } rows[] = {
        {"a selected corner is let go", "C2.1*",
         {Down(0, 40), Move(10, 40), Move(2, 40), Up(2, 40)}, "A2.1"},
        {"a corner selected by the press stays", "",
         {Down(0, 40), Move(10, 40), Move(2, 40), Up(2, 40)}, "C2.1*"},
        {"a selected element is let go", "E2",
         {Down(20, 20), Move(30, 20), Move(22, 20), Up(22, 20)}, ""},
        {"only the pressed element is let go", "E1 E2",
         {Down(20, 20), Move(30, 20), Move(22, 20), Up(22, 20)}, "E1"},
        {"an element selected by the press stays", "",
         {Down(20, 20), Move(30, 20), Move(22, 20), Up(22, 20)}, "E2"},
        {"released away, a selected corner stays selected", "C2.1*",
         {Down(0, 40), Move(10, 40), Up(10, 40)}, "C2.1*"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        ClearSelection();
        Select(r.before);
        Run(r.script);
        EXPECT_EQ(Selection(), r.after);
        // Rows do not reset the gesture, so one left open here could swallow the next row's press.
        EXPECT_FALSE(state.Gesture.ButtonDown());
    }
}

TEST_F(GestureDragTest, ADragIsOneUndoableAction) {
    Run({Down(20, 20), Move(40, 20)});
    EXPECT_TRUE(state.Undo.InAction);
    Play(Up(40, 20));
    EXPECT_FALSE(state.Undo.InAction);
    EXPECT_TRUE(state.Level.Modified);
    EXPECT_EQ(At(2, 1), (TPoint{20, 40}));

    // The snapshot was taken at the press, before anything moved.
    Undo1Click(state);
    EXPECT_EQ(At(2, 1), (TPoint{0, 40}));
    // Element 2 was not yet selected when the snapshot was taken, so undo takes back the drag's
    // selection along with its movement.
    EXPECT_FALSE(state.Elems[2].Selected);
}

TEST_F(GestureDragTest, ASecondButtonDuringADragDoesNotStartAnotherGesture) {
    Run({Down(20, 20), Move(40, 20)});
    Play(Down(-40, 20, kCtrl)); // another button, over element 1
    EXPECT_EQ(state.Gesture.Action, TGestureAction::ElementDragging);
    // A second snapshot would hold the half-dragged place (20, 40), and undo could no longer
    // return to the start.
    EXPECT_EQ(state.Undo.UndoElems[2].Corners[1].Position(), (TPoint{0, 40}));
    Run({Move(50, 20), Up(50, 20)});
    EXPECT_EQ(At(2, 1), (TPoint{30, 40}));
    EXPECT_EQ(Selection(), "E2");

    // The other button's release finds no gesture to finish.
    const int repaints = host.repaints;
    const size_t titles = host.titles.size();
    Play(Up(-40, 20, kCtrl));
    EXPECT_EQ(Selection(), "E2");
    EXPECT_EQ(host.repaints, repaints);
    EXPECT_EQ(host.titles.size(), titles);
}

class GestureLinkTest : public GestureFixture {
protected:
    // The right side of element 1 lies exactly on the left side of element 2, at X = -20. Linking
    // again here restores what an earlier row broke.
    void SetUp() override {
        Place(1, Square(-50, 20, 30)); // (-50,20) (-50,-10) (-20,-10) (-20,20)
        Place(2, Square(-20, 20, 30)); // (-20,20) (-20,-10) (10,-10) (10,20)
        Link(1, sdRight, 2, sdLeft);
    }
};

// A link is dropped once its sides part, and bringing them back together does not restore it. At
// (-20, 20) corners 1.4 and 2.1 coincide; the press takes 2.1 from the higher slot, so 1.4 follows
// only if it was selected too.
TEST_F(GestureLinkTest, DragsKeepLinksOnlyWhileTheSidesStayTogether) {
    const struct {
        const char* what;
        const char* before;
        std::vector<Ev> script;
        bool linked;
    } rows[] = {
        {"both elements dragged together", "E1 E2",
         {Down(-35, 5), Move(-15, 5), Up(-15, 5)}, true},
        {"one element dragged alone", "", {Down(-35, 5), Move(-15, 5), Up(-15, 5)}, false},
        {"one element dragged away and back", "",
         {Down(-35, 5), Move(-15, 5), Move(-35, 5), Up(-35, 5)}, false},
        {"a shared corner dragged without its neighbour", "",
         {Down(-20, 20), Move(-20, 40), Up(-20, 40)}, false},
        {"both corners of the shared spot dragged", "C1.4 C2.1*",
         {Down(-20, 20), Move(-20, 40), Up(-20, 40)}, true},
        {"a press that only selects", "", {Down(-35, 5), Up(-35, 5)}, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        for (auto& e : state.Elems) e.Selected = false;
        SetUp();
        Select(r.before);
        Run(r.script);
        // Sides count from 0 but Connections from 1, so sdLeft is entry 1 and sdRight entry 3.
        EXPECT_EQ(state.Elems[1].Connections[sdRight + 1].Connected, r.linked);
        EXPECT_EQ(state.Elems[2].Connections[sdLeft + 1].Connected, r.linked);
        // The release recounts the links, each counted from both sides.
        EXPECT_EQ(state.Level.SideLinks, r.linked ? 2 : 0);
    }
}

} // namespace
