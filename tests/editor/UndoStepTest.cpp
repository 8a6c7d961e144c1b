// What Undo puts back, now that the history is the editor's only undo: the drawing as it was
// before the step, whole, and never a drawing of another document.
#include <vector>

#include "document/CsFixtures.h"
#include "editor/Connect.h"
#include "editor/FileCommands.h"
#include "editor/HistoryCommands.h"
#include "editor/Rotation.h"
#include "editor/SeparateDelete.h"

namespace cse {

namespace {
class UndoStepTest : public CsFixture {
  public:
    void Open() { load(kTwoBlocks, "blocks.cs"); }
    void New() { state.document.clear(); }

  protected:
    std::vector<int> UsedSlots() const {
        std::vector<int> slots;
        for (int n = 1; n <= kMaxElements; ++n)
            if (state.elements[n].used) slots.push_back(n);
        return slots;
    }
};

TEST_F(UndoStepTest, SelectionAnchorAndBothHalvesOfEveryLinkComeBack) {
    Place(1, Square(-20, 0, 20));
    Place(2, Square(0, 0, 20));
    link(1, RightSide, 2, LeftSide);
    state.elements[1].selected = true;
    state.elements[2].selected = true;
    state.elements[1].corners[2].selected = true;
    state.elements[1].corners[2].anchor = true;
    disconnectElements(state);
    ASSERT_FALSE(state.elements[1].connections[3].connected);
    ASSERT_FALSE(state.elements[2].connections[1].connected);
    undoStep(state);
    EXPECT_TRUE(state.elements[1].connections[3].connected);
    EXPECT_TRUE(state.elements[2].connections[1].connected);
    EXPECT_EQ(state.elements[1].connections[3].otherSlot, 2);
    EXPECT_TRUE(state.elements[1].selected);
    EXPECT_TRUE(state.elements[2].selected);
    EXPECT_TRUE(state.elements[1].corners[2].selected);
    EXPECT_TRUE(state.elements[1].corners[2].anchor);
    EXPECT_TRUE(state.document.modified) << "the drawing never was the file's";
}

TEST_F(UndoStepTest, UndoRecountsWhatItPutBack) {
    Place(1, Square(-20, 0, 20));
    Place(2, Square(50, 0, 20));
    state.document.recount();
    state.elements[2].selected = true;
    deleteSelectedElements(state);
    state.document.recount();
    ASSERT_EQ(state.document.elementCount, 1);
    undoStep(state);
    EXPECT_EQ(UsedSlots(), (std::vector<int>{1, 2}));
    EXPECT_EQ(state.document.elementCount, 2);
    redoStep(state);
    EXPECT_EQ(state.document.elementCount, 1);
}

// The one-copy undo of old brought back the drawing from before an Open or a New; the
// history's steps belong to one document, so there is nothing to undo after either.
TEST_F(UndoStepTest, NothingBeforeAnOpenOrANewCanBeUndoneIntoIt) {
    const struct {
        const char* what;
        void (UndoStepTest::*start)();
        std::vector<int> slots;
    } rows[] = {
        {"Open", &UndoStepTest::Open, {1, 2}},
        {"New", &UndoStepTest::New, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        state.document.clear();
        Place(4, Square(-50, 50, 10));
        Place(5, Square(0, 50, 10));
        state.elements[4].selected = true;
        rotateClockwise90(state);
        ASSERT_TRUE(canUndo(state));
        (this->*r.start)();
        EXPECT_FALSE(canUndo(state));
        undoStep(state);
        EXPECT_EQ(UsedSlots(), r.slots);
        EXPECT_FALSE(state.document.modified);
    }
}
} // namespace

} // namespace cse
