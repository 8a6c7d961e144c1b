#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "editor/GestureScript.h"
#include "editor/HistoryCommands.h"

namespace cse {

// Snap To Corners: a dragged corner that comes within 6 surface pixels of a corner of an
// element the drag leaves where it is lands exactly on it, over the grid; the key that
// suspends snapping suspends the grid too.
namespace {

class GestureSnapTest : public GestureFixture {
protected:
    void SetUp() override {
        state.program.snapToCorners = true;
        Place(1, Square(-60, 40, 40)); // (-60,40) (-60,0) (-20,0) (-20,40)
        Place(2, {{{13, 37}, {8, -18}, {57, -23}, {61, 33}}});
        Place(3, Square(-70, -40, 30)); // (-70,-40) (-70,-70) (-40,-70) (-40,-40)
    }
    // The marker names the corner's place; the window puts it on the screen.
    static Point Marker(Point model) { return model; }
};

struct CornerDragRow {
    const char* what;
    bool snapToCorners;
    bool grid;
    Point press;
    std::vector<Ev> moves; // the first passes the threshold
    Point landed;          // the pressed corner
    const char* markers;   // every setting of the marker, "none" or the target
};

void PrintTo(const CornerDragRow& row, std::ostream* out) {
    *out << row.what;
}

class CornerDragSnap : public GestureSnapTest,
                       public ::testing::WithParamInterface<CornerDragRow> {};

TEST_P(CornerDragSnap, LandsOnANearCorner) {
    const CornerDragRow& r = GetParam();
    state.program.snapToCorners = r.snapToCorners;
    state.program.settings.snapToGrid = r.grid;
    Play(downButton(r.press.x, r.press.y));
    Run(r.moves);
    Corner* pressed = nullptr;
    for (auto& e : state.elements)
        for (auto& c : e.corners)
            if (e.used && c.selected) pressed = &c;
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->position(), r.landed);
    EXPECT_EQ(host.lastStatus(),
              "LP: " + std::to_string(r.landed.x) + ", " + std::to_string(r.landed.y));
    std::string markers;
    for (const auto& m : host.snapMarkers)
        markers += (markers.empty() ? "" : " ") + m;
    EXPECT_EQ(markers, r.markers);

