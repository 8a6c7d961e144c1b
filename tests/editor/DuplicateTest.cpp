#include <gtest/gtest.h>

#include <functional>

#include "editor/Copies.h"
#include "editor/Duplicate.h"
#include "editor/GestureScript.h"
#include "editor/HistoryCommands.h"
#include "editor/MovePrecisely.h"
#include "editor/NewElements.h"
#include "editor/Nudge.h"
#include "editor/Rotation.h"
#include "editor/Selection.h"

namespace cse {

// Edit > Duplicate: where the copies go, what they carry, when the offset repeats, and what
// refuses them.
namespace {

class DuplicateTest : public GestureFixture {
protected:
    void SetUp() override {
        Place(1, Square(-60, 40, 40)); // (-60,40) (-60,0) (-20,0) (-20,40)
        Place(2, Square(-20, 40, 40)); // (-20,40) (-20,0) (20,0) (20,40)
        Place(4, Square(43, -37, 20)); // (43,-37) (43,-57) (63,-57) (63,-37); slot 3 free
        link(1, RightSide, 2, LeftSide);
        state.document.modified = false;
    }
    std::string Corners(int n) const {
        std::string out;
        for (const auto& c : state.elements[n].corners)
            out += (out.empty() ? "" : " ") + std::to_string(c.x) + "," + std::to_string(c.y);
        return out;
    }
    std::string Used() const {
        std::string out;
        for (const auto& e : state.elements)
            if (e.used) out += (out.empty() ? "" : " ") + std::to_string(e.slot);
        return out;
    }
    const Connection& Half(int n, Side s) const { return state.elements[n].connections[s + 1]; }
};

TEST_F(DuplicateTest, CopiesGoIntoTheLowestFreeSlotsOneSpacingRightAndDownAndTakeTheSelection) {
    select("E1 E2 C2.3*");
    ASSERT_TRUE(duplicateSelection(state));
    EXPECT_EQ(Used(), "1 2 3 4 5");
    EXPECT_EQ(Corners(3), "-50,30 -50,-10 -10,-10 -10,30");
    EXPECT_EQ(Corners(5), "-10,30 -10,-10 30,-10 30,30");
    // The copies hold the link between their originals, pointed at each other.
    EXPECT_TRUE(Half(3, RightSide).connected);
    EXPECT_EQ(Half(3, RightSide).otherSlot, 5);
    EXPECT_EQ(Half(3, RightSide).otherSide, LeftSide);
    EXPECT_TRUE(Half(5, LeftSide).connected);
    EXPECT_EQ(Half(5, LeftSide).otherSlot, 3);
    EXPECT_TRUE(Half(1, RightSide).connected) << "the originals keep theirs";
    EXPECT_EQ(Half(1, RightSide).otherSlot, 2);
    EXPECT_EQ(Selection(), "E3 E5 C5.3*") << "the copies instead of their originals";
    EXPECT_EQ(state.history.undoCount(), 1);
    EXPECT_STREQ(stepName(state.history.undoKind()), "Duplicate");
    EXPECT_TRUE(state.document.modified);
    undoStep(state);
    EXPECT_EQ(Used(), "1 2 4");
    EXPECT_EQ(Selection(), "E1 E2 C2.3*");
}

TEST_F(DuplicateTest, TheOffsetIsOneGridSpacingOrTenWithoutOne) {
    const struct {
        int32_t spacing;
        const char* corners;
    } rows[] = {{10, "53,-47 53,-67 73,-67 73,-47"},
                {5, "48,-42 48,-62 68,-62 68,-42"},
                {0, "53,-47 53,-67 73,-67 73,-47"},
                {-3, "53,-47 53,-67 73,-67 73,-47"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.spacing);
        state.program.settings.gridSpacing = r.spacing;
        clearSelection();
        select("E4");
        ASSERT_TRUE(duplicateSelection(state));
        EXPECT_EQ(Corners(3), r.corners);
        undoStep(state);
    }
}

TEST_F(DuplicateTest, ALinkToAnElementLeftBehindIsNotCopied) {
    select("E1");
    ASSERT_TRUE(duplicateSelection(state));
    EXPECT_EQ(Corners(3), "-50,30 -50,-10 -10,-10 -10,30");
    for (const Side s : {LeftSide, BottomSide, RightSide, TopSide})
        EXPECT_FALSE(Half(3, s).connected) << s;
    EXPECT_TRUE(Half(1, RightSide).connected);
    EXPECT_TRUE(Half(2, LeftSide).connected);
}

// Fractions a turn left in the real-valued copies go along with the copies.
TEST_F(DuplicateTest, CopiesKeepTheRealValuedCopiesOfTheirCorners) {
    select("E4");
    rotateSelection(state, 10);
    const Corner& turned = state.elements[4].corners[1];
    ASSERT_TRUE(turned.realsKept);
    ASSERT_TRUE(duplicateSelection(state));
    const Corner& copy = state.elements[3].corners[1];
    EXPECT_EQ(static_cast<long double>(copy.realX()), static_cast<long double>(turned.realX()) + 10);
    EXPECT_EQ(static_cast<long double>(copy.realY()), static_cast<long double>(turned.realY()) - 10);
}

// What comes between two Duplicates: a change that only moves the copies makes the next
// Duplicate repeat the offset at which they then stand from their originals; anything else
// gives back one grid spacing. The trail starts at an offset of its own, (-10, -5), so that
// keeping it and ending it differ.
TEST_F(DuplicateTest, TheNextDuplicateRepeatsTheOffsetTheCopiesWereMovedTo) {
    const Point spacing{10, -10};
    const struct {
        const char* change;
        std::function<void()> run;
        Point offset;
    } rows[] = {
        {"nothing", [] {}, {-10, -5}},
        {"Move Precisely", [this] { movePrecisely(state, {20, 5}); }, {10, 0}},
        {"two nudges apart",
         [this] {
             nudgeSelection(state, NudgeDirection::Right, false, NudgeClock::now());
             nudgeSelection(state, NudgeDirection::Right, false,
                            NudgeClock::now() + std::chrono::seconds(5));
         },
         {7, -5}}, // onto the grid at 30, then one spacing: 17 in all
        {"a drag of the copy",
         [this] { Run({downButton(28, -52), Move(38, -52), Move(48, -52), upButton(48, -52)}); },
         {7, 2}}, // the drag lands corner 1 on the grid point (40, -40)
        {"a move, then undone and redone",
         [this] {
             movePrecisely(state, {20, 5});
             undoStep(state);
             redoStep(state);
         },
         {10, 0}},
        {"a turn", [this] { rotateSelection(state, 90); }, spacing},
        {"a move of the copy's original too",
         [this] {
             select("E3");
             movePrecisely(state, {20, 0});
         },
         spacing},
        {"the original selected instead",
         [this] {
             clearSelection();
             select("E3");
         },
         spacing},
        {"a new element", [this] { insertNewElement(state); }, spacing},
        {"a link made", [this] { link(5, TopSide, 4, BottomSide); }, spacing},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.change);
        SetUp();
        for (int n = 3; n <= kMaxElements; ++n)
            if (n != 4) state.elements[n].release(state.grid);
        clearSelection();
        state.history.reset(state.document.loadCount);
        select("E4");
        ASSERT_TRUE(duplicateSelection(state)); // into slot 3, at (53, -47)
        movePrecisely(state, {-20, 5});         // now at (33, -42)
        ASSERT_TRUE(duplicateSelection(state)); // into slot 5, 10 left of and 5 below it
        ASSERT_EQ(Corners(5), "23,-47 23,-67 43,-67 43,-47");
        r.run();
        EXPECT_EQ(duplicateOffset(state), r.offset)
            << Corners(5) << " | " << Selection() << " | " << Used();
    }
}

// Three Duplicates in a row with one move after the first make an evenly spaced row; a turn
// after them ends the repeat.
TEST_F(DuplicateTest, ARepeatedOffsetHoldsUntilAnotherChange) {
    select("E4");
    ASSERT_TRUE(duplicateSelection(state)); // slot 3 at (53,-47)
    movePrecisely(state, {-30, 20});        // now 20 left of and 10 above element 4
    ASSERT_TRUE(duplicateSelection(state)); // slot 5
    ASSERT_TRUE(duplicateSelection(state)); // slot 6
    EXPECT_EQ(At(3, 1), (Point{23, -27}));
    EXPECT_EQ(At(5, 1), (Point{3, -17}));
    EXPECT_EQ(At(6, 1), (Point{-17, -7}));
    EXPECT_EQ(Selection(), "E6");
    rotateSelection(state, 90);
    EXPECT_EQ(duplicateOffset(state), (Point{10, -10}));
    // Undone back to the Duplicate, the copies stand as it left them: its offset again.
    undoStep(state);
    EXPECT_EQ(duplicateOffset(state), (Point{-20, 10}));
}

TEST_F(DuplicateTest, CopiesThatDoNotFitAreRefusedWithAMessageAndChangeNothing) {
    const struct {
        int freeAfter; // slots from here on stay free
        const char* selection;
        std::string message;
    } rows[] = {
        {49, "E1 E2 E4", "Duplicate needs 3 free slots, but only 2 are free: 49 and 50."},
        {50, "E1 E2", "Duplicate needs 2 free slots, but only 1 is free: 50."},
        {51, "E1", "Duplicate needs 1 free slot, but no slot is free."},
        {1, "", "Select the elements to duplicate first."},
        {1, "C1.1*", "Select the elements to duplicate first."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.message);
        for (int n = 3; n < r.freeAfter; ++n)
            if (!state.elements[n].used) Place(n, Square(-90, -60, 10));
        clearSelection();
        select(r.selection);
        host.messages.clear();
        const std::string before = Used() + Corners(1);
        EXPECT_FALSE(duplicateSelection(state));
        EXPECT_EQ(host.messages, std::vector<std::string>{r.message});
        EXPECT_EQ(Used() + Corners(1), before);
        EXPECT_FALSE(state.history.canUndo());
    }
}

TEST_F(DuplicateTest, CopiesThatWouldLeaveTheAreaAreRefusedWithMovePreciselysWords) {
    Place(3, Square(85, -85, 10)); // its copy's corner 2 would be at (95, -105)
    select("E3");
    EXPECT_FALSE(duplicateSelection(state));
    EXPECT_EQ(host.messages, std::vector<std::string>{areaMessage()});
    EXPECT_FALSE(state.elements[5].used);
    EXPECT_EQ(Selection(), "E3");
}

TEST_F(DuplicateTest, RefusedWhileAButtonIsHeldWithoutAWord) {
    select("E4");
    Play(downButton(53, -47));
    EXPECT_FALSE(duplicateSelection(state));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(state.elements[3].used);
    Play(upButton(53, -47));
}

TEST(FreeSlotsMessageTest, NamesEveryFreeSlot) {
    EXPECT_EQ(freeSlotsMessage("Array", 12, {3, 17, 50}),
              "Array needs 12 free slots, but only 3 are free: 3, 17 and 50.");
    EXPECT_EQ(freeSlotsMessage("Array", 2, {}), "Array needs 2 free slots, but no slot is free.");
}

} // namespace

} // namespace cse
