// The repaint writes most of its pixels itself and stamps pre-drawn labels and marks; every
// picture must still be, pixel for pixel, what the painter's own primitives draw, on plain
// and on dense screens.
#include <QImage>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <sstream>
#include <vector>

#include "support/StateFixture.h"
#include "picture/Picture.h"
#include "picture/PictureCache.h"
#include "picture/PainterPicture.h"
#include "view/ViewTransform.h"

namespace cse {

namespace {

class PictureMatchesPainterTest : public StateFixture {
  protected:
    // Empty when the two pictures agree, else where and how they first differ. The surface
    // is `width` x `height` pixels, drawn for a screen of `ratio` device pixels to a pixel.
    // The repaint draws three times with its cache: small elements are drawn part by part
    // the first time, recorded whole the second and stamped from the cache the third.
    std::string Mismatch(int width, int height, double ratio = 1) {
        updateScales(state.view, width, height);
        QImage plain(std::lround(width * ratio), std::lround(height * ratio), QImage::Format_RGB32);
        plain.setDevicePixelRatio(ratio);
        paintWithPainterOnly(state, plain);
        for (int repaint = 1; repaint <= 3; ++repaint) {
            QImage fast(plain.size(), QImage::Format_RGB32);
            fast.setDevicePixelRatio(ratio);
            paintCrossSection(state, fast, cache);
            std::string found = Compare(fast, plain, ratio);
            if (!found.empty()) return "repaint " + std::to_string(repaint) + ": " + found;
        }
        return {};
    }

    static std::string Compare(const QImage& fast, const QImage& plain, double ratio) {
        const int width = fast.width(), height = fast.height();
        if (fast.size() != plain.size()) return "sizes differ";
        if (fast.devicePixelRatio() != ratio || plain.devicePixelRatio() != ratio)
            return "ratio lost";
        int differing = 0;
        std::ostringstream first;
        const auto rowBytes = static_cast<std::size_t>(width) * 4;
        for (int y = 0; y < height; ++y) {
            // Rows whose bytes agree hold the same pixels: only the others are looked at
            // pixel by pixel, as the comparison is most of this test's time otherwise.
            if (std::memcmp(fast.constScanLine(y), plain.constScanLine(y), rowBytes) == 0)
                continue;
            for (int x = 0; x < width; ++x)
                if (fast.pixel(x, y) != plain.pixel(x, y) && differing++ == 0)
                    first << std::hex << "at " << std::dec << x << "," << y << std::hex << " drawn "
                          << fast.pixel(x, y) << " painter " << plain.pixel(x, y);
        }
        if (differing == 0) return {};
        return std::to_string(differing) + " pixels differ, first " + first.str();
    }

    void Switches(bool wireframe, bool numbering, bool sideReference, bool grid) {
        state.program.settings.wireframe = wireframe;
        state.program.settings.numbering = numbering;
        state.program.settings.sideLabels = sideReference;
        state.program.settings.gridVisible = grid;
    }

    // 50 squares of 16 units in 5 rows of 10, neighbours linked, every other one selected,
    // some corners selected and one the anchor.
    void FullTable() {
        for (int n = 1; n <= kMaxElements; ++n) {
            const int col = (n - 1) % 10, row = (n - 1) / 10;
            Place(n, Square(-80 + col * 16, 40 - row * 16, 16)).selected = n % 2 == 0;
        }
        for (int n = 1; n <= kMaxElements; ++n) {
            if (n % 10 != 0) link(n, RightSide, n + 1, LeftSide);
            if (n + 10 <= kMaxElements) link(n, BottomSide, n + 10, TopSide);
        }
        for (int n : {1, 7, 22, 50})
            state.elements[n].corners[n % 4 + 1].selected = true;
        state.elements[22].corners[3].selected = state.elements[22].corners[3].anchor = true;
    }

    // A seeded random drawing: upright and slanted elements anywhere near the surface, linked
    // or not, any switches and spacing; the surface size and ratio to draw it at.
    struct RandomSurface {
        int width, height;
        double ratio;
    };
    RandomSurface RandomDrawing(std::mt19937& rng);

