#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "editor/GestureScript.h"
#include "editor/HistoryCommands.h"
#include "editor/Selection.h"

namespace cse {

// A tool the editor does not have, added here alone: what the surface does around any tool
// (routing, the gesture's step, Escape, a second button, a lost release, an error) holds for
// it without the selection or the draw tool knowing of it.
namespace {

std::string keysText(Modifiers k) {
    return std::string(k.ctrl ? " ctrl" : "") + (k.shift ? " shift" : "") +
           (k.suspendSnapping ? " free" : "");
}

// Shifts element 1 by the pointer's offset from the press, in model units, and logs every
// call it gets.
class ShiftTool final : public Tool {
  public:
    void press(DocumentSession& state, PointerAt at, Modifiers keys) override {
        log.push_back("press " + pointText(at.model) + keysText(keys));
        start = state.elements[1].corners[1].position();
        from = at.model;
    }
    void move(DocumentSession& state, PointerAt at, Modifiers keys) override {
        log.push_back("move " + pointText(at.model) + keysText(keys));
        Element& e = state.elements[1];
        const Point to{start.x + at.model.x - from.x, start.y + at.model.y - from.y};
        const Point by{to.x - e.corners[1].x, to.y - e.corners[1].y};
        for (auto& c : e.corners) c.setPosition({c.x + by.x, c.y + by.y});
        if (failNextMove) throw std::runtime_error("broken");
    }
    void release(DocumentSession&, PointerAt at, Modifiers keys) override {
        log.push_back("release " + pointText(at.model) + keysText(keys));
    }
    void cancel(DocumentSession&) override { log.push_back("cancel"); }
    std::optional<StepKind> stepKind() const override { return StepKind::MoveElements; }

    static std::string pointText(Point p) {
        return std::to_string(p.x) + "," + std::to_string(p.y);
    }
    std::vector<std::string> log;
    bool failNextMove = false;

  private:
    Point start, from;
};

class ToolSeamTest : public GestureFixture {
  protected:
    ToolSeamTest() {
        Place(1, Square(-60, 40, 40));
        state.document.modified = false;
        chooseTool(state, tool);
    }
    Point Corner1() const { return At(1, 1); }
    using Log = std::vector<std::string>;
    ShiftTool tool;
};

TEST_F(ToolSeamTest, TheChosenToolGetsItsGesturesEventsWithTheKeysAsOneValue) {
    const Mods ctrlShift{.ctrl = true, .shift = true, .suspendSnapping = false};
    Play(downButton(-60, 40, ctrlShift));
    Play(Move(-40, 30, kMeta));
    Play(upButton(-40, 30, kCtrl));
    EXPECT_EQ(tool.log, (Log{"press -60,40 ctrl shift", "move -40,30 free", "release -40,30 ctrl"}));
    EXPECT_EQ(Corner1(), (Point{-40, 30}));
    // The selection tool saw none of it: a press on a corner would have hit it, marked the
    // drawing and opened the press's mark; its click or band would have selected.
    EXPECT_EQ(state.selectionTool.step(), SelectionStep::Idle);
    EXPECT_EQ(state.selectionTool.hit(), PressHit::Nothing);
    EXPECT_FALSE(state.pressMark.open);
    EXPECT_EQ(Selection(), "");

    // A move with no button held is no gesture of a tool: the read-out shows the grid point.
    Play(Move(11, -21));
    EXPECT_EQ(tool.log.size(), 3u);
    EXPECT_EQ(host.lastStatus(), "10, -20");
}

TEST_F(ToolSeamTest, ItsGestureIsOneStepNamedByTheToolThatUndoTakesBack) {
    Run({downButton(-60, 40), Move(-50, 40), Move(-30, 20), upButton(-30, 20)});
    EXPECT_EQ(Corner1(), (Point{-30, 20}));
    EXPECT_EQ(state.history.recordedCount(), 1u);
    EXPECT_EQ(undoCaption(state), "Undo Move Elements");
    EXPECT_TRUE(state.document.modified) << "the tool changed what the file holds";
    undoStep(state);
    EXPECT_EQ(Corner1(), (Point{-60, 40}));
}

TEST_F(ToolSeamTest, EscapeCancelsItAndTheButtonIsIgnoredUntilItsRelease) {
    Run({downButton(-60, 40), Move(-20, 0)});
    ASSERT_EQ(Corner1(), (Point{-20, 0}));
    cancelOrSelectNone(state);
    EXPECT_EQ(tool.log.back(), "cancel");
    EXPECT_EQ(Corner1(), (Point{-60, 40})) << "the drawing from before the press";
    EXPECT_FALSE(state.document.modified);
    EXPECT_FALSE(canUndo(state)) << "a cancelled gesture records no step";
    EXPECT_EQ(state.gesture.phase, GesturePhase::Cancelled);
    // Its moves and its release no longer reach the tool; a second Escape does nothing.
    cancelOrSelectNone(state);
    Run({Move(0, 0), upButton(0, 0)});
    EXPECT_EQ(tool.log, (Log{"press -60,40", "move -20,0", "cancel"}));
    EXPECT_EQ(state.gesture.phase, GesturePhase::Idle);
    // The next press opens a gesture of the tool again.
    Play(downButton(-60, 40));
    EXPECT_EQ(tool.log.back(), "press -60,40");
}

TEST_F(ToolSeamTest, ASecondButtonJoinsItsGestureAndALostReleaseEndsItWhereThePointerWas) {
    Run({downButton(-60, 40), Move(-50, 30, kCtrl), downButton(0, 0), Move(-45, 25, kCtrl)});
    endGestureWithoutRelease(state);
    EXPECT_EQ(tool.log, (Log{"press -60,40", "move -50,30 ctrl", "move -45,25 ctrl",
                             "release -45,25 ctrl"}));
    EXPECT_FALSE(state.gesture.buttonDown());
    EXPECT_EQ(undoCaption(state), "Undo Move Elements");
}

TEST_F(ToolSeamTest, TheGestureStaysWithTheToolThatTookItsPress) {
    Play(downButton(-60, 40));
    chooseTool(state, state.selectionTool);
    Run({Move(-50, 30), upButton(-50, 30)});
    EXPECT_EQ(tool.log, (Log{"press -60,40", "move -50,30", "release -50,30"}));
    // The next press is the selection tool's: it hits the corner.
    Play(downButton(-50, 30));
    EXPECT_EQ(tool.log.size(), 3u);
    EXPECT_EQ(state.selectionTool.hit(), PressHit::Corner);
}

TEST_F(ToolSeamTest, AnErrorInItsMoveEndsTheGestureWithTheToolsStep) {
    Play(downButton(-60, 40));
    tool.failNextMove = true;
    EXPECT_THROW(Play(Move(-40, 40)), std::runtime_error);
    // What the window does when an event fails.
    abandonGesture(state);
    EXPECT_EQ(tool.log.back(), "cancel");
    EXPECT_FALSE(state.gesture.buttonDown());
    EXPECT_EQ(Corner1(), (Point{-40, 40})) << "an error keeps what was done";
    EXPECT_EQ(undoCaption(state), "Undo Move Elements");
    EXPECT_EQ(host.events.back(), "show");
}

} // namespace

} // namespace cse
