#include <gtest/gtest.h>

#include "edit/NewElements.h"
#include "edit/GestureScript.h"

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
    TPoint press;
    Mods mods;
    TPressHit hit;
    int slot;
    int corner; // only for corner hits
};

TEST_F(GesturePressTest, ScansFromTheTopSlotDownAndTriesCornersBeforeBodies) {
    const HitRow rows[] = {
        {"corner shared by two slots: the higher wins", {-40, 40}, kNone, TPressHit::Corner, 30, 1},
        {"within 4 units of a corner", {-36, 36}, kNone, TPressHit::Corner, 30, 1},
        {"corner lying inside a lower body", {0, 0}, kNone, TPressHit::Corner, 30, 3},
        {"two corners of one element on one spot", {50, -50}, kNone, TPressHit::Corner, 40, 1},
        {"body shared by two slots", {-20, 20}, kNone, TPressHit::Element, 30, 0},
        {"only the big body", {60, 60}, kNone, TPressHit::Element, 10, 0},
        {"corner of the big body", {80, 80}, kNone, TPressHit::Corner, 10, 4},
        {"resting corner of a free slot", {-50, 50}, kNone, TPressHit::Element, 10, 0},
        {"nothing there", {95, 95}, kNone, TPressHit::Nothing, 0, 0},
        {"Shift hits nothing", {-40, 40}, kShift, TPressHit::Nothing, 0, 0},
        {"Ctrl still hits", {-40, 40}, kCtrl, TPressHit::Corner, 30, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        state.Gesture = TGesture{};
        state.Undo.StopAction();
        state.Level.Modified = false;
        Play(Down(r.press.X, r.press.Y, r.mods));
        EXPECT_EQ(state.Gesture.Hit, r.hit);
        if (r.hit != TPressHit::Nothing) {
            EXPECT_EQ(state.Gesture.HitSlot, r.slot);
        }
        if (r.hit == TPressHit::Corner) {
            EXPECT_EQ(state.Gesture.HitCorner, r.corner);
        }
        // A snapshot exactly when something was hit; it is what marks the document.
        EXPECT_EQ(state.Undo.InAction, r.hit != TPressHit::Nothing);
        EXPECT_EQ(state.Level.Modified, r.hit != TPressHit::Nothing);
    }
}

TEST_F(GesturePressTest, DrawModeHitsNothing) {
    DrawNewElement1Click(state, true);
    Play(Down(-40, 40));
    EXPECT_EQ(state.Gesture.Hit, TPressHit::Nothing);
    EXPECT_FALSE(state.Undo.InAction);
}

TEST_F(GesturePressTest, PressesAreCountedInPixelsNotModelUnits) {
    // At two pixels per unit, 4 pixels is 2 units: still a click in waiting.
    state.ScaleX = state.ScaleY = 2.0;
    Run({Down(60, 60), Move(62, 58)});
    EXPECT_EQ(state.Gesture.Action, TGestureAction::Pressed);
    Play(Move(63, 60));
    EXPECT_EQ(state.Gesture.Action, TGestureAction::ElementDragging);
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
         {Down(-90, -90), Up(-90, -90)}, "A2.1"},
        {"empty space with Ctrl changes nothing", "E1 C2.1*",
         {Down(-90, -90, kCtrl), Up(-90, -90, kCtrl)}, "E1 C2.1*"},
        {"a corner replaces the selection and takes the anchor", "E1 C1.1*",
         {Down(0, 40), Up(0, 40)}, "C2.1*"},
        {"Ctrl adds a corner and moves the anchor to it", "C1.1*",
         {Down(0, 40, kCtrl), Up(0, 40, kCtrl)}, "C1.1 C2.1*"},
        {"Ctrl on the anchor passes it to the last selected corner", "C1.1 C2.1* C1.4",
         {Down(0, 40, kCtrl), Up(0, 40, kCtrl)}, "C1.1 C1.4*"},
        {"Ctrl on the only selected corner leaves no anchor", "C2.1*",
         {Down(0, 40, kCtrl), Up(0, 40, kCtrl)}, ""},
        {"where two corners meet both are selected", "",
         {Down(-20, 0), Up(-20, 0)}, "C1.3 C4.1*"},
        {"inside two overlapping bodies both are selected", "E1",
         {Down(30, 10), Up(30, 10)}, "E2 E3"},
        {"Ctrl toggles both overlapping bodies", "E2 E3",
         {Down(30, 10, kCtrl), Up(30, 10, kCtrl)}, ""},
        {"a click is judged where the button comes up", "",
         {Down(-21, 20), Move(-23, 20), Up(-24, 20)}, "E1"},
        {"a band that comes back near the press is a click", "C2.1*",
         {Down(-90, -90), Move(-60, -90), Move(-88, -90), Up(-88, -90)}, "A2.1"},
        {"Ctrl is read again at the release", "E2",
         {Down(-40, 20), Up(-40, 20, kCtrl)}, "E1 E2"},
        {"a press on an unselected corner drops the other corners at once", "C1.1* C1.2",
         {Down(0, 40)}, "A1.1"},
        {"even when the release adds to the selection with Ctrl", "C1.1* C1.2",
         {Down(0, 40), Up(0, 40, kCtrl)}, "C2.1*"},
        {"not with Ctrl at the press", "C1.1* C1.2",
         {Down(0, 40, kCtrl)}, "C1.1* C1.2"},
        {"not when the pressed corner was selected", "C1.1 C2.1*",
         {Down(0, 40)}, "C1.1 C2.1*"},
        {"a press on a body changes no selection", "E2 C1.1*",
         {Down(-40, 20)}, "E2 C1.1*"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        for (auto& e : state.Elems) {
            e.Selected = false;
            for (auto& c : e.Corners) c.Selected = c.Anchor = false;
        }
        state.Gesture = TGesture{};
        Select(r.before);
        Run(r.script);
        EXPECT_EQ(Selection(), r.after);
    }
}

