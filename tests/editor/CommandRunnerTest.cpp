#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>

#include "editor/ClipboardCommands.h"
#include "editor/CommandRunner.h"
#include "editor/Commands.h"
#include "editor/GestureScript.h"
#include "editor/HistoryCommands.h"
#include "editor/MovePrecisely.h"
#include "editor/NewElements.h"
#include "editor/Nudge.h"
#include "editor/Selection.h"
#include "history/DrawingSnapshot.h"

namespace cse {

// The chores every command has done for it: the held button's rule, one step, the counts,
// one notice to the window.
namespace {
using std::chrono::milliseconds;

class CommandRunnerTest : public GestureFixture {
  protected:
    void SetUp() override {
        Place(1, Square(-60, 40, 40));
        Place(2, Square(-20, 40, 40));
        state.elements[1].selected = true;
        link(1, RightSide, 2, LeftSide);
        state.document.recount();
    }
    DrawingSnapshot Drawing() const {
        DrawingSnapshot s;
        s.capture(state.elements);
        return s;
    }
};

struct HeldRow {
    const char* what;
    std::function<void(DocumentSession&)> command;
    std::optional<StepKind> joins; // the step it names; none: refused
};

// With a button held on the drawing, a command is refused (nothing changes, the window is not
// told) or joins the gesture, whose one step it names.
TEST_F(CommandRunnerTest, EveryCommandIsRefusedOrJoinsTheGestureAsItDeclares) {
    const HeldRow rows[] = {
        {"Select All", selectAll, std::nullopt},
        {"Select None", selectNone, std::nullopt},
        {"an arrow key",
         [](DocumentSession& s) { nudgeSelection(s, NudgeDirection::Left, false, NudgeClock::now()); },
         std::nullopt},
        {"Move Precisely",
         [](DocumentSession& s) {
             movePrecisely(s, {10, 0});
         },
         std::nullopt},
        {"Undo", undoStep, std::nullopt},
        {"Delete", deleteSelectedElements, StepKind::DeleteElements},
        {"a turn", rotateClockwise90, StepKind::Rotate},
        {"Mirror", mirrorHorizontally, StepKind::Mirror},
        {"Insert", insertNewElement, StepKind::InsertElement},
        {"Paste", pasteClipboard, StepKind::Paste},
    };
    for (const HeldRow& r : rows) {
        SCOPED_TRACE(r.what);
        // A step to undo, and something on the clipboard to paste.
        rotateClockwise10(state);
        copySelection(state);
        Run({downButton(190, 190)}); // a band from empty space
        ASSERT_TRUE(state.gesture.buttonDown());
        const DrawingSnapshot before = Drawing();
        const int changes = host.drawingChanges;
        r.command(state);
        if (!r.joins) {
            EXPECT_EQ(host.drawingChanges, changes);
            EXPECT_TRUE(Drawing() == before);
        } else {
            EXPECT_EQ(host.drawingChanges, changes + 1);
            EXPECT_FALSE(Drawing() == before);
        }
        Run({upButton(190, 190)});
        EXPECT_EQ(undoCaption(state),
                  std::string("Undo ") + stepName(r.joins.value_or(StepKind::Rotate)));
        // Back to the scene of the first row.
        while (canUndo(state))
            undoStep(state);
        selectByTokens(state, "E1");
    }
}

struct CountRow {
    const char* what;
    std::function<void(DocumentSession&)> command;
};

// The document's counts of elements and linked sides follow the drawing after every command
// that changes them.
TEST_F(CommandRunnerTest, TheCountsFollowEveryCommand) {
    const CountRow rows[] = {
        {"Delete", deleteSelectedElements}, {"Cut", cutSelection},
        {"Insert", insertNewElement},       {"Paste", pasteClipboard},
        {"Disconnect", disconnectElements},
    };
    for (const CountRow& r : rows) {
        SCOPED_TRACE(r.what);
        selectByTokens(state, "E1 E2");
        copySelection(state);
        selectByTokens(state, "E1");
        state.elements[2].selected = r.what == std::string("Disconnect");
        r.command(state);
        int used = 0, linked = 0;
        for (const Element& e : state.elements) {
            if (!e.used) continue;
            ++used;
            for (const Connection& c : e.connections)
                linked += c.connected;
        }
        EXPECT_EQ(state.document.elementCount, used);
        EXPECT_EQ(state.document.sideLinks, linked);
        while (canUndo(state))
            undoStep(state);
    }
}

// Quick repeats of a merging command make one step; a pause starts another.
TEST_F(CommandRunnerTest, QuickRepeatsOfAMergingCommandAreOneStep) {
    static constexpr CommandNeeds kTurn{.step = StepKind::Rotate, .mergesRepeats = true};
    const DrawingSnapshot start = Drawing();
    RepeatClock::time_point now{};
    auto turn = [&](milliseconds after) {
        now += after;
        runCommand(
            state, kTurn,
            [&] {
                state.elements[1].rotate(10, {0, 0});
            },
            now);
    };
    turn(milliseconds(0));
    turn(milliseconds(100));
    turn(milliseconds(900));
    EXPECT_EQ(state.history.undoCount(), 1);
    const DrawingSnapshot merged = Drawing();
    turn(kRepeatGap);
    EXPECT_EQ(state.history.undoCount(), 2);
    undoStep(state);
    EXPECT_TRUE(Drawing() == merged);
    undoStep(state);
    EXPECT_TRUE(Drawing() == start);
}

// A command that fails midway keeps its change as a step, and the window is not told of a
// drawing the command never finished.
TEST_F(CommandRunnerTest, ACommandThatFailsKeepsItsStepAndTellsNothing) {
    static constexpr CommandNeeds kDelete{.step = StepKind::DeleteElements};
    const int changes = host.drawingChanges;
    EXPECT_THROW(runCommand(state, kDelete,
                            [&] {
                                state.elements[1].release(state.grid);
                                throw std::runtime_error("failed");
                            }),
                 std::runtime_error);
    EXPECT_EQ(undoCaption(state), "Undo Delete Elements");
    EXPECT_EQ(host.drawingChanges, changes);
}

// A command that did nothing (Insert into a full table) tells the window nothing.
TEST_F(CommandRunnerTest, ACommandThatDidNothingTellsNothing) {
    for (int n = 3; n <= kMaxElements; ++n)
        Place(n, Square(-10, 10, 5));
    const int changes = host.drawingChanges;
    insertNewElement(state);
    EXPECT_EQ(host.drawingChanges, changes);
    selectAll(state);
    EXPECT_EQ(host.drawingChanges, changes + 1);
}
} // namespace

} // namespace cse