    PictureCache cache;
};

// The whole table at the sizes the zoom commands give, in every mode the labels know.
TEST_F(PictureMatchesPainterTest, FullTableInEveryMode) {
    FullTable();
    for (int factor : {1, 2, 4})
        for (int mode = 0; mode < 16; ++mode) {
            Switches(mode & 1, mode & 2, mode & 4, mode & 8);
            state.program.settings.snapToGrid = mode & 1;
            EXPECT_EQ(Mismatch(200 * factor, 200 * factor - 2), "")
                << "factor " << factor << " mode " << mode;
        }
}

// The same on dense screens, whole and fractional ratios, with lines one to three pixels wide.
TEST_F(PictureMatchesPainterTest, FullTableInEveryModeOnDenseScreens) {
    FullTable();
    for (double ratio : {1.25, 1.5, 2.0, 3.0})
        for (int mode = 0; mode < 16; ++mode) {
            Switches(mode & 1, mode & 2, mode & 4, mode & 8);
            state.program.settings.snapToGrid = mode & 1;
            EXPECT_EQ(Mismatch(200, 198, ratio), "") << "ratio " << ratio << " mode " << mode;
        }
    Switches(false, true, true, true);
    EXPECT_EQ(Mismatch(800, 798, 2), "") << "factor 4 at ratio 2";
}

// One cache serves repaints whatever the switches and selection do in between; without a
// cache the repaint draws the same.
TEST_F(PictureMatchesPainterTest, OneCacheAcrossChangingRepaints) {
    Place(1, Square(-60, 30, 60));
    Place(2, Square(0, 30, 60));
    link(1, RightSide, 2, LeftSide);
    for (int step = 0; step < 8; ++step) {
        Switches(step & 1, true, true, step & 4);
        state.elements[1].selected = step & 2;
        state.elements[2].selected = !(step & 2);
        state.elements[2].corners[step % 4 + 1].selected = true;
        EXPECT_EQ(Mismatch(200, 198), "") << "step " << step;
        QImage once(200, 198, QImage::Format_RGB32), cached = once;
        paintCrossSection(state, once);
        paintCrossSection(state, cached, cache);
        EXPECT_EQ(once, cached) << "step " << step;
    }
}

// Shapes the direct drawing leaves to the painter, and the edges where the two meet.
struct SceneRow {
    const char* name;
    std::function<void(PictureMatchesPainterTest&, DocumentSession&)> build;
};

void PrintTo(const SceneRow& row, std::ostream* os) {
    *os << row.name;
}

class PictureSceneTest : public PictureMatchesPainterTest,
                         public ::testing::WithParamInterface<SceneRow> {};

TEST_P(PictureSceneTest, MatchesThePainter) {
    GetParam().build(*this, state);
    for (int mode = 0; mode < 4; ++mode) {
        Switches(mode & 1, true, true, mode & 2);
        for (QSize size : {QSize(200, 198), QSize(500, 498), QSize(37, 23)})
            for (double ratio : {1.0, 1.5, 2.0})
                EXPECT_EQ(Mismatch(size.width(), size.height(), ratio), "")
                    << "mode " << mode << " size " << size.width() << "x" << size.height()
                    << " ratio " << ratio;
    }
}

void Quad(DocumentSession& state, int n, CornerPoints corners, bool selected, bool linked) {
    Element& e = state.elements[n];
    e.init(true, corners);
    e.selected = selected;
    for (auto& c : e.connections)
        c.connected = linked;
    for (auto& c : e.corners)
        c.selected = c.anchor = true;
}

PictureMatchesPainterTest::RandomSurface
PictureMatchesPainterTest::RandomDrawing(std::mt19937& rng) {
    auto pick = [&](int low, int high) {
        return low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1));
    };
    for (auto& e : state.elements)
        e.used = false;
    const int count = pick(0, 12);
    for (int i = 0; i < count; ++i) {
        const int n = pick(1, kMaxElements);
        const int x = pick(-120, 110), y = pick(-110, 120);
        const int w = pick(0, 3) == 0 ? pick(0, 3) : pick(1, 80), h = pick(1, 80);
        CornerPoints corners{{{x, y}, {x, y - h}, {x + w, y - h}, {x + w, y}}};
        if (pick(0, 3) == 0)
            for (auto& c : corners)
                c = {c.x + pick(-15, 15), c.y + pick(-15, 15)};
        if (pick(0, 4) == 0) std::swap(corners[1], corners[3]);
        Quad(state, n, corners, pick(0, 1), false);
        for (auto& c : state.elements[n].connections)
            c.connected = pick(0, 1);
        for (auto& c : state.elements[n].corners) {
            c.selected = pick(0, 2) == 0;
            c.anchor = c.selected && pick(0, 3) == 0;
        }
    }
    Switches(pick(0, 1), pick(0, 1), pick(0, 1), pick(0, 1));
    state.program.settings.snapToGrid = pick(0, 1);
    const int spacings[] = {10, 7, 3, 50, 0, -9, 300, 2};
    state.program.settings.gridSpacing = spacings[pick(0, 7)];
    const int sizes[][2] = {{200, 198}, {400, 398}, {263, 150}, {3, 2}, {1, 1}, {90, 300}};
    const auto& size = sizes[pick(0, 5)];
    const double ratios[] = {1, 1, 1.25, 1.5, 1.75, 2, 2.5, 3};
    return {size[0], size[1], ratios[pick(0, 7)]};
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PictureSceneTest,
    ::testing::Values(
        SceneRow{"Slanted",
                 [](auto&, DocumentSession& state) {
                     Quad(state, 1, {{{-70, 40}, {-50, -20}, {30, -40}, {10, 60}}}, true, true);
                     Quad(state, 2, {{{20, 20}, {50, -10}, {80, 20}, {50, 50}}}, false, true);
                 }},
        SceneRow{"MirroredCornerOrder",
                 [](auto&, DocumentSession& state) {
                     Quad(state, 3, {{{40, 40}, {40, -10}, {-20, -10}, {-20, 40}}}, true, true);
                     Quad(state, 4, {{{-90, -90}, {-40, -90}, {-40, -30}, {-90, -30}}}, false, true);
                 }},
        SceneRow{
            "OnAndPastTheBorder",
            [](auto&, DocumentSession& state) {
                Quad(state, 1, {{{-100, 100}, {-100, -100}, {100, -100}, {100, 100}}}, false, true);
                Quad(state, 2, {{{-130, 120}, {-130, 50}, {-95, 50}, {-95, 120}}}, true, true);
                Quad(state, 3, {{{90, -60}, {90, -140}, {160, -140}, {160, -60}}}, false, true);
                Quad(state, 4, {{{99, 101}, {99, 99}, {101, 99}, {101, 101}}}, true, false);
            }},
        SceneRow{
            "FarOff",
            [](auto&, DocumentSession& state) {
                Quad(state, 5, {{{-5000, 40}, {-5000, -40}, {5000, -40}, {5000, 40}}}, true, true);
                Quad(state, 6, {{{-20, 90000}, {-20, -90000}, {20, -90000}, {20, 90000}}}, false, true);
                Quad(state, 7, {{{-90000, 10}, {0, -90000}, {90000, 0}, {0, 10}}}, true, false);
            }},
        SceneRow{"NoWidthOrHeight",
                 [](auto&, DocumentSession& state) {
                     Quad(state, 1, {{{-40, 40}, {-40, -40}, {-40, -40}, {-40, 40}}}, true, true);
                     Quad(state, 2, {{{0, 10}, {0, 10}, {60, 10}, {60, 10}}}, false, true);
                     Quad(state, 3, {{{30, 30}, {30, 30}, {30, 30}, {30, 30}}}, false, false);
                 }},
        SceneRow{"SmallAndOneUnit",
                 [](auto&, DocumentSession& state) {
                     Quad(state, 1, {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}, true, true);
                     Quad(state, 2, {{{10, 2}, {10, 0}, {12, 0}, {12, 2}}}, false, true);
                     Quad(state, 3, {{{-30, 5}, {-30, 0}, {-10, 0}, {-10, 5}}}, false, true);
                 }},
        SceneRow{"NumbersBeyondTheTable",
                 [](auto&, DocumentSession& state) {
                     Quad(state, 1, {{{-60, 30}, {-60, -30}, {0, -30}, {0, 30}}}, true, false);
                     Quad(state, 2, {{{10, 30}, {10, -30}, {70, -30}, {70, 30}}}, false, false);
                     state.elements[1].slot = 1234567;
                     state.elements[2].slot = -42;
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// A small slanted element is stamped from the cache like an upright one: recorded at one
// place, the stamp is used wherever the element goes by whole pixels, and must be the
// painter's pixels there too, dotted slanted sides included, up to the image's edges (where
// the painter trims what it draws) and past them. The places step by one pixel near the
// edges and more coarsely between them. A second bent element stays where it is, drawn in
// the same repaint, as a drag that keeps links bends two.
TEST_F(PictureMatchesPainterTest, SlantedElementsStampedWhereverTheyGo) {
    const struct {
        const char* name;
        CornerPoints corners;
    } shapes[] = {
        // A square with one corner left behind, as a drag that keeps links bends one.
        {"bent square", {{{0, 0}, {0, -16}, {16, -16}, {26, 0}}}},
        {"sliver", {{{0, 0}, {3, -20}, {5, -20}, {2, 0}}}},
        {"crossed", {{{0, 0}, {16, -16}, {16, 0}, {0, -16}}}},
        {"mirrored order", {{{0, 0}, {18, -3}, {15, -19}, {-2, -14}}}},
        {"on one line", {{{0, 0}, {8, -8}, {16, -16}, {4, -4}}}},
    };
    std::vector<int> places;
    for (int v = -118; v <= 118; v += 1)
        if (std::abs(v) >= 86 || v % 9 == 0) places.push_back(v);
    for (const auto& shape : shapes)
        for (int mode = 0; mode < 4; ++mode) {
            const bool linked = mode & 1, wireframe = mode & 2;
            Switches(wireframe, true, true, false);
            for (bool across : {true, false})
                for (int v : places) {
                    const Point at = across ? Point{v, 10} : Point{-8, v};
                    CornerPoints corners = shape.corners;
                    for (auto& c : corners)
                        c = {c.x + at.x, c.y + at.y};
                    Quad(state, 7, corners, mode == 1 || mode == 2, linked);
                    Quad(state, 3, {{{-60, -50}, {-60, -66}, {-44, -66}, {-34, -50}}}, mode == 3,
                         true);
                    ASSERT_EQ(Mismatch(200, 198), "")
                        << shape.name << " linked " << linked << " wireframe " << wireframe
                        << " at " << at.x << "," << at.y;
                }
            // The same shapes on a dense screen, where the painter draws them.
            EXPECT_EQ(Mismatch(200, 198, 2), "") << shape.name << " mode " << mode;
        }
}

// Labels a billion pixels off the surface leave it alone. (The painter's own box fill
// wraps such coordinates round and paints a band across the picture.)
TEST_F(PictureMatchesPainterTest, LabelsFarOffLeaveTheSurfaceAlone) {
    Quad(state, 7, {{{INT32_MIN, 10}, {0, INT32_MIN}, {INT32_MAX, 0}, {0, 10}}}, true, false);
    updateScales(state.view, 500, 498);
    for (double ratio : {1.0, 2.0})
        for (bool wireframe : {false, true}) {
            Switches(wireframe, false, false, false);
            QImage bare(std::lround(500 * ratio), std::lround(498 * ratio), QImage::Format_RGB32);
            bare.setDevicePixelRatio(ratio);
            QImage labelled = bare;
            paintCrossSection(state, bare, cache);
            Switches(wireframe, true, true, false);
            paintCrossSection(state, labelled, cache);
            EXPECT_EQ(bare, labelled) << "wireframe " << wireframe << " ratio " << ratio;
        }
}

// Seeded random drawings. A failure names its seed.
TEST_F(PictureMatchesPainterTest, RandomDrawings) {
    for (unsigned seed = 1; seed <= 120; ++seed) {
        std::mt19937 rng(seed);
        const RandomSurface surface = RandomDrawing(rng);
        ASSERT_EQ(Mismatch(surface.width, surface.height, surface.ratio), "")
            << "seed " << seed << " ratio " << surface.ratio;
    }
}

// A part drawn on its own holds the whole picture's pixels, whatever it cuts through (a
// body, a dotted side, a label, a corner mark, the dots, the frame) and whatever the image
// held before: a colour the picture never has, or another drawing's picture. Parts reach
// past the image's edges, are one pixel, or nothing.
TEST_F(PictureMatchesPainterTest, APartDrawnAloneIsTheWholePictureThere) {
    for (unsigned seed = 1; seed <= 120; ++seed) {
        std::mt19937 rng(seed);
        const RandomSurface surface = RandomDrawing(rng);
        updateScales(state.view, surface.width, surface.height);
        QImage whole(std::lround(surface.width * surface.ratio),
                     std::lround(surface.height * surface.ratio), QImage::Format_RGB32);
        whole.setDevicePixelRatio(surface.ratio);
        paintCrossSection(state, whole, cache);
        // Another drawing's picture, drawn at the same size by another cache.
        QImage other = whole;
        for (auto& e : state.elements)
            std::swap(e.selected, e.used);
        PictureCache otherCache;
        paintCrossSection(state, other, otherCache);
        for (auto& e : state.elements)
            std::swap(e.selected, e.used);
        auto pick = [&](int low, int high) {
            return low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1));
        };
        const int w = whole.width(), h = whole.height();
        for (int part = 0; part < 12; ++part) {
            int left = pick(-3, w), top = pick(-3, h);
            // The last parts are small ones near an element's corner, inside or just outside
            // the element, where they cut through its lines, labels and marks or lie where
            // only a mark reaches.
            const Element& e = state.elements[pick(1, kMaxElements)];
            if (part >= 5 && e.used) {
                const Point c = modelToScreen(atDeviceRatio(state.view, surface.ratio),
                                              e.corners[pick(1, 4)].position());
                left = c.x + pick(-12, 12);
                top = c.y + pick(-12, 12);
            }
            const QRect within = part == 0   ? QRect(left, top, 1, 1)
                                 : part == 1 ? QRect(left, top, 0, 0)
                                 : part == 2 ? QRect(-5, top, w + 10, pick(1, h))
                                 : part >= 5 ? QRect(left, top, pick(1, 6), pick(1, 6))
                                             : QRect(left, top, pick(1, w), pick(1, h));
            QImage drawn = part % 2 ? other.copy() : QImage(whole.size(), QImage::Format_RGB32);
            if (part % 2 == 0) drawn.fill(0x00123456);
            drawn.setDevicePixelRatio(surface.ratio);
            paintCrossSection(state, drawn, cache, within);
            EXPECT_EQ(drawn.devicePixelRatio(), surface.ratio);
            // (A part off the image draws nothing there; copy() would take the whole.)
            const QRect there = within & whole.rect();
            if (there.isEmpty()) continue;
            EXPECT_EQ(drawn.copy(there), whole.copy(there))
                << "seed " << seed << " part " << part << " at " << within.x() << "," << within.y()
                << " " << within.width() << "x" << within.height();
        }
    }
}

// The dots' places are kept from one repaint to the next; each thing they follow from,
// changed between repaints, moves them as the painter would.
TEST_F(PictureMatchesPainterTest, DotsFollowSpacingSnappingStartAndSize) {
    Switches(false, false, false, true);
    state.program.settings.snapToGrid = true;
    const struct {
        const char* change;
        std::function<void(DocumentSession&)> apply;
        QSize size;
    } steps[] = {
        {"spacing 10", [](DocumentSession& state) { state.program.settings.gridSpacing = 10; }, {200, 198}},
        {"spacing 7", [](DocumentSession& state) { state.program.settings.gridSpacing = 7; }, {200, 198}},
        {"spacing -7", [](DocumentSession& state) { state.program.settings.gridSpacing = -7; }, {200, 198}},
        {"snapping off", [](DocumentSession& state) { state.program.settings.snapToGrid = false; }, {200, 198}},
        {"snapping on", [](DocumentSession& state) { state.program.settings.snapToGrid = true; }, {200, 198}},
        {"before start-up", [](DocumentSession& state) { state.program.appStarted = false; }, {200, 198}},
        {"started", [](DocumentSession& state) { state.program.appStarted = true; }, {200, 198}},
        {"wider", [](DocumentSession&) {}, {260, 198}},
        {"taller", [](DocumentSession&) {}, {260, 300}},
        {"spacing 0", [](DocumentSession& state) { state.program.settings.gridSpacing = 0; }, {260, 300}},
        {"spacing 3", [](DocumentSession& state) { state.program.settings.gridSpacing = 3; }, {260, 300}},
    };
    for (const auto& step : steps) {
        step.apply(state);
        EXPECT_EQ(Mismatch(step.size.width(), step.size.height()), "") << step.change;
        // Another ratio moves every dot; the plain one after it moves them back.
        EXPECT_EQ(Mismatch(step.size.width(), step.size.height(), 1.5), "") << step.change;
    }
}

// The densest grid, where every dot's column and row come from the per-axis mapping.
TEST_F(PictureMatchesPainterTest, SpacingOneGrid) {
    Place(1, Square(-60, 30, 60)).corners[1].selected = true;
    Switches(false, true, true, true);
    state.program.settings.gridSpacing = 1;
    for (bool snap : {false, true}) {
        state.program.settings.snapToGrid = snap;
        EXPECT_EQ(Mismatch(200, 198), "") << "snap " << snap;
        EXPECT_EQ(Mismatch(347, 611), "") << "snap " << snap;
        // Dots a line wide that overlap their neighbours.
        EXPECT_EQ(Mismatch(200, 198, 1.5), "") << "snap " << snap;
        EXPECT_EQ(Mismatch(200, 198, 2), "") << "snap " << snap;
    }
}

} // namespace

} // namespace cse