TEST_F(GestureClickTest, EveryHittingPressTakesASnapshotAndAClickLeavesItOpen) {
    Select("E1");
    Run({Down(10, 30), Up(10, 30)}); // click on E2
    EXPECT_EQ(Selection(), "E2");
    EXPECT_TRUE(state.Level.Modified);
    EXPECT_TRUE(state.Undo.InAction); // only a drag closes it
    EXPECT_TRUE(state.Undo.UndoElems[1].Selected);
    EXPECT_FALSE(state.Undo.UndoElems[2].Selected);

    // The next hitting press closes it and snapshots the selection the click made.
    Play(Down(-40, 20));
    EXPECT_TRUE(state.Undo.InAction);
    EXPECT_FALSE(state.Undo.UndoElems[1].Selected);
    EXPECT_TRUE(state.Undo.UndoElems[2].Selected);
}

TEST_F(GestureClickTest, UndoAfterAClickRestoresTheSelectionBeforeIt) {
    Select("E1");
    Run({Down(10, 30), Up(10, 30)});
    Undo1Click(state);
    EXPECT_EQ(Selection(), "E1");
}

TEST_F(GestureClickTest, APressOnEmptySpaceTakesNoSnapshot) {
    Run({Down(-90, -90), Up(-90, -90)});
    EXPECT_FALSE(state.Undo.InAction);
    EXPECT_FALSE(state.Level.Modified);
}

TEST_F(GestureClickTest, EveryReleaseRefreshesTheDocumentAndRepaints) {
    const int titles = static_cast<int>(host.titles.size());
    const int repaints = host.repaints;
    Run({Down(-90, -90), Up(-90, -90)});
    EXPECT_EQ(state.Level.ElemCount, 4);
    EXPECT_EQ(static_cast<int>(host.titles.size()), titles + 1);
    EXPECT_EQ(host.repaints, repaints + 1);
}

TEST_F(GestureClickTest, PressAndReleaseLeaveTheStatusTextAlone) {
    Play(Move(12, 27));
    EXPECT_EQ(host.lastStatus(), "10, 20");
    const size_t texts = host.statusTexts.size();
    Run({Down(-40, 20), Up(-40, 20)});
    EXPECT_EQ(host.statusTexts.size(), texts);
}

TEST_F(GestureClickTest, AFreeSlotIsNeverSelected) {
    // Slot 5 rests at the start-up square, whose corner (-50, 50) is not under any element.
    Run({Down(-50, 50), Up(-50, 50)});
    EXPECT_EQ(Selection(), "");
}

} // namespace
