#include <gtest/gtest.h>
#include <climits>

#include "layout/ScreenFit.h"
#include "view/Zoom.h"

namespace cse {

namespace {
// An edge along an area: the window stays inside it where it fits, at its start where it
// does not; a screen left of or above the primary one starts below 0.
TEST(ScreenFit, AnEdgeKeepsTheWindowInsideTheArea) {
    const struct {
        int32_t wanted;
        int length, start, extent;
        int fitted;
    } rows[] = {
        {30, 300, 0, 1280, 30},             // inside: kept
        {0, 300, 48, 1232, 48},             // under a panel at the left: moved past it
        {1000, 300, 0, 1280, 980},          // partly off the far side
        {INT32_MAX, 300, 0, 1280, 980},     // the largest integer
        {INT32_MAX, 300, 1920, 1280, 2900}, // a second screen
        {INT32_MAX, 300, -1280, 1280, -300},
        {10, 2000, 0, 1280, 0},             // longer than the area: at its start
        {10, 1280, 0, 1280, 0},
        {77, 300, 0, 0, 77},                // no screen known: left as it is
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.wanted << " " << r.length << " in " << r.start
                                        << "+" << r.extent);
        EXPECT_EQ(fitEdge(r.wanted, r.length, r.start, r.extent), r.fitted);
    }
}

TEST(ScreenFit, ALengthIsNoLongerThanTheArea) {
    EXPECT_EQ(fitLength(400, 1024), 400);
    EXPECT_EQ(fitLength(INT32_MAX, 1024), 1024);
    EXPECT_EQ(fitLength(1025, 1024), 1024);
    EXPECT_EQ(fitLength(INT32_MAX, 0), kMaxSurfaceSide) << "no screen known";
    EXPECT_EQ(fitLength(INT32_MAX, 20000), kMaxSurfaceSide);
}
} // namespace

} // namespace cse
