#include <gtest/gtest.h>

#include <variant>

#include "editor/ArrayCopies.h"
#include "editor/GestureScript.h"
#include "editor/HistoryCommands.h"
#include "editor/MovePrecisely.h"

namespace cse {

// Edit > Array...: the typed texts, where each copy goes, the links it gets and what refuses
// the copies.
namespace {

class ArrayCopiesTest : public GestureFixture {
protected:
    void SetUp() override {
        Place(1, Square(-90, 40, 20)); // (-90,40) (-90,20) (-70,20) (-70,40)
        Place(3, Square(10, 5, 10));   // (10,5) (10,-5) (20,-5) (20,5); slot 2 free
        state.document.modified = false;
    }
    static ArraySpec Row(int count, double dx, double dy, double degrees = 0,
                         PivotKind pivot = PivotKind::Centre, bool linkTouching = true) {
        return {.count = count, .offsetX = dx, .offsetY = dy, .degrees = degrees,
                .pivot = {pivot, 0, 0}, .linkTouching = linkTouching};
    }
    std::string Corners(int n) const {
        std::string out;
        for (const auto& c : state.elements[n].corners)
            out += (out.empty() ? "" : " ") + std::to_string(c.x) + "," + std::to_string(c.y);
        return out;
    }
    // Every link of the drawing once, as "1R-2L".
    std::string Links() const {
        const char sides[] = "LBRT";
        std::string out;
        for (const auto& e : state.elements)
            for (const auto& h : e.connections) {
                if (!e.used || !h.connected) continue;
                if (h.otherSlot < e.slot || (h.otherSlot == e.slot && h.otherSide < h.side)) continue;
                out += (out.empty() ? "" : " ") + std::to_string(e.slot) + sides[h.side] + "-" +
                       std::to_string(h.otherSlot) + sides[h.otherSide];
            }
        return out;
    }
};

TEST_F(ArrayCopiesTest, TypedTextsAreReadOrRefusedWithAMessage) {
    const std::string count = "The number of copies must be a whole number from 1 to 49.";
    const struct {
        ArrayTexts texts;
        std::string answer;
    } rows[] = {
        {{"3", "20", "0", "0", "", "", PivotKind::Centre, true}, "3 20 0 0 link"},
        {{" 49 ", "-2.5", "+4", "-15", "", "", PivotKind::Origin, false}, "49 -2.5 4 -15"},
        {{"1", "0", "0", "90", "1", "2", PivotKind::TypedPoint, true}, "1 0 0 90 link 1 2"},
        {{"0", "1", "1", "0", "", "", PivotKind::Centre, true}, count},
        {{"50", "1", "1", "0", "", "", PivotKind::Centre, true}, count},
        {{"2.5", "1", "1", "0", "", "", PivotKind::Centre, true}, count},
        {{"", "1", "1", "0", "", "", PivotKind::Centre, true}, count},
        {{"2", "x", "1", "0", "", "", PivotKind::Centre, true},
         "\"x\" is not a number. The offset's X and Y are numbers."},
        {{"2", "1", "1", "a", "", "", PivotKind::Centre, true},
         "\"a\" is not a number. The angle is in degrees."},
        {{"2", "1", "1", "0", "", "q", PivotKind::TypedPoint, true},
         "\"\" is not a number. The pivot's X and Y are numbers."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.texts.count + "|" + r.texts.offsetX);
        const auto read = readArray(r.texts);
        std::string answer;
        if (const auto* message = std::get_if<std::string>(&read)) {
            answer = *message;
        } else {
            const ArraySpec& s = std::get<ArraySpec>(read);
            std::ostringstream out;
            out << s.count << ' ' << s.offsetX << ' ' << s.offsetY << ' ' << s.degrees;
            if (s.linkTouching) out << " link";
            if (s.pivot.kind == PivotKind::TypedPoint) out << ' ' << s.pivot.x << ' ' << s.pivot.y;
            answer = out.str();
        }
        EXPECT_EQ(answer, r.answer);
    }
}

TEST_F(ArrayCopiesTest, ARowOfCopiesLinksTheSidesNeighboursShareWhenAsked) {
    for (const bool linkTouching : {true, false}) {
        SCOPED_TRACE(linkTouching);
        SetUp();
        clearSelection();
        state.history.reset(state.document.loadCount);
        select("E1");
        ASSERT_TRUE(makeArray(state, Row(3, 20, 0, 0, PivotKind::Centre, linkTouching)));
        // Into the free slots 2, 4 and 5, each 20 right of the one before.
        EXPECT_EQ(Corners(2), "-70,40 -70,20 -50,20 -50,40");
        EXPECT_EQ(Corners(4), "-50,40 -50,20 -30,20 -30,40");
        EXPECT_EQ(Corners(5), "-30,40 -30,20 -10,20 -10,40");
        EXPECT_EQ(Links(), linkTouching ? "1R-2L 2R-4L 4R-5L" : "");
        EXPECT_EQ(Selection(), "E1 E2 E4 E5");
        EXPECT_EQ(state.history.undoCount(), 1);
        EXPECT_STREQ(stepName(state.history.undoKind()), "Array");
        undoStep(state);
        EXPECT_FALSE(state.elements[2].used);
        EXPECT_EQ(Links(), "");
    }
}

// Each copy is made from the one before: moved, then turned about the pivot that moved with
// it. About the origin moved 20 right each time, a quarter turn takes the square of slot 3 on
// a walk around its pivots.
TEST_F(ArrayCopiesTest, EachCopyTurnsAboutThePivotMovedAlongWithIt) {
    select("E3");
    ASSERT_TRUE(makeArray(state, Row(2, 20, 0, 90, PivotKind::Origin)));
    EXPECT_EQ(Corners(2), "25,-10 15,-10 15,-20 25,-20");
    EXPECT_EQ(Corners(4), "30,-5 30,5 20,5 20,-5");
    EXPECT_EQ(Corners(3), "10,5 10,-5 20,-5 20,5") << "the original stays";
}

// Four quarter turns about a fixed point make a ring, and 45° turns round the corners and
// keep the fractions for the next copy.
TEST_F(ArrayCopiesTest, TurnsWithoutAnOffsetMakeARing) {
    select("E3");
    ASSERT_TRUE(makeArray(state, Row(3, 0, 0, 90, PivotKind::Origin)));
    EXPECT_EQ(Corners(2), "5,-10 -5,-10 -5,-20 5,-20");
    EXPECT_EQ(Corners(4), "-10,-5 -10,5 -20,5 -20,-5");
    EXPECT_EQ(Corners(5), "-5,10 5,10 5,20 -5,20");
    undoStep(state);
    ASSERT_TRUE(makeArray(state, Row(8, 0, 0, 45, PivotKind::Origin, false)));
    // The eighth copy comes back onto the original, exactly.
    int last = 0;
    for (const auto& e : state.elements)
        if (e.used) last = e.slot;
    EXPECT_EQ(last, 10); // slots 2 and 4 to 10
    EXPECT_EQ(Corners(10), Corners(3));
    EXPECT_TRUE(state.elements[2].corners[1].realsKept) << "the first copy is off the grid";
}

TEST_F(ArrayCopiesTest, LinksInsideTheGroupAreCopiedAndPointAtTheCopies) {
    Place(2, Square(-70, 40, 20)); // beside element 1, linked to it
    link(1, RightSide, 2, LeftSide);
    select("E1 E2");
    ASSERT_TRUE(makeArray(state, Row(2, 0, -20)));
    // Copies in 4 and 5, then 6 and 7, each pair below the one before, linked side by side
    // and to the pair above.
    EXPECT_EQ(Corners(4), "-90,20 -90,0 -70,0 -70,20");
    EXPECT_EQ(Corners(7), "-70,0 -70,-20 -50,-20 -50,0");
    EXPECT_EQ(Links(), "1B-4T 1R-2L 2B-5T 4B-6T 4R-5L 5B-7T 6R-7L");
}

TEST_F(ArrayCopiesTest, WhatCannotBeMadeIsRefusedAndChangesNothing) {
    for (int n = 6; n <= kMaxElements; ++n) Place(n, Square(-90, -80, 10));
    const struct {
        const char* selection;
        ArraySpec spec;
        std::string refusal;
    } rows[] = {
        {"", Row(1, 10, 0), "Select the elements to copy first."},
        {"C1.1*", Row(1, 10, 0), "Select the elements to copy first."},
        {"E1", Row(4, 20, 0), "Array needs 4 free slots, but only 3 are free: 2, 4 and 5."},
        {"E1 E3", Row(2, 20, 0), "Array needs 4 free slots, but only 3 are free: 2, 4 and 5."},
        {"E1", Row(0, 20, 0), "The number of copies must be a whole number from 1 to 49."},
        {"E1", Row(2, 0, 0, 90, PivotKind::Anchor),
         "There is no anchor corner to turn about: select a corner first, or choose another "
         "pivot."},
        // The third copy's right side would lie at 110.
        {"E3", Row(3, 30, 0), areaMessage()},
        {"E3", Row(2, 30, 0), ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.selection) + " " + r.refusal);
        clearSelection();
        select(r.selection);
        const ArrayPlan plan = planArray(state.elements, r.spec);
        EXPECT_EQ(plan.refusal, r.refusal);
        EXPECT_EQ(makeArray(state, r.spec), r.refusal.empty());
        if (r.refusal.empty()) {
            undoStep(state);
            continue;
        }
        EXPECT_FALSE(state.elements[2].used);
        EXPECT_FALSE(state.history.canUndo());
    }
}

TEST_F(ArrayCopiesTest, RefusedWhileAButtonIsHeld) {
    select("E3");
    Play(downButton(15, 0));
    EXPECT_FALSE(makeArray(state, Row(1, 20, 0)));
    EXPECT_FALSE(state.elements[2].used);
    Play(upButton(15, 0));
}

} // namespace

} // namespace cse
