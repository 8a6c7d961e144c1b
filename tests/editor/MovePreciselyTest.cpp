/*
 * Tests the precise move from the dialog's opening values to the finished step. The selection
 * determines a kind, a starting value and the allowed range; the typed texts are then read against
 * that range and yield either a point or a message; movePrecisely finally applies the point to the
 * session. The fixture's elements 1 and 2 are linked side by side and element 3 stands apart, so
 * the tests can show a link breaking as well as surviving.
 */
#include <gtest/gtest.h>

#include <variant>

#include "editor/GestureScript.h"
#include "editor/HistoryCommands.h"
#include "editor/MovePrecisely.h"

namespace cse {

// Move Precisely: what the dialog starts with, what it refuses and what OK does.
namespace {

class MovePreciselyTest : public TwoLinkedAndOneApartFixture {
protected:
    // Gives either the refusal message or the accepted numbers as "x y", so one string comparison
    // covers both outcomes. The range is worked out anew on each call and follows the current
    // selection.
    std::string Read(const std::string& x, const std::string& y) {
        const auto read = readPreciseMove(preciseMoveFor(state), x, y);
        if (const auto* message = std::get_if<std::string>(&read)) return *message;
        const Point p = std::get<Point>(read);
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
};

TEST_F(MovePreciselyTest, TheSelectionDecidesWhatTheDialogAsks) {
    const struct {
        const char* selection;
        PreciseMoveKind kind;
        Point start;
        // For a displacement, the limits are what keeps the outermost moving corners within -100
        // to 100. With corners (43,-57) and (-60,40), x runs from -100 + 60 = -40 to 100 - 43 =
        // 57, and y from -43 to 60.
        int32_t minX, maxX, minY, maxY;
    } rows[] = {
        {"", PreciseMoveKind::Nothing, {0, 0}, 0, 0, 0, 0},
        {"C3.2*", PreciseMoveKind::CornerTo, {43, -57}, -100, 100, -100, 100},
        {"C3.2* C1.1", PreciseMoveKind::SelectionBy, {0, 0}, -40, 57, -43, 60},
        {"E3", PreciseMoveKind::SelectionBy, {0, 0}, -143, 37, -43, 137},
        // Elements move whole: a corner selected beside them is one of theirs or stays.
        {"E1 C3.2*", PreciseMoveKind::SelectionBy, {0, 0}, -40, 120, -100, 60},
        {"E1 E3", PreciseMoveKind::SelectionBy, {0, 0}, -40, 37, -43, 60},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.selection);
        clearSelection();
        select(r.selection);
        const PreciseMove m = preciseMoveFor(state);
        EXPECT_EQ(m.kind, r.kind);
        EXPECT_EQ(m.start, r.start);
        // Without a selection there is nothing to move, so the limits carry no meaning.
        if (r.kind == PreciseMoveKind::Nothing) continue;
        EXPECT_EQ(m.minX, r.minX);
        EXPECT_EQ(m.maxX, r.maxX);
        EXPECT_EQ(m.minY, r.minY);
        EXPECT_EQ(m.maxY, r.maxY);
    }
    EXPECT_STREQ(preciseMoveTitle(PreciseMoveKind::CornerTo), "Move Corner To");
    EXPECT_STREQ(preciseMoveTitle(PreciseMoveKind::SelectionBy), "Move Selection By");
}

TEST_F(MovePreciselyTest, TextsThatAreNotWholeNumbersInRangeAreRefusedNamingTheRange) {
    select("C3.2*");
    const std::string cornerRange = "X and Y must be whole numbers from -100 to 100.";
    // Surrounding blanks, one sign and leading zeros are accepted. A number with too many digits
    // for an integer still counts as a whole number and gets the range message, not the one about
    // its form.
    const struct {
        const char* x;
        const char* y;
        std::string answer;
    } cornerRows[] = {
        {"10", "-20", "10 -20"},
        {" +7 ", "\t-100", "7 -100"},
        {"100", "100", "100 100"},
        {"101", "0", cornerRange},
        {"0", "-101", cornerRange},
        {"1.5", "0", "\"1.5\" is not a whole number. " + cornerRange},
        {"4", "abc", "\"abc\" is not a whole number. " + cornerRange},
        {"", "0", "\"\" is not a whole number. " + cornerRange},
        {"12x", "0", "\"12x\" is not a whole number. " + cornerRange},
        {"99999999999999999999", "0", cornerRange},
        {"0000000000000000005", "-0000000000000000000000007", "5 -7"},
        {"+-5", "0", "\"+-5\" is not a whole number. " + cornerRange},
        {"-+5", "0", "\"-+5\" is not a whole number. " + cornerRange},
        {"--5", "0", "\"--5\" is not a whole number. " + cornerRange},
        {"+", "0", "\"+\" is not a whole number. " + cornerRange},
        {"- 5", "0", "\"- 5\" is not a whole number. " + cornerRange},
        {"-9999999999", "0", cornerRange},
    };
    for (const auto& r : cornerRows)
        EXPECT_EQ(Read(r.x, r.y), r.answer) << "[" << r.x << "] [" << r.y << "]";

    // The corner is unmarked by hand so that element 3 alone is selected.
    state.elements[3].corners[2].selected = false;
    select("E3");
    const std::string range = "X must be a whole number from -143 to 37, and Y from -43 to "
                              "137, so that every corner stays within -100 to 100.";
    // Both limits are inclusive: the right side at 63 reaches 100 and the bottom at -57 reaches
    // -100. One more, 38, would put the right side at 101.
    EXPECT_EQ(Read("37", "-43"), "37 -43");
    EXPECT_EQ(Read("38", "0"), range);
    EXPECT_EQ(Read("0", "138"), range);
}

TEST_F(MovePreciselyTest, ASelectionThatCannotStayInsideIsToldSo) {
    // The element is 300 wide in a space of 200: its left side needs a shift of at least 50, its
    // right side one of at most -50. No x satisfies both, so even 0 is refused, although y would
    // fit.
    Place(4, {{{-150, 10}, {-150, 0}, {150, 0}, {150, 10}}}).selected = true;
    EXPECT_EQ(Read("0", "0"), "The selection is too large to stay within -100 to 100 on both "
                              "axes: it cannot be moved precisely.");
}

TEST_F(MovePreciselyTest, OKPutsTheCornerExactlyThereAsOneStep) {
    // The grid is on: the typed place is kept exactly all the same.
    ASSERT_TRUE(state.grid.snapping());
    select("C2.1*");
    movePrecisely(state, {-17, 43});
    EXPECT_EQ(At(2, 1), (Point{-17, 43}));
    // The base has moved along with the corner, unlike after an alignment, where it describes the
    // old place until the next rebase.
    EXPECT_EQ(state.elements[2].corners[1].baseX, -17);
    // Corner 2.1 has left (-20,40) while element 1 stayed, so the linked sides no longer coincide.
    // The index into connections is one above the side constant.
    EXPECT_FALSE(state.elements[1].connections[RightSide + 1].connected) << "sides apart";
    EXPECT_TRUE(state.document.modified);
    EXPECT_EQ(undoCaption(state), "Undo Move Precisely");
    EXPECT_EQ(state.history.undoCount(), 1);
    undoStep(state);
    EXPECT_EQ(At(2, 1), (Point{-20, 40}));
    EXPECT_TRUE(state.elements[1].connections[RightSide + 1].connected);
}

TEST_F(MovePreciselyTest, OKMovesTheSelectionByTheDisplacement) {
    select("E1 E2");
    const auto before = positions();
    // Neither number is a multiple of ten, and each corner still shifts by exactly this much: 1.1
    // goes from (-60,40) to (-93,47).
    movePrecisely(state, {-33, 7});
    EXPECT_EQ(MovedSince(before), "1.1 1.2 1.3 1.4 2.1 2.2 2.3 2.4");
    EXPECT_EQ(At(1, 1), (Point{-93, 47}));
    EXPECT_EQ(At(2, 3), (Point{-13, 7}));
    EXPECT_TRUE(state.elements[1].connections[RightSide + 1].connected) << "moved together";
    EXPECT_EQ(Selection(), "E1 E2");
    EXPECT_EQ(state.history.undoCount(), 1);
}

TEST_F(MovePreciselyTest, WhatChangesNothingIsNoStep) {
    select("C2.1*");
    movePrecisely(state, {-20, 40}); // where it is
    // movePrecisely checks the range itself, so a point that did not come through readPreciseMove
    // is refused too.
    movePrecisely(state, {101, 0});  // refused
    state.elements[2].corners[1].selected = false;
    movePrecisely(state, {1, 1}); // nothing selected
    EXPECT_EQ(At(2, 1), (Point{-20, 40}));
    EXPECT_FALSE(state.document.modified);
    EXPECT_FALSE(canUndo(state));
}
} // namespace

} // namespace cse