    // The release keeps where it landed, as the start of the next drag, and the marker goes;
    // the pointer shows up on the corner.
    const Ev& last = r.moves.back();
    Play(upButton(last.at.x, last.at.y));
    EXPECT_EQ(pressed->position(), r.landed);
    EXPECT_EQ(pressed->baseX, r.landed.x);
    EXPECT_EQ(pressed->dragX, 0);
    EXPECT_EQ(host.snapMarker, std::nullopt);
    const Point p = Px(r.landed);
    const std::string move = "move " + std::to_string(p.x) + "," + std::to_string(p.y);
    EXPECT_NE(std::find(host.events.begin(), host.events.end(), move), host.events.end());
    EXPECT_EQ(undoCaption(state), "Undo Move Corners");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CornerDragSnap,
    ::testing::Values(
        CornerDragRow{"within_6_pixels_over_the_grid", true, true, {-20, 40},
                      {Move(0, 40), Move(11, 35)}, {13, 37}, "13,37"},
        CornerDragRow{"without_the_grid", true, false, {-20, 40}, {Move(0, 40), Move(18, 33)},
                      {13, 37}, "13,37"},
        CornerDragRow{"7_pixels_away_is_too_far", true, false, {-20, 40},
                      {Move(0, 40), Move(6, 33)}, {6, 33}, ""},
        CornerDragRow{"leaving_the_reach_unsnaps", true, true, {-20, 40},
                      {Move(0, 40), Move(11, 35), Move(30, 20)}, {30, 20}, "13,37 none"},
        CornerDragRow{"the_nearest_corner_wins", true, false, {-20, 40},
                      {Move(0, 40), Move(3, -13)}, {8, -18}, "8,-18"},
        CornerDragRow{"never_onto_a_corner_of_its_own_element", true, false, {-20, 0},
                      {Move(-20, 20), Move(-18, 37)}, {-18, 37}, ""},
        CornerDragRow{"the_key_suspends_corners_and_grid", true, true, {-20, 40},
                      {Move(0, 40, kMeta), Move(11, 35, kMeta)}, {11, 35}, ""},
        CornerDragRow{"switched_off_the_drag_is_the_classic_one", false, true, {-20, 40},
                      {Move(0, 40), Move(11, 35)}, {10, 30}, ""}),
    [](const auto& info) { return std::string(info.param.what); });

// The reach is 6 pixels of the surface, whatever the zoom: at 4 pixels a unit, a corner
// lands on a corner 13 units from any grid point that the grid alone never reaches.
TEST_F(GestureSnapTest, TheReachIsInPixelsAndWinsOverTheGridAtAnyZoom) {
    updateScales(state.view, 800, 798);
    Run({downButton(-20, 40), Move(0, 40), Move(10, 35)});
    EXPECT_EQ(At(1, 4), (Point{10, 30})) << "12 pixels away: the grid";
    Run({Move(12, 36)});
    EXPECT_EQ(At(1, 4), (Point{13, 37}));
    Run({upButton(12, 36)});
    EXPECT_EQ(At(1, 4), (Point{13, 37}));
}

TEST_F(GestureSnapTest, AnElementDragLandsWholeOnANearCorner) {
    select("C1.1*"); // left behind by the element drag
    Run({downButton(-55, -55), Move(-45, -55), Move(-9, -33)});
    // Corner 4 of element 3 comes within reach of (8, -18); the element moves rigidly so
    // that it lands there, off the grid that corner 1 would otherwise be on.
    EXPECT_EQ(At(3, 4), (Point{8, -18}));
    EXPECT_EQ(At(3, 1), (Point{-22, -18}));
    EXPECT_EQ(At(3, 2), (Point{-22, -48}));
    EXPECT_EQ(At(3, 3), (Point{8, -48}));
    EXPECT_EQ(host.snapMarker, Marker({8, -18}));
    Run({upButton(-9, -33)});
    EXPECT_EQ(At(3, 4), (Point{8, -18}));
    EXPECT_EQ(undoCaption(state), "Undo Move Elements");
    undoStep(state);
    EXPECT_EQ(At(3, 4), (Point{-40, -40}));
}

// A corner drag keeps every corner inside the drawing area: a snap that would push another
// dragged corner out of it is not made.
TEST_F(GestureSnapTest, ACornerDragDoesNotSnapACornerOutOfTheArea) {
    state.program.settings.snapToGrid = false;
    Place(4, Square(-99, -60, 10));
    Place(5, Square(-83, 43, 10)); // corner 2 at (-83, 33)
    select("C1.1* C4.1");
    Run({downButton(-60, 40), Move(-70, 40), Move(-80, 30)});
    // Within reach of (-83, 33), but corner 4.1, held at the left edge, would go to -102.
    EXPECT_EQ(At(1, 1), (Point{-80, 30}));
    EXPECT_EQ(At(4, 1), (Point{-99, -70}));
    EXPECT_EQ(host.snapMarker, std::nullopt);
    Run({upButton(-80, 30)});
    EXPECT_EQ(At(1, 1), (Point{-80, 30}));
}

// Snapping follows the pointer within a grid step, and the marker with it; a step that
// changes nothing draws nothing.
TEST_F(GestureSnapTest, SnapsBetweenGridStepsAndRepaintsOnlyOnAChange) {
    Run({downButton(-20, 40), Move(0, 40), Move(10, 30)});
    EXPECT_EQ(At(1, 4), (Point{10, 30}));
    const int changes = host.drawingChanges;
    Run({Move(11, 30)}); // the same grid point, 7 pixels away on Y
    EXPECT_EQ(host.drawingChanges, changes);
    Run({Move(11, 31)}); // the same grid point, now within reach
    EXPECT_EQ(At(1, 4), (Point{13, 37}));
    EXPECT_EQ(host.drawingChanges, changes + 1);
    Run({Move(12, 32)});
    EXPECT_EQ(host.drawingChanges, changes + 1);
    // Switched off in the middle of the drag, the next move takes the snap back.
    state.program.snapToCorners = false;
    Run({Move(12, 33)});
    EXPECT_EQ(At(1, 4), (Point{10, 30}));
    EXPECT_EQ(host.snapMarker, std::nullopt);
    Run({upButton(12, 33)});
}

// Bands and hovering never snap and never show the marker.
TEST_F(GestureSnapTest, OnlyDragsSnap) {
    Run({Move(12, 36), downButton(11, 36), Move(30, 20), upButton(30, 20)});
    EXPECT_TRUE(host.snapMarkers.empty());
}
} // namespace

} // namespace cse
