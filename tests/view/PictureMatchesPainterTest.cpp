// The repaint writes most of its pixels itself and stamps pre-drawn labels and marks; every
// picture must still be, pixel for pixel, what the painter's own primitives draw.
#include <QImage>
#include <climits>
#include <functional>
#include <random>
#include <sstream>

#include "support/StateFixture.h"
#include "view/Picture.h"
#include "view/PictureCache.h"
#include "view/PictureReference.h"
#include "view/core/Transform.h"

namespace {

// Paints one state twice, by the normal repaint and by the painter alone, and compares the
// results. Tests only build the state and set the switches; Mismatch does the rest, and the cache
// lives on between its calls within one test.
class PictureMatchesPainterTest : public StateFixture {
  protected:
    // Empty when the two pictures agree, else where and how they first differ.
    std::string Mismatch(int width, int height) {
        // The scales must fit the surface before either picture is painted, because model points
        // are turned into pixels through them.
        UpdateScales(state, width, height);
        // Qt leaves a new image's pixels uninitialised, so both painters have to cover the whole
        // surface for the comparison to hold.
        QImage fast(width, height, QImage::Format_RGB32), plain = fast;
        PaintCrossSection(state, fast, cache);
        PaintWithPainterOnly(state, plain);
        if (fast.size() != plain.size()) return "sizes differ";
        int differing = 0;
        std::ostringstream first;
        // The counter goes up only for a pixel that differs, because the right side of && is
        // skipped otherwise. The text is therefore written once, for the topmost and then leftmost
        // difference.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (fast.pixel(x, y) != plain.pixel(x, y) && differing++ == 0)
                    first << std::hex << "at " << std::dec << x << "," << y << std::hex << " drawn "
                          << fast.pixel(x, y) << " painter " << plain.pixel(x, y);
        if (differing == 0) return {};
        return std::to_string(differing) + " pixels differ, first " + first.str();
    }

    // Sets all four switches at once, so none is carried over from an earlier round. Spacing and
    // snapping are left as they are.
    void Switches(bool wireframe, bool numbering, bool sideReference, bool grid) {
        state.Settings.Wireframe = wireframe;
        state.Settings.Numbering = numbering;
        state.Settings.SideReference = sideReference;
        state.Settings.GridVisible = grid;
    }

    // 50 squares of 16 units in 5 rows of 10, neighbours linked, every other one selected,
    // some corners selected and one the anchor.
    void FullTable() {
        // Slot 1 starts at (-80, 40). Slot 50 has column 9 and row 4, so it starts at (64, -24)
        // and ends at (80, -40), which keeps the whole table inside the surface.
        for (int n = 1; n <= MaxElems; ++n) {
            const int col = (n - 1) % 10, row = (n - 1) / 10;
            Place(n, Square(-80 + col * 16, 40 - row * 16, 16)).Selected = n % 2 == 0;
        }
        // The last column has no right neighbour: slot 10 must not be linked to 11, which begins
        // the next row. Slots 41 to 50 likewise have none below.
        for (int n = 1; n <= MaxElems; ++n) {
            if (n % 10 != 0) Link(n, sdRight, n + 1, sdLeft);
            if (n + 10 <= MaxElems) Link(n, sdBottom, n + 10, sdTop);
        }
        // The expression n % 4 + 1 stays within the corner numbers 1 to 4: slot 1 gets corner 2,
        // slot 7 corner 4, and slots 22 and 50 corner 3.
        for (int n : {1, 7, 22, 50})
            state.Elems[n].Corners[n % 4 + 1].Selected = true;
        state.Elems[22].Corners[3].Selected = state.Elems[22].Corners[3].Anchor = true;
    }

