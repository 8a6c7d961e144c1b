/*
 * Checks the text a drawing is saved as, from single coordinates up to whole files. Most tests
 * place elements in chosen slots, link their sides, set the long name and compare the string from
 * Write() with exact bytes, CRLF line ends included. Several then load that string back, because
 * elements return in consecutive slots from 1 and the links must follow the new numbers. The
 * coordinate tests call formatCoordinate directly, with integers in hundredths of a unit.
 */
#include <cstdio>
#include <string>

#include "document/CsFixtures.h"
#include "document/CsWriter.h"

namespace cse {

namespace {
class CsWriterTest : public CsFixture {};

TEST_F(CsWriterTest, CoordinatesHaveExactlyTwoDecimals) {
    // Values between -99 and -1 need the sign written separately: -50 / 100 is 0 in integer
    // arithmetic, which would lose the minus of "-0.50".
    const struct {
        int32_t units;
        const char* text;
    } rows[] = {
        {0, "0.00"},           {-50, "-0.50"},        {50, "0.50"},
        {5, "0.05"},           {-5, "-0.05"},         {100, "1.00"},
        {-100, "-1.00"},       {110, "1.10"},         {-1, "-0.01"},
        {12345, "123.45"},     {INT32_MAX, "21474836.47"}, {INT32_MIN, "-21474836.48"},
    };
    for (const auto& r : rows) EXPECT_EQ(formatCoordinate(r.units), r.text) << r.units;
}

// Every cent value in both signs and whole parts of every length: sign, whole units,
// a period and exactly two digits of cents, as printf would write them.
TEST_F(CsWriterTest, CoordinatesMatchPrintfAcrossTheRange) {
    auto expected = [](int32_t units) {
        // Widened before negating, since the magnitude of INT32_MIN, 2147483648, does not fit in
        // int32_t; it then splits into 21474836 and 48.
        const long long v = units, magnitude = v < 0 ? -v : v;
        char text[32];
        std::snprintf(text, sizeof text, "%s%lld.%02lld", v < 0 ? "-" : "", magnitude / 100,
                      magnitude % 100);
        return std::string(text);
    };
    // The step of 7 shares no factor with 100, so any 100 successive values end in 100 different
    // cent values.
    for (int64_t units = -100000; units <= 100000; units += 7)
        ASSERT_EQ(formatCoordinate(static_cast<int32_t>(units)), expected(static_cast<int32_t>(units)));
    for (int32_t units : {INT32_MAX, INT32_MAX - 1, INT32_MIN, INT32_MIN + 1, 999999999, -1000000000})
        ASSERT_EQ(formatCoordinate(units), expected(units)) << units;
}

TEST_F(CsWriterTest, WritesTheTwoBlocksByteForByte) {
    Place(1, {{{-60, 30}, {-60, -30}, {0, -30}, {0, 30}}});
    Place(2, {{{0, 30}, {0, -30}, {60, -30}, {60, 30}}});
    link(1, RightSide, 2, LeftSide);
    state.document.longName = "Two blocks";
    EXPECT_EQ(Write(), kTwoBlocks);
}

TEST_F(CsWriterTest, TheTwoBlocksReadAndWriteBackUnchanged) {
    load(kTwoBlocks);
    EXPECT_EQ(Write(), kTwoBlocks);
}

TEST_F(CsWriterTest, ElementsAndLinksAreNumberedByPositionAmongTheUsedSlots) {
    Place(2, Square(-40, 20, 40));
    Place(5, Square(0, 20, 40));
    link(5, LeftSide, 2, RightSide); // made from the higher slot: still written once, from the lower
    state.document.longName = "Gaps";
    const std::string text = Write();
    // Slot 2 is written as element 1 and slot 5 as element 2, so the link line carries these
    // positions and not the slot numbers.
    EXPECT_EQ(text, "Gaps\r\n"
                    "2 1\r\n"
                    "(-0.40 0.20) (-0.40 -0.20) (0.00 -0.20) (0.00 0.20) \r\n"
                    "(0.00 0.20) (0.00 -0.20) (0.40 -0.20) (0.40 0.20) \r\n"
                    "1 right 2 left\r\n");

    // Reloaded, the elements close up into slots 1 and 2 and keep their link.
    load(text);
    EXPECT_EQ(UsedCount(), 2);
    // Corners count from 1, so corner 3 is the bottom right one.
    EXPECT_EQ(At(2, 3), (Point{40, -20}));
    EXPECT_TRUE(state.elements[1].connections[3].connected);
    EXPECT_EQ(state.elements[1].connections[3].otherSlot, 2);
    EXPECT_EQ(state.elements[2].connections[1].otherSlot, 1);
}

TEST_F(CsWriterTest, ALinkThatNoLongerCoincidesIsNeitherWrittenNorCounted) {
    Place(1, Square(-40, 20, 40));
    Place(2, Square(0, 20, 40));
    Place(3, Square(40, 20, 40));
    link(1, RightSide, 2, LeftSide);
    link(2, RightSide, 3, LeftSide);
    state.elements[3].corners[1].setPosition({41, 20}); // moved without a re-check
    const std::string text = Write();
    EXPECT_NE(text.find("\r\n3 1\r\n"), std::string::npos);
    EXPECT_NE(text.find("1 right 2 left\r\n"), std::string::npos);
    EXPECT_EQ(text.find("2 right 3 left"), std::string::npos);
    // The document counts connected sides, two for each link, while the file's header counts a
    // link once: the one link left is 2 here and 1 in the text.
    EXPECT_EQ(state.document.sideLinks, 2);
}

TEST_F(CsWriterTest, EveryLinkOfEverySideIsWrittenInSlotThenSideOrder) {
    Place(1, Square(0, 0, 20));
    Place(2, Square(20, 0, 20));  // right of 1
    Place(3, Square(0, -20, 20)); // below 1
    link(1, RightSide, 2, LeftSide);
    link(1, BottomSide, 3, TopSide);
    // These two sides share only the corner (20, -20): one runs on to (40, -20), the other back to
    // (0, -20).
    link(2, BottomSide, 3, TopSide); // not close: dropped before writing
    const std::string text = Write();
    EXPECT_EQ(text.substr(text.find("\r\n") + 2, 5), "3 2\r\n");
    // The bottom link comes first although it was made second.
    EXPECT_NE(text.find(") \r\n1 bottom 3 top\r\n1 right 2 left\r\n"), std::string::npos);
}

TEST_F(CsWriterTest, AnEmptyTableWritesTheNameAndZeroCounts) {
    EXPECT_EQ(Write(), "\r\n0 0\r\n");
    state.document.longName = "Empty";
    EXPECT_EQ(Write(), "Empty\r\n0 0\r\n");
}

TEST_F(CsWriterTest, ANameThatWouldBreakTheFileIsWrittenOnItsOwnLine) {
    Place(1, Square(0, 0, 10));
    // The explicit length keeps the text after the embedded NUL, and splitting the literal stops
    // \x1a from taking the d as another hex digit.
    state.document.longName = std::string("a\rb\nc\x1a" "d\0e", 9);
    const std::string text = Write();
    EXPECT_EQ(text.substr(0, 11), "a b c d e\r\n");
    load(text);
    EXPECT_EQ(state.document.longName, "a b c d e");
    EXPECT_EQ(UsedCount(), 1);
}

TEST_F(CsWriterTest, ASavedTableReloadsToTheSameDrawing) {
    Place(3, {{{-100, 100}, {-7, -99}, {1, -1}, {100, 3}}});
    Place(9, {{{100, 3}, {1, -1}, {55, -55}, {99, 99}}}); // its left side on 3's right side
    Place(50, {{{INT32_MIN, INT32_MAX}, {0, 0}, {-1, 1}, {2, -2}}});
    link(3, RightSide, 9, LeftSide);
    state.document.longName = "Round trip";
    const std::string first = Write();
    load(first);
    EXPECT_EQ(At(1, 2), (Point{-7, -99}));
    EXPECT_EQ(At(3, 1), (Point{INT32_MIN, INT32_MAX}));
    EXPECT_TRUE(state.elements[1].connections[3].connected);
    // Slots 3, 9 and 50 have become 1, 2 and 3, yet the text is the same because it depends only
    // on their order.
    EXPECT_EQ(Write(), first);
}
} // namespace

} // namespace cse
