/*
 * Plays scripted presses, moves and releases over two square elements and checks what a band
 * leaves behind: selection, outline events, repaint count and status text. Scripts go through Run
 * or Play into one editor state, while host records what the editor drew or showed. That state
 * lasts for the whole test, so the loops over rows put back the selection, and where needed the
 * gesture and the elements, before each script. Counts read from host are running totals, compared
 * with an earlier reading or with the total since the test began.
 */
#include <gtest/gtest.h>

#include "editor/GestureScript.h"

namespace cse {

// Rubber bands: the XOR outline on the surface, the corners a band selects, and the
// status-bar read-out of hover, band and drag.
namespace {

class GestureBandTest : public GestureFixture {
protected:
    void SetUp() override {
        Place(1, Square(-60, 40, 40)); // (-60,40) (-60,0) (-20,0) (-20,40)
        Place(2, Square(0, 40, 40));   // (0,40) (0,0) (40,0) (40,40); (0,40) is pixel (100,60)
    }
    // Anchors are cleared too, because an anchor outlives the selection of its corner and would
    // show up as A2.1 in the next row's result.
    void Reset() {
        for (auto& e : state.elements) {
            e.selected = false;
            for (auto& c : e.corners) c.selected = c.anchor = false;
        }
    }
};

// The edges are inclusive: a band over x from -10 to 0 takes in corner 2.1 at x 0, while one over
// x from 1 to 10 misses it.
TEST_F(GestureBandTest, EveryDirectionSelectsTheSameCornersAndTheEdgesBelongToTheBand) {
    const struct {
        const char* what;
        Point a, b; // opposite corners of the band
        // E1 is a selected element, C2.1 a selected corner, a star marks the anchor, and A2.1 is
        // an anchor on a corner that is no longer selected.
        const char* after;
    } rows[] = {
        {"corner on the right edge", {-10, 45}, {0, 35}, "C2.1*"},
        {"corner on the left edge", {0, 45}, {10, 35}, "C2.1*"},
        {"corner on the top edge", {-5, 40}, {5, 30}, "C2.1*"},
        {"corner on the bottom edge", {-5, 50}, {5, 40}, "C2.1*"},
        {"one pixel short of the corner", {1, 45}, {10, 35}, ""},
        {"two corners: the anchor goes to the later one", {-5, 45}, {45, 35}, "C2.1 C2.4*"},
        {"corners of two elements", {-65, 45}, {5, 35}, "C1.1 C1.4 C2.1*"},
    };
    for (const auto& r : rows) {
        // For the first row the presses fall at (-10,45), (0,35), (-10,35) and (0,45), each
        // released at the diagonally opposite corner.
        const Point from[] = {r.a, r.b, {r.a.x, r.b.y}, {r.b.x, r.a.y}};
        const Point to[] = {r.b, r.a, {r.b.x, r.a.y}, {r.a.x, r.b.y}};
        for (int d = 0; d < 4; ++d) {
            SCOPED_TRACE(std::string(r.what) + ", direction " + std::to_string(d));
            Reset();
            // Shift, so that no press lands on a body and starts a drag instead.
            Run({downButton(from[d].x, from[d].y, kShift), Move(to[d].x, to[d].y, kShift),
                 upButton(to[d].x, to[d].y, kShift)});
            EXPECT_EQ(Selection(), r.after);
        }
    }
}

// A plain band replaces the corner selection, and drops selected elements only when it takes in a
// corner. With Ctrl down at the release, the corners inside are toggled and the rest of the
// selection stays.
TEST_F(GestureBandTest, BandSelection) {
    const struct {
        const char* what;
        const char* before;
        std::vector<Ev> script;
        const char* after;
    } rows[] = {
        {"over empty space: corners go, elements stay", "E1 C2.1*",
         {downButton(-95, -95), Move(-70, -70), upButton(-70, -70)}, "E1 A2.1"},
        {"taking in a corner: the elements go", "E1 E2",
         {downButton(-5, 45), Move(5, 35), upButton(5, 35)}, "C2.1*"},
        {"Ctrl adds to the corners", "C2.2*",
         {downButton(-5, 45, kCtrl), Move(5, 35, kCtrl), upButton(5, 35, kCtrl)}, "C2.1* C2.2"},
        {"Ctrl is read at the release", "C2.2*",
         {downButton(-5, 45), Move(5, 35), upButton(5, 35, kCtrl)}, "C2.1* C2.2"},
        {"Ctrl toggles off; the anchor mark is not handed on", "C2.1* C2.4",
         {downButton(-5, 45, kCtrl), Move(45, 35, kCtrl), upButton(45, 35, kCtrl)}, "A2.1"},
        {"Ctrl over empty space changes nothing", "E1 C2.1*",
         {downButton(-95, -95, kCtrl), Move(-70, -70, kCtrl), upButton(-70, -70, kCtrl)}, "E1 C2.1*"},
        {"a quick flick from an element selects by band", "",
         {downButton(20, 20), upButton(45, 45)}, "C2.4*"},
        {"Shift on an element draws a band", "",
         {downButton(20, 20, kShift), Move(45, 45, kShift), upButton(45, 45, kShift)}, "C2.4*"},
        {"the band is judged on the release point", "",
         {downButton(-5, 45), Move(80, -80), upButton(5, 35)}, "C2.1*"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        Reset();
        select(r.before);
        const auto before = positions();
        Run(r.script);
        EXPECT_EQ(Selection(), r.after);
        // This matters most for the rows pressed at (20,20), on the body of element 2, where a
        // drag could have started instead of a band.
        EXPECT_EQ(MovedSince(before), "");
    }
}

// The click leaves corner 2.1 selected, so a band mistaken for a drag would have something to
// move.
TEST_F(GestureBandTest, APressOnEmptySpaceNeverMovesWhatAnEarlierClickSelected) {
    Run({downButton(0, 40), upButton(0, 40)});
    ASSERT_EQ(Selection(), "C2.1*");
    const auto before = positions();
    Run({downButton(-90, -90), Move(-60, -60), Move(-50, -50)});
    EXPECT_EQ(state.selectionTool.step(), SelectionStep::Banding);
    Play(upButton(-50, -50));
    EXPECT_EQ(MovedSince(before), "");
}

// A second XOR of the same outline removes it, so each move first repeats the old rectangle and
// then draws the new one: 1 event for the press and 2 for each of two moves make 5. Pixels are x +
// 100 and 100 - y, so (-70,-85) is 30,185.
TEST_F(GestureBandTest, TheBandIsMovedByTwoXorOutlinesAndNeverRepainted) {
    const int changes = host.drawingChanges;
    Play(downButton(-90, -90)); // pixel (10, 190)
    Play(Move(-80, -90));
    Play(Move(-70, -85));
    EXPECT_EQ(BandEvents(), (std::vector<std::string>{
                                "band 10,190 10,190",                       // the press
                                "band 10,190 10,190", "band 10,190 20,190", // first move
                                "band 10,190 20,190", "band 10,190 30,185", // second move
                            }));
    EXPECT_EQ(host.drawingChanges, changes);

    // The release's repaint wipes the band; no outline is drawn to take it away.
    Play(upButton(-70, -85));
    EXPECT_EQ(host.drawingChanges, changes + 1);
    EXPECT_EQ(BandEvents().size(), 5u);
    Play(Move(-60, -60));
    EXPECT_EQ(BandEvents().size(), 5u);
}

TEST_F(GestureBandTest, ADragWipesTheBandWithItsRepaintAndDrawsNoMore) {
    Run({downButton(20, 20), Move(22, 20)});
    // One outline comes from the press and two from the move of 2 pixels, which is still too short
    // to start a drag.
    EXPECT_EQ(BandEvents().size(), 3u);
    const int changes = host.drawingChanges;
    Run({Move(40, 20), Move(50, 20), upButton(50, 20)});
    EXPECT_EQ(BandEvents().size(), 3u);
    // The move to 40 both starts the drag and makes its first step, so it accounts for two of the
    // four repaints.
    EXPECT_EQ(host.drawingChanges, changes + 4); // drag start, two steps, release
}

TEST_F(GestureBandTest, AShiftBandOverAnElementLeavesTheDrawingSaved) {
    Run({downButton(20, 20, kShift), Move(30, 25, kShift)});
    EXPECT_EQ(state.selectionTool.step(), SelectionStep::Banding);
    EXPECT_FALSE(state.pressMark.open);
    EXPECT_FALSE(state.document.modified);
}

// Snapping cuts towards zero: with spacing 10, -27 becomes -20 and 27 becomes 20, so the band from
// (-50,50) reads 30, -30. Spacing 0 leaves the pointer as it is.
TEST_F(GestureBandTest, StatusReadOut) {
    const struct {
        const char* what;
        int spacing;
        std::vector<Ev> script;
        const char* status;
    } rows[] = {
        {"hover shows the snapped pointer", 5, {Move(-37, 42)}, "-35, 40"},
        {"hover without snapping", 0, {Move(-37, 42)}, "-37, 42"},
        {"a band reads its signed extent: right and down", 10,
         {downButton(-50, 50), Move(-27, 27)}, "30, -30"},
        {"a band reads its signed extent: left and up", 10,
         {downButton(-50, 50), Move(-77, 71)}, "-20, 20"},
        {"a drag reads the reference corner", 10,
         {downButton(0, 0), Move(10, -20)}, "LP: 10, -20"},
        {"an element drag reads its corner 1", 10,
         {downButton(20, 20), Move(35, 5)}, "LP: 10, 20"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // The scripts end with the button still down, so the gesture is reset by hand; otherwise
        // the next press would count as a second button.
        state.gesture = Gesture{};
        SetUp();
        state.program.settings.gridSpacing = r.spacing;
        Run(r.script);
        EXPECT_EQ(host.lastStatus(), r.status);
    }
}

// (12,27) and (17,29) both snap to (10,20), so the second move writes nothing; (21,29) snaps to
// (20,20) and does.
TEST_F(GestureBandTest, HoverWritesOnlyWhenTheSnappedPointChanges) {
    Play(Move(12, 27));
    const size_t texts = host.statusTexts.size();
    Play(Move(17, 29));
    EXPECT_EQ(host.statusTexts.size(), texts);
    Play(Move(21, 29));
    EXPECT_EQ(host.lastStatus(), "20, 20");
}

} // namespace

} // namespace cse