    // Shared by all repaints of one test, so an entry that wrongly outlives a change of size,
    // switches or selection shows up as a mismatch. Each test gets a new fixture and thus a new
    // cache.
    TPictureCache cache;
};

// The whole table at the sizes the zoom commands give, in every mode the labels know.
TEST_F(PictureMatchesPainterTest, FullTableInEveryMode) {
    FullTable();
    for (int factor : {1, 2, 4})
        for (int mode = 0; mode < 16; ++mode) {
            // The bits of mode are the switches: mode 5, for instance, is wireframe with side
            // labels, and through its lowest bit also turns snapping on.
            Switches(mode & 1, mode & 2, mode & 4, mode & 8);
            state.Settings.SnapToGrid = mode & 1;
            EXPECT_EQ(Mismatch(200 * factor, 200 * factor - 2), "")
                << "factor " << factor << " mode " << mode;
        }
}

// One cache serves repaints whatever the switches and selection do in between; without a
// cache the repaint draws the same.
TEST_F(PictureMatchesPainterTest, OneCacheAcrossChangingRepaints) {
    Place(1, Square(-60, 30, 60));
    Place(2, Square(0, 30, 60));
    Link(1, sdRight, 2, sdLeft);
    for (int step = 0; step < 8; ++step) {
        Switches(step & 1, true, true, step & 4);
        state.Elems[1].Selected = step & 2;
        state.Elems[2].Selected = !(step & 2);
        // Corner selections are not taken back, so steps 0 to 3 add one mark each and steps 4 to 7
        // run with all four.
        state.Elems[2].Corners[step % 4 + 1].Selected = true;
        EXPECT_EQ(Mismatch(200, 198), "") << "step " << step;
        QImage once(200, 198, QImage::Format_RGB32), cached = once;
        PaintCrossSection(state, once);
        PaintCrossSection(state, cached, cache);
        EXPECT_EQ(once, cached) << "step " << step;
    }
}

// Shapes the direct drawing leaves to the painter, and the edges where the two meet.
struct SceneRow {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::function<void(PictureMatchesPainterTest&, State&)> build;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name; without it the row
// would appear as raw bytes.
void PrintTo(const SceneRow& row, std::ostream* os) {
    *os << row.name;
}

class PictureSceneTest : public PictureMatchesPainterTest,
                         public ::testing::WithParamInterface<SceneRow> {};

TEST_P(PictureSceneTest, MatchesThePainter) {
    // The scene is built once; the modes below change only the switches, so a build step must
    // leave the elements complete.
    GetParam().build(*this, state);
    for (int mode = 0; mode < 4; ++mode) {
        Switches(mode & 1, true, true, mode & 2);
        for (QSize size : {QSize(200, 198), QSize(500, 498), QSize(37, 23)})
            EXPECT_EQ(Mismatch(size.width(), size.height()), "")
                << "mode " << mode << " size " << size.width() << "x" << size.height();
    }
}

// Fills one slot directly, without looking for neighbours: linked sets only the flags of its four
// sides, with no partner needed. Each corner is selected and an anchor, so each gets a red mark,
// including those off the surface.
void Quad(State& S, int n, TCorners corners, bool selected, bool linked) {
    TElems& e = S.Elems[n];
    e.Init(true, corners);
    e.Selected = selected;
    for (auto& c : e.Connections)
        c.Connected = linked;
    for (auto& c : e.Corners)
        c.Selected = c.Anchor = true;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PictureSceneTest,
    ::testing::Values(
        SceneRow{"Slanted",
                 [](auto&, State& S) {
                     // No side of either shape is upright or level; the second is a diamond.
                     Quad(S, 1, {{{-70, 40}, {-50, -20}, {30, -40}, {10, 60}}}, true, true);
                     Quad(S, 2, {{{20, 20}, {50, -10}, {80, 20}, {50, 50}}}, false, true);
                 }},
        SceneRow{"MirroredCornerOrder",
                 [](auto&, State& S) {
                     // Corners usually run top left, bottom left, bottom right, top right. Slot 3
                     // starts at the top right and runs the other way round; slot 4 keeps the
                     // direction but starts at the bottom left, so its first side is the bottom
                     // one.
                     Quad(S, 3, {{{40, 40}, {40, -10}, {-20, -10}, {-20, 40}}}, true, true);
                     Quad(S, 4, {{{-90, -90}, {-40, -90}, {-40, -30}, {-90, -30}}}, false, true);
                 }},
        SceneRow{
            "OnAndPastTheBorder",
            [](auto&, State& S) {
                // The first shape has its sides on the limits of the drawing area, at -100 and
                // 100. The second and third reach over a corner of it, and the last is a 2-unit
                // square around the point (100, 100).
                Quad(S, 1, {{{-100, 100}, {-100, -100}, {100, -100}, {100, 100}}}, false, true);
                Quad(S, 2, {{{-130, 120}, {-130, 50}, {-95, 50}, {-95, 120}}}, true, true);
                Quad(S, 3, {{{90, -60}, {90, -140}, {160, -140}, {160, -60}}}, false, true);
                Quad(S, 4, {{{99, 101}, {99, 99}, {101, 99}, {101, 101}}}, true, false);
            }},
        SceneRow{
            "FarOff",
            [](auto&, State& S) {
                // The long sides at y 40 and -40 cross the surface with both ends far outside it,
                // so the dotted lines have to be cut to the visible part and still match.
                Quad(S, 5, {{{-5000, 40}, {-5000, -40}, {5000, -40}, {5000, 40}}}, true, true);
                Quad(S, 6, {{{-20, 90000}, {-20, -90000}, {20, -90000}, {20, 90000}}}, false, true);
                Quad(S, 7, {{{-90000, 10}, {0, -90000}, {90000, 0}, {0, 10}}}, true, false);
            }},
        SceneRow{"NoWidthOrHeight",
                 [](auto&, State& S) {
                     // The first has no width, the second no height, and the third is a single
                     // point, so some or all of their sides have zero length.
                     Quad(S, 1, {{{-40, 40}, {-40, -40}, {-40, -40}, {-40, 40}}}, true, true);
                     Quad(S, 2, {{{0, 10}, {0, 10}, {60, 10}, {60, 10}}}, false, true);
                     Quad(S, 3, {{{30, 30}, {30, 30}, {30, 30}, {30, 30}}}, false, false);
                 }},
        SceneRow{"SmallAndOneUnit",
                 [](auto&, State& S) {
                     // These bodies are smaller than their labels, so the label boxes spill over
                     // the outline and onto whatever lies beside it.
                     Quad(S, 1, {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}, true, true);
                     Quad(S, 2, {{{10, 2}, {10, 0}, {12, 0}, {12, 2}}}, false, true);
                     Quad(S, 3, {{{-30, 5}, {-30, 0}, {-10, 0}, {-10, 5}}}, false, true);
                 }},
        SceneRow{"NumbersBeyondTheTable",
                 [](auto&, State& S) {
                     Quad(S, 1, {{{-60, 30}, {-60, -30}, {0, -30}, {0, 30}}}, true, false);
                     Quad(S, 2, {{{10, 30}, {10, -30}, {70, -30}, {70, 30}}}, false, false);
                     // The label shows ElemNo and not the slot, so it can be a number outside 1 to
                     // 50, with more digits or a minus sign.
                     S.Elems[1].ElemNo = 1234567;
                     S.Elems[2].ElemNo = -42;
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Labels a billion pixels off the surface leave it alone. (The painter's own box fill
// wraps such coordinates round and paints a band across the picture.)
TEST_F(PictureMatchesPainterTest, LabelsFarOffLeaveTheSurfaceAlone) {
    // Taking the averages as the painter's version does, the number lands at (0, -536870907): the
    // x values add up to -1, and -1 / 4 is 0. "T" lands at x -1073741824 and "L" at about that
    // value on both axes. The sums need 64 bits.
    Quad(state, 7, {{{INT32_MIN, 10}, {0, INT32_MIN}, {INT32_MAX, 0}, {0, 10}}}, true, false);
    UpdateScales(state, 500, 498);
    for (bool wireframe : {false, true}) {
        // The comparison is between the repaint without labels and the same repaint with them, so
        // the painter's version plays no part here.
        Switches(wireframe, false, false, false);
        QImage bare(500, 498, QImage::Format_RGB32), labelled = bare;
        PaintCrossSection(state, bare, cache);
        Switches(wireframe, true, true, false);
        PaintCrossSection(state, labelled, cache);
        EXPECT_EQ(bare, labelled) << "wireframe " << wireframe;
    }
}

// Seeded random drawings: upright and slanted elements anywhere near the surface, linked
// or not, any switches, spacing and surface size. A failure names its seed.
TEST_F(PictureMatchesPainterTest, RandomDrawings) {
    for (unsigned seed = 1; seed <= 120; ++seed) {
        // A new generator for each seed, so the drawing of a failing seed does not depend on the
        // seeds before it; only the cache carries over.
        std::mt19937 rng(seed);
        auto pick = [&](int low, int high) {
            // Both ends are included: pick(0, 3) takes the remainder by 4 and gives 0 to 3. The
            // value of high must not be below low.
            return low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1));
        };
        // The state outlives each round, so the elements of the previous seed have to be switched
        // off first.
        for (auto& e : state.Elems)
            e.Used = false;
        const int count = pick(0, 12);
        for (int i = 0; i < count; ++i) {
            // The same slot can come up twice; the later element then replaces the earlier one, so
            // fewer than count may be drawn.
            const int n = pick(1, MaxElems);
            const int x = pick(-120, 110), y = pick(-110, 120);
            // About one element in four is 0 to 3 units wide, which brings up bodies without
            // width; the height is at least 1.
            const int w = pick(0, 3) == 0 ? pick(0, 3) : pick(1, 80), h = pick(1, 80);
            TCorners corners{{{x, y}, {x, y - h}, {x + w, y - h}, {x + w, y}}};
            if (pick(0, 3) == 0)
                for (auto& c : corners)
                    c = {c.X + pick(-15, 15), c.Y + pick(-15, 15)};
            // Exchanging two opposite corners reverses the direction in which the corners run.
            if (pick(0, 4) == 0) std::swap(corners[1], corners[3]);
            // Quad marks all corners and clears all links; the two loops below then replace both
            // with random choices.
            Quad(state, n, corners, pick(0, 1), false);
            for (auto& c : state.Elems[n].Connections)
                c.Connected = pick(0, 1);
            for (auto& c : state.Elems[n].Corners) {
                c.Selected = pick(0, 2) == 0;
                // Only a selected corner can become the anchor here.
                c.Anchor = c.Selected && pick(0, 3) == 0;
            }
        }
        Switches(pick(0, 1), pick(0, 1), pick(0, 1), pick(0, 1));
        state.Settings.SnapToGrid = pick(0, 1);
        // Includes 0, which draws no dots, -9, which counts as 9, and 300, where only the place at
        // -130 is walked on each axis.
        const int spacings[] = {10, 7, 3, 50, 0, -9, 300, 2};
        state.Settings.SizeValue = spacings[pick(0, 7)];
        const int sizes[][2] = {{200, 198}, {400, 398}, {263, 150}, {3, 2}, {1, 1}, {90, 300}};
        const auto& size = sizes[pick(0, 5)];
        ASSERT_EQ(Mismatch(size[0], size[1]), "") << "seed " << seed;
    }
}

// The dots' places are kept from one repaint to the next; each thing they follow from,
// changed between repaints, moves them as the painter would.
TEST_F(PictureMatchesPainterTest, DotsFollowSpacingSnappingStartAndSize) {
    Switches(false, false, false, true);
    state.Settings.SnapToGrid = true;
    const struct {
        const char* change;
        std::function<void(State&)> apply;
        QSize size;
    } steps[] = {
        {"spacing 10", [](State& S) { S.Settings.SizeValue = 10; }, {200, 198}},
        {"spacing 7", [](State& S) { S.Settings.SizeValue = 7; }, {200, 198}},
        {"spacing -7", [](State& S) { S.Settings.SizeValue = -7; }, {200, 198}},
        {"snapping off", [](State& S) { S.Settings.SnapToGrid = false; }, {200, 198}},
        {"snapping on", [](State& S) { S.Settings.SnapToGrid = true; }, {200, 198}},
        {"before start-up", [](State& S) { S.AppStarted = false; }, {200, 198}},
        {"started", [](State& S) { S.AppStarted = true; }, {200, 198}},
        {"wider", [](State&) {}, {260, 198}},
        {"taller", [](State&) {}, {260, 300}},
        {"spacing 0", [](State& S) { S.Settings.SizeValue = 0; }, {260, 300}},
        {"spacing 3", [](State& S) { S.Settings.SizeValue = 3; }, {260, 300}},
    };
    // The changes add up: "wider" and "taller" still run at spacing -7 with snapping on. Each step
    // alters one thing, so a failure names the change that the kept places missed.
    for (const auto& step : steps) {
        step.apply(state);
        EXPECT_EQ(Mismatch(step.size.width(), step.size.height()), "") << step.change;
    }
}

// The densest grid, where every dot's column and row come from the per-axis mapping.
TEST_F(PictureMatchesPainterTest, SpacingOneGrid) {
    Place(1, Square(-60, 30, 60)).Corners[1].Selected = true;
    Switches(false, true, true, true);
    // From -130 to 130 this gives 261 places on each axis, 68121 in all.
    state.Settings.SizeValue = 1;
    for (bool snap : {false, true}) {
        state.Settings.SnapToGrid = snap;
        EXPECT_EQ(Mismatch(200, 198), "") << "snap " << snap;
        // The two sizes alternate, so the places kept for one must be worked out again for the
        // other, and width and height are scaled by different amounts.
        EXPECT_EQ(Mismatch(347, 611), "") << "snap " << snap;
    }
}

} // namespace
