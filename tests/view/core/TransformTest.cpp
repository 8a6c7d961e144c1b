/*
 * Checks the conversions between model points and surface pixels when scales and grid settings
 * live in one state object that is passed to each call. The fixture fills in the scales for a 200
 * by 198 surface before each test; the rounding and zero-scale tests then overwrite them. Tests of
 * single conversions compare whole points, so both axes and the flipped y direction are covered
 * together.
 */
#include <gtest/gtest.h>

#include "support/StateFixture.h"
#include "view/core/Transform.h"

namespace {
class TransformTest : public StateFixture {
protected:
    void SetUp() override { UpdateScales(state, 200, 198); }
};

TEST_F(TransformTest, ScalesUseTheReciprocalOf200Point3) {
    EXPECT_DOUBLE_EQ(state.ScaleX, 200 * 0.004992511233150275);
    EXPECT_DOUBLE_EQ(state.ScaleY, 198 * 0.004992511233150275);
    EXPECT_NEAR(state.ScaleX, 0.998502, 1e-6);
    EXPECT_NEAR(state.ScaleY, 0.988517, 1e-6);
}

// One pair serves both directions: the forward test reads model as input, the inverse test reads
// pixel.
struct MapRow {
    TPoint model;
    TPoint pixel;
};

TEST_F(TransformTest, ModelToScreenAtFactorOne) {
    const MapRow rows[] = {
        {{-100, 100}, {0, 0}},     {{0, 0}, {100, 99}},  {{100, -100}, {200, 198}},
        {{-101, 101}, {-1, -1}},   {{50, 50}, {150, 49}}, {{-50, -50}, {50, 148}},
    };
    // The row (-101, 101) lies outside the model square and must give -1 on both axes, so the
    // result is not clamped to the surface.
    for (const auto& r : rows)
        EXPECT_EQ(ModelToScreen(state, r.model), r.pixel) << r.model.X << "," << r.model.Y;
}

TEST_F(TransformTest, ScreenToModelIsTheInverseOnTheLattice) {
    const MapRow rows[] = {
        {{-100, 100}, {0, 0}}, {{0, 0}, {100, 99}}, {{100, -100}, {200, 198}},
        {{-50, 50}, {50, 49}}, {{99, -99}, {199, 197}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ScreenToModel(state, r.pixel), r.model) << r.pixel.X << "," << r.pixel.Y;
}

TEST_F(TransformTest, PixelsOutsideTheSurfaceConvertAsTheyAre) {
    // Here -50 / 0.998502 - 100 = -150.08 and 100 - 400 / 0.988517 = -304.65, which round to -150
    // and -305.
    EXPECT_EQ(ScreenToModel(state, {-50, 400}), (TPoint{-150, -305}));
}

TEST_F(TransformTest, HalvesRoundToEven) {
    // A scale of exactly 0.5 puts every odd offset on a half.
    state.ScaleX = 0.5;
    state.ScaleY = 0.5;
    EXPECT_EQ(ModelToScreen(state, {-99, 99}), (TPoint{0, 0}));   // 0.5 -> 0
    EXPECT_EQ(ModelToScreen(state, {-97, 97}), (TPoint{2, 2}));   // 1.5 -> 2
    // This row tells the rules apart: rounding halves up would give 3, while 1.5 above rules out
    // plain truncation.
    EXPECT_EQ(ModelToScreen(state, {-95, 95}), (TPoint{2, 2}));   // 2.5 -> 2
    state.ScaleX = 4;
    state.ScaleY = 4;
    EXPECT_EQ(ScreenToModel(state, {402, 398}), (TPoint{0, 0}));  // 0.5 -> 0, -0.5 -> 0
    EXPECT_EQ(ScreenToModel(state, {406, 394}), (TPoint{2, 2}));  // 1.5 -> 2
}

TEST_F(TransformTest, GridPointSnapsTheModelPoint) {
    state.Settings.SizeValue = 10;
    EXPECT_EQ(ScreenToGridPoint(state, {117, 82}), (TPoint{10, 10}));
    state.Settings.SnapToGrid = false;
    // With snapping off the spacing of 10 has no effect and the plain conversion, (17, 17), comes
    // through.
    EXPECT_EQ(ScreenToGridPoint(state, {117, 82}), ScreenToModel(state, {117, 82}));
}

TEST_F(TransformTest, AZeroScaleNeverFails) {
    state.ScaleX = 0;
    state.ScaleY = 0;
    TPoint p = ScreenToModel(state, {10, 10});
    EXPECT_EQ(p.X, INT32_MAX);
    // y is 100 minus an infinite quotient, so it runs to the lower limit while x runs to the upper
    // one.
    EXPECT_EQ(p.Y, INT32_MIN);
}
} // namespace
