#include <gtest/gtest.h>

#include "editor/NewElements.h"
#include "editor/GestureScript.h"
#include "editor/HistoryCommands.h"

namespace cse {

// Presses and clicks: what the press finds under the pointer, the undo snapshot it takes,
// and the selection a click leaves.
namespace {

class GesturePressTest : public GestureFixture {
protected:
    void SetUp() override {
        Place(10, Square(-80, 80, 160)); // a big body under everything else
        Place(20, Square(-40, 40, 40));
        Place(30, Square(-40, 40, 40)); // exactly on top of slot 20
        // Two corners on one spot: the lower-numbered one is found first.
        Place(40, {{{50, -50}, {50, -50}, {70, -50}, {70, -30}}});
        // Slot 45 stays free with its corners resting at the start-up square.
    }
};

struct HitRow {
    const char* what;
    Point press;
    Mods mods;
    PressHit hit;
    int slot;
    int corner; // only for corner hits
};

TEST_F(GesturePressTest, ScansFromTheTopSlotDownAndTriesCornersBeforeBodies) {
    const HitRow rows[] = {
        {"corner shared by two slots: the higher wins", {-40, 40}, kNone, PressHit::Corner, 30, 1},
        {"within 4 units of a corner", {-36, 36}, kNone, PressHit::Corner, 30, 1},
        {"corner lying inside a lower body", {0, 0}, kNone, PressHit::Corner, 30, 3},
        {"two corners of one element on one spot", {50, -50}, kNone, PressHit::Corner, 40, 1},
        {"body shared by two slots", {-20, 20}, kNone, PressHit::Element, 30, 0},
        {"only the big body", {60, 60}, kNone, PressHit::Element, 10, 0},
        {"corner of the big body", {80, 80}, kNone, PressHit::Corner, 10, 4},
        {"resting corner of a free slot", {-50, 50}, kNone, PressHit::Element, 10, 0},
        {"nothing there", {95, 95}, kNone, PressHit::Nothing, 0, 0},
        {"Shift hits nothing", {-40, 40}, kShift, PressHit::Nothing, 0, 0},
        {"Ctrl still hits", {-40, 40}, kCtrl, PressHit::Corner, 30, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        state.gesture = Gesture{};
        closePressMark(state);
        state.document.modified = false;
        Play(downButton(r.press.x, r.press.y, r.mods));
        EXPECT_EQ(state.selectionTool.hit(), r.hit);
        if (r.hit != PressHit::Nothing) {
            EXPECT_EQ(state.selectionTool.hitSlot(), r.slot);
        }
        if (r.hit == PressHit::Corner) {
            EXPECT_EQ(state.selectionTool.hitCorner(), r.corner);
        }
        // Marked exactly when something was hit.
        EXPECT_EQ(state.pressMark.open, r.hit != PressHit::Nothing);
        EXPECT_EQ(state.document.modified, r.hit != PressHit::Nothing);
    }
}

TEST_F(GesturePressTest, DrawModeHitsNothing) {
    setDrawTool(state, true);
    Play(downButton(-40, 40));
    EXPECT_EQ(state.selectionTool.hit(), PressHit::Nothing);
    EXPECT_FALSE(state.pressMark.open);
    EXPECT_FALSE(state.document.modified);
}

TEST_F(GesturePressTest, PressesAreCountedInPixelsNotModelUnits) {
    // At two pixels per unit, 4 pixels is 2 units: still a click in waiting.
    state.view.scaleX = state.view.scaleY = 2.0;
    Run({downButton(60, 60), Move(62, 58)});
    EXPECT_EQ(state.selectionTool.step(), SelectionStep::Pressed);
    Play(Move(63, 60));
    EXPECT_EQ(state.selectionTool.step(), SelectionStep::ElementDragging);
}

// The layout of the selection tables: two squares side by side, a third overlapping the
// second, and a small fourth one whose corners meet corners of the first two.
class GestureClickTest : public GestureFixture {
protected:
    void SetUp() override {
        Place(1, Square(-60, 40, 40)); // (-60,40) (-60,0) (-20,0) (-20,40)
        Place(2, Square(0, 40, 40));   // (0,40) (0,0) (40,0) (40,40)
        Place(3, Square(20, 20, 40));  // (20,20) (20,-20) (60,-20) (60,20)
        Place(4, Square(-20, 0, 20));  // (-20,0) (-20,-20) (0,-20) (0,0)
    }
};

struct ScriptRow {
    const char* what;
    const char* before;
    std::vector<Ev> script;
    const char* after;
};

TEST_F(GestureClickTest, ClickSelection) {
    const ScriptRow rows[] = {
        {"empty space clears everything, the anchor mark stays", "E1 C2.1*",
         {downButton(-90, -90), upButton(-90, -90)}, "A2.1"},
        {"empty space with Ctrl changes nothing", "E1 C2.1*",
         {downButton(-90, -90, kCtrl), upButton(-90, -90, kCtrl)}, "E1 C2.1*"},
        {"a corner replaces the selection and takes the anchor", "E1 C1.1*",
         {downButton(0, 40), upButton(0, 40)}, "C2.1*"},
        {"Ctrl adds a corner and moves the anchor to it", "C1.1*",
         {downButton(0, 40, kCtrl), upButton(0, 40, kCtrl)}, "C1.1 C2.1*"},
        {"Ctrl on the anchor passes it to the last selected corner", "C1.1 C2.1* C1.4",
         {downButton(0, 40, kCtrl), upButton(0, 40, kCtrl)}, "C1.1 C1.4*"},
        {"Ctrl on the only selected corner leaves no anchor", "C2.1*",
         {downButton(0, 40, kCtrl), upButton(0, 40, kCtrl)}, ""},
        {"where two corners meet both are selected", "",
         {downButton(-20, 0), upButton(-20, 0)}, "C1.3 C4.1*"},
        {"inside two overlapping bodies both are selected", "E1",
         {downButton(30, 10), upButton(30, 10)}, "E2 E3"},
        {"Ctrl toggles both overlapping bodies", "E2 E3",
         {downButton(30, 10, kCtrl), upButton(30, 10, kCtrl)}, ""},
        {"a click is judged where the button comes up", "",
         {downButton(-21, 20), Move(-23, 20), upButton(-24, 20)}, "E1"},
        {"a band that comes back near the press is a click", "C2.1*",
         {downButton(-90, -90), Move(-60, -90), Move(-88, -90), upButton(-88, -90)}, "A2.1"},
        {"Ctrl is read again at the release", "E2",
         {downButton(-40, 20), upButton(-40, 20, kCtrl)}, "E1 E2"},
        {"a press on an unselected corner drops the other corners at once", "C1.1* C1.2",
         {downButton(0, 40)}, "A1.1"},
        {"even when the release adds to the selection with Ctrl", "C1.1* C1.2",
         {downButton(0, 40), upButton(0, 40, kCtrl)}, "C2.1*"},
        {"not with Ctrl at the press", "C1.1* C1.2",
         {downButton(0, 40, kCtrl)}, "C1.1* C1.2"},
        {"not when the pressed corner was selected", "C1.1 C2.1*",
         {downButton(0, 40)}, "C1.1 C2.1*"},
        {"a press on a body changes no selection", "E2 C1.1*",
         {downButton(-40, 20)}, "E2 C1.1*"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        for (auto& e : state.elements) {
            e.selected = false;
            for (auto& c : e.corners) c.selected = c.anchor = false;
        }
        state.gesture = Gesture{};
        select(r.before);
        Run(r.script);
        EXPECT_EQ(Selection(), r.after);
    }
}

TEST_F(GestureClickTest, EveryHittingPressMarksTheDrawingAndAClickLeavesItsMarkOpen) {
    select("E1");
    Run({downButton(10, 30), upButton(10, 30)}); // click on E2
    EXPECT_EQ(Selection(), "E2");
    EXPECT_TRUE(state.document.modified);
    EXPECT_TRUE(state.pressMark.open); // only a drag closes it

    // A press on empty space leaves it open; the next hitting press opens it again.
    Run({downButton(-90, -90), upButton(-90, -90)});
    EXPECT_TRUE(state.pressMark.open);
    state.document.modified = false;
    Play(downButton(-40, 20));
    EXPECT_TRUE(state.pressMark.open);
    EXPECT_TRUE(state.document.modified);
}

// The selection is not what the file keeps: a click changes nothing Undo would take back.
TEST_F(GestureClickTest, AClickIsNoStepAndUndoAfterItKeepsTheSelectionItMade) {
    select("E1");
    Run({downButton(10, 30), upButton(10, 30)});
    EXPECT_FALSE(canUndo(state));
    undoStep(state);
    EXPECT_EQ(Selection(), "E2");
}

TEST_F(GestureClickTest, APressOnEmptySpaceLeavesTheDrawingSaved) {
    Run({downButton(-90, -90), upButton(-90, -90)});
    EXPECT_FALSE(state.pressMark.open);
    EXPECT_FALSE(state.document.modified);
}

TEST_F(GestureClickTest, EveryReleaseRefreshesTheDocumentAndRepaints) {
    const int titles = static_cast<int>(host.titles.size());
    const int changes = host.drawingChanges;
    Run({downButton(-90, -90), upButton(-90, -90)});
    EXPECT_EQ(state.document.elementCount, 4);
    EXPECT_EQ(static_cast<int>(host.titles.size()), titles + 1);
    EXPECT_EQ(host.drawingChanges, changes + 1);
}

TEST_F(GestureClickTest, PressAndReleaseLeaveTheStatusTextAlone) {
    Play(Move(12, 27));
    EXPECT_EQ(host.lastStatus(), "10, 20");
    const size_t texts = host.statusTexts.size();
    Run({downButton(-40, 20), upButton(-40, 20)});
    EXPECT_EQ(host.statusTexts.size(), texts);
}

TEST_F(GestureClickTest, AFreeSlotIsNeverSelected) {
    // Slot 5 rests at the start-up square, whose corner (-50, 50) is not under any element.
    Run({downButton(-50, 50), upButton(-50, 50)});
    EXPECT_EQ(Selection(), "");
}

} // namespace

} // namespace cse
