/*
 * Checks snapping in two layers. The table drives snapToSpacing, the bare arithmetic, over
 * ordinary and extreme values; the fixture tests then drive resolveToGrid, which adds the snapping
 * switch and the start-up flag.
 */
#include <gtest/gtest.h>

#include "model/ModelFixture.h"
#include "model/Grid.h"

namespace cse {

namespace {
// One case: in, snapped with spacing, must give out on both axes.
struct SnapRow {
    int spacing;
    Point in;
    Point out;
};

class SnapTable : public ::testing::TestWithParam<SnapRow> {};

TEST_P(SnapTable, SnapsTowardZeroToAMultipleOfTheSpacing) {
    const SnapRow& r = GetParam();
    EXPECT_EQ(snapToSpacing(r.in, r.spacing), r.out)
        << "spacing " << r.spacing << " point " << r.in.x << "," << r.in.y;
}

// Rounding goes toward zero, so with spacing 10 both 17 and -17 keep one step, where rounding down
// would give -20. The magnitude of INT32_MIN, 2147483648, has no 32-bit form: as a spacing it
// holds INT32_MIN exactly once and INT32_MAX not at all, hence 0. For 1000003, 2147 steps make
// 2147006441.
INSTANTIATE_TEST_SUITE_P(
    Spacings, SnapTable,
    ::testing::Values(SnapRow{10, {17, -17}, {10, -10}}, SnapRow{10, {-5, 9}, {0, 0}},
                      SnapRow{10, {20, -20}, {20, -20}}, SnapRow{10, {-9, 9}, {0, 0}},
                      SnapRow{50, {49, 51}, {0, 50}}, SnapRow{50, {-149, 149}, {-100, 100}},
                      SnapRow{50, {-100, 100}, {-100, 100}}, SnapRow{50, {-51, 99}, {-50, 50}},
                      SnapRow{7, {-130, 129}, {-126, 126}}, SnapRow{7, {6, -6}, {0, 0}},
                      // No grid to snap to, and a negative spacing acting as its magnitude.
                      SnapRow{0, {17, -17}, {17, -17}}, SnapRow{0, {-130, 129}, {-130, 129}},
                      SnapRow{-10, {17, -17}, {10, -10}}, SnapRow{-7, {-130, 129}, {-126, 126}},
                      SnapRow{INT32_MIN, {5, -5}, {0, 0}},
                      SnapRow{1, {INT32_MIN, INT32_MAX}, {INT32_MIN, INT32_MAX}},
                      // At the ends of the integers the multiple is still exact.
                      SnapRow{3, {INT32_MIN, INT32_MAX}, {-2147483646, 2147483646}},
                      SnapRow{INT32_MAX, {INT32_MIN, INT32_MAX}, {-2147483647, 2147483647}},
                      SnapRow{INT32_MIN, {INT32_MIN, INT32_MAX}, {INT32_MIN, 0}},
                      SnapRow{1000003, {-2147483647, 2147483646}, {-2147006441, 2147006441}}));

class GridTest : public ModelFixture {};

// Either switch being off is enough to get the point back unchanged.
TEST_F(GridTest, ResolvesOnlyWhenSnappingIsOnAndStartUpHasFinished) {
    spacing = 10;
    snapOn = true;
    EXPECT_EQ(grid.resolveToGrid({17, -17}), (Point{10, -10}));

    snapOn = false;
    EXPECT_EQ(grid.resolveToGrid({17, -17}), (Point{17, -17}));

    snapOn = true;
    started = false;
    EXPECT_EQ(grid.resolveToGrid({17, -17}), (Point{17, -17}));
}

// The fixture built the grid before this test set a spacing, so a value copied at construction
// would fail here. With 7, 51 drops to 49.
TEST_F(GridTest, ReadsTheSpacingAtEveryCall) {
    spacing = 50;
    EXPECT_EQ(grid.resolveToGrid({49, 51}), (Point{0, 50}));
    spacing = 7;
    EXPECT_EQ(grid.resolveToGrid({49, 51}), (Point{49, 49}));
}
} // namespace

} // namespace cse
