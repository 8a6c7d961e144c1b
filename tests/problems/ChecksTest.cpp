/*
 * Runs findProblems on small drawings and compares its whole answer: the ids, the wording and the
 * order. Most drawings are written as file text by CheckCs and loaded through the fixture's
 * document, because dropped links and missing elements are known only from the report of that
 * load, which Read passes on with the element table. The rest are placed straight into chosen
 * slots. One table of rows sets drawings that trip a check beside drawings that narrowly escape
 * it; the tests after it look at places, parts and slot numbers that the rows do not compare
 * separately.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "problems/Checks.h"
#include "problems/ProblemFixtures.h"
#include "support/StateFixture.h"

namespace cse {

namespace {
// The rows lean on where this block's right side lies: along x 0, from corner 3 at (0, -30) to
// corner 4 at (0, 30). A neighbour whose left side starts at (0.02 0.32) is therefore off by 2 in
// both axes.
const std::string& kLeft = kLeftBlock;
const std::string& kRight = kRightBlock;

std::string CheckCs(int elements, const std::string& lines, int links = 0,
               const std::string& linkLines = "") {
    return "N\r\n" + std::to_string(elements) + " " + std::to_string(links) + "\r\n" + lines +
           linkLines;
}

// n squares of 10 by 10, ten to a row with gaps of 10 between them: none touches another.
std::string Apart(int n) {
    std::string lines;
    for (int k = 0; k < n; ++k) {
        // Turns whole units into the file's hundredths: -100 becomes "-1.00" and 5 becomes "0.05".
        const auto coordinate = [](int v) {
            std::ostringstream s;
            // The sign is written separately because the whole part of a value such as -5 is 0 and
            // would lose it. The extra "0" keeps two decimals when the remainder is below 10.
            s << (v < 0 ? "-" : "") << std::abs(v) / 100 << "." << (std::abs(v) % 100 < 10 ? "0" : "")
              << std::abs(v) % 100;
            return s.str();
        };
        // Square 0 has its top left at (-100, 100) and square 49 at (80, 20), so all 50 stay
        // inside the area. The gaps of 10 are far wider than the near margin, which leaves a full
        // table as the one problem to find.
        const int x0 = -100 + 20 * (k % 10), y0 = 100 - 20 * (k / 10);
        const std::string l = coordinate(x0), r = coordinate(x0 + 10);
        const std::string t = coordinate(y0), b = coordinate(y0 - 10);
        // Top left, bottom left, bottom right, top right: the default winding. Any other direction
        // would add a wound-other-way problem for every square.
        lines += "(" + l + " " + t + ") (" + l + " " + b + ") (" + r + " " + b + ") (" + r + " " +
                 t + ") \r\n";
    }
    return CheckCs(n, lines);
}

class ChecksTest : public StateFixture {
protected:
    // Each call loads over the fixture's state, so the rows can share one fixture only because a
    // load replaces the drawing before it: the row with 49 squares follows the one with 50.
    ProblemList Read(const std::string& text) {
        std::istringstream in(text);
        state.document.loadFrom(in, "mem.cs");
        // Without the report as second argument the checks see just the table, and links lost in
        // loading would go unlisted.
        return findProblems(state.elements, &state.document.lastRead);
    }
    static std::vector<std::string> Lines(const ProblemList& problems) {
        std::vector<std::string> lines;
        for (const Problem& p : problems)
            lines.push_back(std::string(problemId(p.check)) + ": " + p.text);
        return lines;
    }
};

// An empty found means the drawing must raise no problem at all, not merely none of the kind the
// row is about.
struct CheckRow {
    const char* what;
    std::string cs;
    std::vector<std::string> found;
};

TEST_F(ChecksTest, EachCheckFindsItsFixtureAndNotTheOneJustPast) {
    // Rows come largely in pairs around a limit: corners 2 apart are reported, corners 3 apart are
    // not. Since the full list is compared, a row's drawing must not trip a second check by
    // accident, or that problem has to be listed too, as in the row with a missing element.
    const CheckRow rows[] = {
        {"two sides on each other, running opposite ways, not linked", CheckCs(2, kLeft + kRight),
         {"unlinked-sides: The right side of element 1 lies on the left side of element 2 but "
          "they are not linked"}},
        {"the same sides linked", CheckCs(2, kLeft + kRight, 1, "1 right 2 left\r\n"), {}},
        {"sides on each other running the same way: a mirrored neighbour",
         CheckCs(2, kLeft + "(0.00 -0.30) (0.00 0.30) (0.60 0.30) (0.60 -0.30) \r\n"),
         {"wound-other-way: Element 2 is wound the other way, so it cannot be linked to a "
          "default neighbour"}},
        {"corners 2 apart in both axes",
         CheckCs(2, kLeft + "(0.02 0.32) (0.02 -0.28) (0.62 -0.28) (0.62 0.32) \r\n"),
         {"near-corners: Corner 3 of element 1 is near corner 2 of element 2 but not on it (off "
          "by 2, 2)",
          "near-corners: Corner 4 of element 1 is near corner 1 of element 2 but not on it (off "
          "by 2, 2)"}},
        {"corners 3 apart in one axis",
         CheckCs(2, kLeft + "(0.03 0.30) (0.03 -0.30) (0.63 -0.30) (0.63 0.30) \r\n"), {}},
        {"sides partly on each other, the corners 3 apart",
         CheckCs(2, kLeft + "(0.00 0.33) (0.00 -0.27) (0.60 -0.27) (0.60 0.33) \r\n"), {}},
        {"two corners 2 from the middle of another element's side",
         CheckCs(2, kLeft + "(0.02 0.10) (0.02 -0.10) (0.20 -0.10) (0.20 0.10) \r\n"),
         {"corner-near-side: Corner 1 of element 2 is near the right side of element 1 but not "
          "on it",
          "corner-near-side: Corner 2 of element 2 is near the right side of element 1 but not "
          "on it"}},
        {"the corners 3 from the side",
         CheckCs(2, kLeft + "(0.03 0.10) (0.03 -0.10) (0.20 -0.10) (0.20 0.10) \r\n"), {}},
        // A slanted side: x = 15 - y / 2 runs from (30, -30) up to (0, 30). In both axes the
        // corner at (18, 0) comes within 2 of it (at (16, -2)); the one at (19, 0) does not.
        {"a corner near a slanted side",
         CheckCs(2, "(-0.30 0.30) (-0.30 -0.30) (0.30 -0.30) (0.00 0.30) \r\n"
                    "(0.18 0.10) (0.18 0.00) (0.28 0.00) (0.28 0.10) \r\n"),
         {"corner-near-side: Corner 2 of element 2 is near the right side of element 1 but not "
          "on it"}},
        {"a corner just past a slanted side",
         CheckCs(2, "(-0.30 0.30) (-0.30 -0.30) (0.30 -0.30) (0.00 0.30) \r\n"
                    "(0.19 0.10) (0.19 0.00) (0.29 0.00) (0.29 0.10) \r\n"),
         {}},
        {"the corners on the side",
         CheckCs(2, kLeft + "(0.00 0.10) (0.00 -0.10) (0.20 -0.10) (0.20 0.10) \r\n"), {}},
        {"a link whose sides do not meet",
         CheckCs(2, kLeft + "(0.10 0.30) (0.10 -0.30) (0.70 -0.30) (0.70 0.30) \r\n", 1,
            "1 right 2 left\r\n"),
         {"dropped-link: The link of the right side of element 1 to the left side of element 2 "
          "was dropped at load: the sides do not meet"}},
        {"a link to an element the file does not have",
         CheckCs(2, kLeft + kRight, 1, "1 right 3 left\r\n"),
         {"unlinked-sides: The right side of element 1 lies on the left side of element 2 but "
          "they are not linked",
          "missing-element: A link on line 5 names an element the file does not have; it and "
          "the links after it were dropped at load"}},
        {"two corners on one point",
         CheckCs(1, "(0.00 0.00) (0.00 0.00) (0.10 0.00) (0.10 0.10) \r\n"),
         {"corners-on-one-point: Corners 1 and 2 of element 1 lie on one point"}},
        {"four corners on one line",
         CheckCs(1, "(0.00 0.00) (0.10 0.00) (0.20 0.00) (0.30 0.00) \r\n"),
         {"corners-on-one-line: The four corners of element 1 lie on one line"}},
        {"three corners on one line, the fourth off it: a triangle",
         CheckCs(1, "(0.00 0.10) (0.00 0.00) (0.10 0.00) (0.20 0.00) \r\n"), {}},
        {"left side crossing the right side: a bow tie",
         CheckCs(1, "(0.00 0.10) (0.10 0.00) (0.00 0.00) (0.10 0.10) \r\n"),
         {"self-crossing: The left side of element 1 crosses its right side"}},
        {"bottom side crossing the top side",
         CheckCs(1, "(0.00 0.10) (0.00 0.00) (0.10 0.10) (0.10 0.00) \r\n"),
         {"self-crossing: The bottom side of element 1 crosses its top side"}},
        {"a concave element, wound as the default one",
         CheckCs(1, "(0.00 0.10) (0.00 0.00) (0.10 0.00) (0.03 0.03) \r\n"), {}},
        {"an element wound the other way",
         CheckCs(1, "(0.00 0.00) (0.00 0.10) (0.10 0.10) (0.10 0.00) \r\n"),
         {"wound-other-way: Element 1 is wound the other way, so it cannot be linked to a "
          "default neighbour"}},
        {"partly outside the area",
         CheckCs(1, "(0.95 0.10) (0.95 0.00) (1.05 0.00) (1.05 0.10) \r\n"),
         {"outside-area: Element 1 lies partly outside the drawing area (-100 to 100)"}},
        {"wholly outside the area",
         CheckCs(1, "(-0.10 -1.10) (-0.10 -1.20) (0.00 -1.20) (0.00 -1.10) \r\n"),
         {"outside-area: Element 1 lies wholly outside the drawing area (-100 to 100)"}},
        {"up to the edge of the area", CheckCs(1, "(0.90 1.00) (0.90 0.90) (1.00 0.90) (1.00 1.00) \r\n"),
         {}},
        {"two elements sharing area",
         CheckCs(2, kLeft + "(-0.10 0.30) (-0.10 -0.30) (0.50 -0.30) (0.50 0.30) \r\n"),
         {"overlap: Elements 1 and 2 overlap"}},
        {"one element on another, corner for corner", CheckCs(2, kLeft + kLeft),
         {"overlap: Elements 1 and 2 overlap"}},
        {"an element in the notch of a concave one: no area shared",
         CheckCs(2, "(-0.30 0.30) (-0.30 -0.30) (0.30 -0.30) (0.00 0.00) \r\n"
               "(0.00 0.00) (0.30 -0.30) (0.30 0.30) (0.00 0.30) \r\n",
            1, "1 right 2 left\r\n"),
         {}},
        {"all 50 in use", Apart(50),
         {"table-full: All 50 elements are in use, so the next Insert, draw or Paste does "
          "nothing"}},
        {"49 in use", Apart(49), {}},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the row's description tells which
    // one failed.
    for (const CheckRow& row : rows)
        EXPECT_EQ(Lines(Read(row.cs)), row.found) << row.what;
}

TEST_F(ChecksTest, NamesThePlaceAndWhatTheProblemIsAbout) {
    const ProblemList near =
        Read(CheckCs(2, kLeft + "(0.01 0.32) (0.01 -0.28) (0.61 -0.28) (0.61 0.32) \r\n"));
    // The entries are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(near.size(), 2u);
    EXPECT_TRUE(near[1].placed);
    // The second entry is the pair at the top: corner 4 of element 1 at (0, 30) and corner 1 of
    // element 2 at (1, 32). The place is the corner of the first element, not a point between the
    // two.
    EXPECT_EQ(near[1].place, (Point{0, 30}));
    EXPECT_EQ(near[1].element, 1);
    // For a corner check the part is a corner number counted from 1; for a side check, as further
    // down, it is a Side value.
    EXPECT_EQ(near[1].part, 4);
    EXPECT_EQ(near[1].otherElement, 2);
    EXPECT_EQ(near[1].otherPart, 1);

    const ProblemList sides = Read(CheckCs(2, kLeft + kRight));
    ASSERT_EQ(sides.size(), 1u);
    // The middle of the shared side, which runs from (0, -30) to (0, 30).
    EXPECT_EQ(sides[0].place, (Point{0, 0}));
    EXPECT_EQ(sides[0].part, RightSide);
    EXPECT_EQ(sides[0].otherPart, LeftSide);

    // The mark of an element beyond the area stays on the drawing.
    const ProblemList outside = Read(CheckCs(1, "(0.95 0.10) (0.95 0.00) (1.05 0.00) (1.05 0.10) \r\n"));
    ASSERT_EQ(outside.size(), 1u);
    // Corner 3 lies at (105, 0); with its x held to the edge at 100 it gives this place. The
    // centre of the element would be (100, 5) instead.
    EXPECT_EQ(outside[0].place, (Point{100, 0}));

    const ProblemList full = Read(Apart(50));
    ASSERT_EQ(full.size(), 1u);
    // A full table concerns the drawing as a whole, so there is no point to mark.
    EXPECT_FALSE(full[0].placed);
}

TEST_F(ChecksTest, ListsTheDroppedLinksOnlyFromAReportItIsGiven) {
    Read(CheckCs(2, kLeft + "(0.10 0.30) (0.10 -0.30) (0.70 -0.30) (0.70 0.30) \r\n", 1,
            "1 right 2 left\r\n"));
    // Makes sure a link really was dropped; otherwise the empty list below would prove nothing.
    // The elements are 10 apart, too far for any check on pairs to speak up.
    ASSERT_EQ(state.document.lastRead.droppedLinks.size(), 1u);
    EXPECT_TRUE(findProblems(state.elements).empty());
}

TEST_F(ChecksTest, ElementsNumberedBySlotWithFreeSlotsBetween) {
    // The right side of this square and the left side of the next both lie at x -20. The message
    // must name slots 7 and 31, not 1 and 2 as a count of the used elements would.
    Place(7, Square(-40, 20, 20));
    Place(31, Square(-20, 20, 20));
    const ProblemList found = findProblems(state.elements);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text,
              "The right side of element 7 lies on the left side of element 31 but they are not linked");
    link(7, RightSide, 31, LeftSide);
    EXPECT_TRUE(findProblems(state.elements).empty());
}

// Corners far outside the area, as a damaged file can hold them: the products of their
// differences do not fit 64 bits, and a check that overflowed would see the wrong turn. The
// two are one square wound both ways, so every side lies on one of the other's.
TEST_F(ChecksTest, CornersAtTheEndsOfTheRangeAreJudgedExactly) {
    // The two differ by 2^32 - 1, so a product of two such differences comes to almost 2^64, about
    // twice what a signed 64-bit integer holds.
    const int32_t big = INT32_MAX, small = INT32_MIN;
    Place(1, {{{small, big}, {small, small}, {big, small}, {big, big}}});
    // Starting from the same corner but going along the top first, this square's left side is the
    // top edge, its bottom the right edge, its right the bottom edge and its top the left edge.
    // That is why the expected pairs have unlike names.
    Place(2, {{{small, big}, {big, big}, {big, small}, {small, small}}});
    const std::vector<std::string> found = Lines(findProblems(state.elements));
    // Problems are grouped by check and not by element: the sides in the order of element 1's
    // sides, then winding, area and overlap. The elements count as partly outside, not wholly,
    // because they cover the drawing area although all their corners lie beyond it.
    EXPECT_EQ(found, (std::vector<std::string>{
                         "unlinked-sides: The left side of element 1 lies on the top side of "
                         "element 2 but they are not linked",
                         "unlinked-sides: The bottom side of element 1 lies on the right side of "
                         "element 2 but they are not linked",
                         "unlinked-sides: The right side of element 1 lies on the bottom side of "
                         "element 2 but they are not linked",
                         "unlinked-sides: The top side of element 1 lies on the left side of "
                         "element 2 but they are not linked",
                         "wound-other-way: Element 2 is wound the other way, so it cannot be "
                         "linked to a default neighbour",
                         "outside-area: Element 1 lies partly outside the drawing area (-100 to "
                         "100)",
                         "outside-area: Element 2 lies partly outside the drawing area (-100 to "
                         "100)",
                         "overlap: Elements 1 and 2 overlap"}));
}
} // namespace

} // namespace cse
