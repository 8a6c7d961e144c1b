/*
 * Checks the mapping between model coordinates, which have 0 in the middle and y pointing up, and
 * surface pixels, which start at the top left with y pointing down. The fixture sets the scales
 * for a surface of 200 by 198, and the conversions read them from state.view, so a test that needs
 * other scales writes them there first. Going to the screen shifts by 100, scales and rounds;
 * going back divides by the scale. Device ratios and grid snapping are checked on top of these
 * conversions.
 */
#include <gtest/gtest.h>

#include "support/StateFixture.h"
#include "view/ViewTransform.h"

namespace cse {

namespace {
class TransformTest : public StateFixture {
protected:
    void SetUp() override { updateScales(state.view, 200, 198); }
};

TEST_F(TransformTest, ScalesUseTheReciprocalOf200Point3) {
    EXPECT_DOUBLE_EQ(state.view.scaleX, 200 * 0.004992511233150275);
    // Height is multiplied by the same reciprocal as width, so 198 rows give a slightly smaller
    // vertical scale and the two axes must not share one.
    EXPECT_DOUBLE_EQ(state.view.scaleY, 198 * 0.004992511233150275);
    EXPECT_NEAR(state.view.scaleX, 0.998502, 1e-6);
    EXPECT_NEAR(state.view.scaleY, 0.988517, 1e-6);
}

struct MapRow {
    Point model;
    Point pixel;
};

TEST_F(TransformTest, ModelToScreenAtFactorOne) {
    const MapRow rows[] = {
        {{-100, 100}, {0, 0}},     {{0, 0}, {100, 99}},  {{100, -100}, {200, 198}},
        {{-101, 101}, {-1, -1}},   {{50, 50}, {150, 49}}, {{-50, -50}, {50, 148}},
    };
    // For model (50, 50), x gives (50 + 100) * 0.998502 = 149.78, so 150, and y gives (100 - 50) *
    // 0.988517 = 49.43, so 49.
    for (const auto& r : rows)
        EXPECT_EQ(modelToScreen(state.view, r.model), r.pixel) << r.model.x << "," << r.model.y;
}

// The round trip is exact for these rows but not for every point: 201 model heights share 199
// pixel rows. Heights 57 and 56 both land on row 43, which converts back to 57.
TEST_F(TransformTest, ScreenToModelIsTheInverseOnTheLattice) {
    const MapRow rows[] = {
        {{-100, 100}, {0, 0}}, {{0, 0}, {100, 99}}, {{100, -100}, {200, 198}},
        {{-50, 50}, {50, 49}}, {{99, -99}, {199, 197}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(screenToModel(state.view, r.pixel), r.model) << r.pixel.x << "," << r.pixel.y;
}

// On a dense screen a model point lands on the device pixel nearest its exact place, which
// is not always the surface pixel's place blown up; the ratio 1 mapping is the plain one.
TEST_F(TransformTest, AtDeviceRatioPlacesAtDevicePrecision) {
    const ViewTransform plain = atDeviceRatio(state.view, 1);
    EXPECT_EQ(plain.scaleX, state.view.scaleX);
    EXPECT_EQ(plain.scaleY, state.view.scaleY);
    const struct {
        double ratio;
        Point model, device;
    } rows[] = {
        {2, {70, 70}, {339, 59}},      // 169.745 and 29.655 surface pixels, 170 and 30
        {2, {-100, 100}, {0, 0}},
        {2, {100, -100}, {399, 395}},  // 399.40 and 395.41
        {1.5, {0, 0}, {150, 148}},     // 149.78 and 148.28
        {1.25, {-50, 50}, {62, 62}},   // 62.41 and 61.78
    };
    for (const auto& r : rows) {
        EXPECT_EQ(modelToScreen(atDeviceRatio(state.view, r.ratio), r.model), r.device)
            << r.ratio << ": " << r.model.x << "," << r.model.y;
    }
    // Doubling this rounded pixel would give (340, 60), not the (339, 59) expected above at ratio
    // 2, so the ratio has to enter the scale before rounding.
    EXPECT_EQ(modelToScreen(state.view, {70, 70}), (Point{170, 30}));
}

TEST_F(TransformTest, PixelsOutsideTheSurfaceConvertAsTheyAre) {
    EXPECT_EQ(screenToModel(state.view, {-50, 400}), (Point{-150, -305}));
}

TEST_F(TransformTest, HalvesRoundToEven) {
    // A scale of exactly 0.5 puts every odd offset on a half.
    state.view.scaleX = 0.5;
    state.view.scaleY = 0.5;
    EXPECT_EQ(modelToScreen(state.view, {-99, 99}), (Point{0, 0}));   // 0.5 -> 0
    EXPECT_EQ(modelToScreen(state.view, {-97, 97}), (Point{2, 2}));   // 1.5 -> 2
    EXPECT_EQ(modelToScreen(state.view, {-95, 95}), (Point{2, 2}));   // 2.5 -> 2
    state.view.scaleX = 4;
    state.view.scaleY = 4;
    EXPECT_EQ(screenToModel(state.view, {402, 398}), (Point{0, 0}));  // 0.5 -> 0, -0.5 -> 0
    EXPECT_EQ(screenToModel(state.view, {406, 394}), (Point{2, 2}));  // 1.5 -> 2
}

TEST_F(TransformTest, GridPointSnapsTheModelPoint) {
    state.program.settings.gridSpacing = 10;
    // The pixel converts to model (17, 17), which snaps to 10 although 20 is nearer. Snapping is
    // already on in the fixture's state.
    EXPECT_EQ(screenToGridPoint(state.view, state.grid, {117, 82}), (Point{10, 10}));
    state.program.settings.snapToGrid = false;
    EXPECT_EQ(screenToGridPoint(state.view, state.grid, {117, 82}), screenToModel(state.view, {117, 82}));
}

TEST_F(TransformTest, AZeroScaleNeverFails) {
    state.view.scaleX = 0;
    state.view.scaleY = 0;
    Point p = screenToModel(state.view, {10, 10});
    // Dividing by zero gives infinity, which is clamped to the integer range. The shift by 100
    // must come before the clamp, or x would end at 2147483547.
    EXPECT_EQ(p.x, INT32_MAX);
    EXPECT_EQ(p.y, INT32_MIN);
}
} // namespace

} // namespace cse
