// The numbers of the zoom commands: reading a typed factor, its caption, and which factors
// the window can take.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

#include "view/Zoom.h"

namespace cse {

namespace {

TEST(TextToFloat, ReadsDecimalNumbersOnly) {
    struct Row {
        const char* text;
        std::optional<double> value;
    };
    const Row rows[] = {
        {"1", 1.0},    {"2.5", 2.5}, {" 2.5 ", 2.5}, {"+3", 3.0},  {"-1", -1.0},
        {".5", 0.5},   {"5.", 5.0},  {"1e1", 10.0},  {"abc", {}},  {"", {}},
        {"2,5", {}},   {"1.5x", {}}, {"inf", {}},    {"nan", {}},  {"-inf", {}},
        {"1e400", {}}, {"--1", {}},  {"+", {}},      {"0x10", {}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(textToFloat(r.text), r.value) << '"' << r.text << '"';
}

TEST(FloatText, GeneralFormatWith15Digits) {
    EXPECT_EQ(floatText(1.0L), "1");
    EXPECT_EQ(floatText(2.5L), "2.5");
    EXPECT_EQ(floatText(static_cast<long double>(1.1f)), "1.10000002384186");
    EXPECT_EQ(floatText(1.5e20L), "1.5e+20");
    EXPECT_EQ(lastFactorCaption(1.0f), "Reset To Last Factor (1:1)");
    EXPECT_EQ(lastFactorCaption(2.5f), "Reset To Last Factor (2.5:1)");
    EXPECT_EQ(lastFactorCaption(1.1f), "Reset To Last Factor (1.10000002384186:1)");
}

TEST(SurfaceForFactor, IsTwoHundredTimesTheFactorAndTwoLessHigh) {
    EXPECT_EQ(surfaceForFactor(1).width, 200);
    EXPECT_EQ(surfaceForFactor(1).height, 198);
    EXPECT_EQ(surfaceForFactor(2.5).width, 500);
    EXPECT_EQ(surfaceForFactor(2.5).height, 498);
    EXPECT_EQ(surfaceForFactor(1.1f).width, 220);
}

TEST(FactorFits, RefusesWhatTheWindowCannotShow) {
    EXPECT_EQ(kMaxSurfaceSide, 8192);
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        double factor;
        bool fits;
    };
    const Row rows[] = {
        {1, true},      {2.5, true}, {0.015, true}, // a surface of 3 x 1
        {0.01, false},                              // 2 x 0: a zero scale
        {0, false},     {-1, false}, {inf, false},  {-inf, false}, {std::nan(""), false},
        // The window stays within 8192 pixels a side, 14 by 80 beyond the surface: a
        // surface of 8100 by 8098 fits, 8120 by 8118 does not (8198 high).
        {1e300, false}, {40.5, true}, {40.6, false}, {163, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(factorFits(r.factor, 14, 80), r.fits) << r.factor;
}

// On a 1280 x 1024 screen whose windows have 994 pixels of height, with a window 14 wider
// and 80 higher than its surface: factor 4 (800 x 798) fits, 5 does not.
TEST(StepFitsScreen, TheWindowMustFitTheScreensRoomOnBothSides) {
    const struct {
        int factor, roomWidth, roomHeight;
        bool fits;
    } rows[] = {
        {4, 1280, 994, true},   {5, 1280, 994, false}, {4, 813, 994, false},
        {4, 814, 878, true},    {4, 814, 877, false},  {1, 214, 278, true},
        {41, 9000, 9000, false}, // beyond the largest surface whatever the screen
        {1, 0, 0, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(stepFitsScreen(r.factor, 14, 80, r.roomWidth, r.roomHeight), r.fits)
            << r.factor << " in " << r.roomWidth << " x " << r.roomHeight;
}

TEST(NextWholeFactor, StepsToTheNextWholeFactorEitherWay) {
    struct Row {
        int width;
        std::optional<int> up, down;
    };
    const Row rows[] = {
        {200, 2, std::nullopt}, // factor 1: nothing below it
        {400, 3, 1},
        {500, 3, 2},            // 2.5 goes to the nearer whole factor each way
        {317, 2, 1},            // a window sized by hand
        {220, 2, 1},            // 1.1
        {100, 1, std::nullopt}, // 0.5 goes up to 1
        {1, 1, std::nullopt},
        {0, 1, std::nullopt},
        {8000, 41, 39},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(nextWholeFactor(r.width, true), r.up) << r.width;
        EXPECT_EQ(nextWholeFactor(r.width, false), r.down) << r.width;
    }
}

} // namespace

} // namespace cse
