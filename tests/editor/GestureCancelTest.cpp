// Escape: with a button held it cancels the gesture, putting the drawing back as it was just
// before the press; with none held it clears the selection.
#include <ostream>
#include <string>
#include <vector>

#include "editor/GestureScript.h"
#include "editor/HistoryCommands.h"
#include "editor/NewElements.h"
#include "editor/SeparateDelete.h"
#include "editor/Selection.h"
#include "history/DrawingSnapshot.h"

namespace cse {

namespace {

struct Editor : ScriptedEditor {
    explicit Editor(bool drawTool) {
        place(1, {{{-60, 40}, {-60, -20}, {0, -20}, {0, 40}}});
        place(2, {{{0, 40}, {0, 0}, {60, 0}, {60, 40}}}).selected = true;
        state.elements[1].corners[3].selected = true;
        state.elements[1].corners[3].anchor = true;
        link(state, 1, RightSide, 2, LeftSide);
        // A step already taken, to see that the cancelled gesture adds none.
        {
            StepRecorder r(state, StepKind::Align);
            state.elements[2].corners[3].y = -10;
        }
        state.elements[2].corners[3].setPosition({60, -10});
        state.document.modified = false;
        if (drawTool) setDrawTool(state, true);
    }
};

struct CancelRow {
    const char* what;
    bool drawTool;
    bool snapToCorners;
    std::vector<Ev> held; // press and moves; the button is still down after the last one
    bool deleteWhileHeld;
};
void PrintTo(const CancelRow& row, std::ostream* out) {
    *out << row.what;
}

class GestureCancel : public ::testing::TestWithParam<CancelRow> {};

TEST_P(GestureCancel, PutsBackTheDrawingOfThePressAndRecordsNothing) {
    const CancelRow& row = GetParam();
    Editor editor(row.drawTool);
    editor.state.program.snapToCorners = row.snapToCorners;
    const DrawingSnapshot before = editor.drawing();
    const uint64_t recorded = editor.state.history.recordedCount();
    for (const Ev& e : row.held)
        editor.play(e);
    if (row.deleteWhileHeld) deleteSelectedElements(editor.state);
    ASSERT_TRUE(editor.state.gesture.buttonDown());
    if (row.snapToCorners) {
        ASSERT_EQ(editor.host.snapMarker, (Point{60, -10}));
        ASSERT_EQ(editor.state.elements[1].corners[2].position(), (Point{60, -10}));
    }
    const int changes = editor.host.drawingChanges;

    cancelOrSelectNone(editor.state);
    EXPECT_EQ(editor.state.gesture.phase, GesturePhase::Cancelled);
    EXPECT_TRUE(editor.drawing() == before) << "corners, links, selection, anchor, bookkeeping";
    EXPECT_FALSE(editor.state.document.modified) << "as it was before the press";
    EXPECT_FALSE(editor.state.pressMark.open) << "a Paste after it marks again";
    EXPECT_EQ(editor.state.history.recordedCount(), recorded);
    EXPECT_EQ(undoCaption(editor.state), "Undo Align");
    EXPECT_GT(editor.host.drawingChanges, changes) << "the band and the moved corners are wiped";
    EXPECT_EQ(editor.host.snapMarker, std::nullopt);
    // The pointer a corner drag hid is back.
    if (!editor.host.events.empty() && editor.host.events.front() == "hide") {
        EXPECT_EQ(editor.host.events.back(), "show");
    }

    // The read-out shows where the pointer is, as a move with no button would.
    const Ev& last = row.held.back();
    const Point under = screenToGridPoint(editor.state.view, editor.state.grid,
                                          modelToScreen(editor.state.view, last.at));
    EXPECT_EQ(editor.host.lastStatus(),
              std::to_string(under.x) + ", " + std::to_string(under.y));

    // The button is ignored until it comes up: moves, a second Escape, a second button, its
    // release while the first is held and a press of it again change nothing, a click
    // selects nothing.
    editor.play(Move(last.at.x + 30, last.at.y - 30));
    cancelOrSelectNone(editor.state);
    editor.play(downButton(-30, 10));
    editor.play(Move(-10, -10));
    surfaceMouseRelease(editor.state, modelToScreen(editor.state.view, {-10, -10}), kNone, true);
    EXPECT_EQ(editor.state.gesture.phase, GesturePhase::Cancelled);
    editor.play(downButton(-30, 10));
    editor.play(Move(-20, 10));
    EXPECT_EQ(editor.state.gesture.phase, GesturePhase::Cancelled);
    EXPECT_TRUE(editor.drawing() == before);
    EXPECT_TRUE(editor.state.gesture.buttonDown()) << "autosave and dialogs still wait";
    editor.play(upButton(row.held.front().at.x, row.held.front().at.y));
    EXPECT_EQ(editor.state.gesture.phase, GesturePhase::Idle);
    EXPECT_TRUE(editor.drawing() == before);
    EXPECT_EQ(editor.state.history.recordedCount(), recorded);
    EXPECT_FALSE(editor.state.document.modified);

    // The next gesture works as ever.
    editor.play(downButton(-30, 10));
    editor.play(Move(-20, 10));
    editor.play(upButton(-20, 10));
    EXPECT_EQ(editor.state.history.recordedCount(), recorded + 1);
}

INSTANTIATE_TEST_SUITE_P(
    HeldGestures, GestureCancel,
    ::testing::Values(
        CancelRow{"press_on_an_element", false, false, {downButton(-30, 10)}, false},
        CancelRow{"corner_drag", false, false, {downButton(0, -20), Move(20, -50), Move(40, -70)},
                  false},
        CancelRow{"corner_drag_snapped_to_a_corner",
                  false,
                  true,
                  {downButton(-60, -20), Move(-40, -20), Move(57, -7)},
                  false},
        CancelRow{"element_drag", false, false, {downButton(-30, 10), Move(-20, 10), Move(0, -30)},
                  false},
        CancelRow{"element_drag_with_delete_held", false, false,
                  {downButton(-30, 10), Move(-20, 10), Move(0, -30)}, true},
        CancelRow{"band", false, false, {downButton(-90, 90), Move(-50, 30)}, false},
        CancelRow{"draw_tool_rectangle", true, false, {downButton(-90, -30), Move(-70, -80)},
                  false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(GestureCancelIdle, EscapeWithNoButtonHeldClearsTheSelectionOnly) {
    Editor editor(false);
    const DrawingSnapshot before = editor.drawing();
    cancelOrSelectNone(editor.state);
    for (const auto& e : editor.state.elements) {
        EXPECT_FALSE(e.selected);
        for (const auto& c : e.corners)
            EXPECT_FALSE(c.selected);
    }
    // The anchor mark stays, as after a click on empty space.
    EXPECT_TRUE(editor.state.elements[1].corners[3].anchor);
    EXPECT_TRUE(before.sameDrawingAs(editor.state.elements));
    EXPECT_FALSE(editor.state.document.modified);
    EXPECT_EQ(editor.state.history.undoCount(), 1);
    EXPECT_EQ(editor.host.drawingChanges, 1);
    EXPECT_EQ(editor.state.gesture.phase, GesturePhase::Idle);
}

// Unsaved changes stay unsaved: Escape puts back the flag of before the press, not "saved".
TEST(GestureCancelIdle, AModifiedDrawingStaysModified) {
    Editor editor(false);
    editor.state.document.modified = true;
    editor.play(downButton(-30, 10));
    editor.play(Move(-10, 10));
    cancelGesture(editor.state);
    EXPECT_TRUE(editor.state.document.modified);
}

TEST(SelectAll, SelectsEveryElementInUseAndNoCorner) {
    Editor editor(false);
    selectAll(editor.state);
    for (const auto& e : editor.state.elements) {
        EXPECT_EQ(e.selected, e.used) << e.slot;
        for (const auto& c : e.corners)
            EXPECT_FALSE(c.selected);
    }
    EXPECT_FALSE(editor.state.document.modified);
    EXPECT_EQ(editor.state.history.undoCount(), 1);
    // Not while a button is held: the drag owns the selection.
    selectNone(editor.state);
    editor.play(downButton(-90, 90));
    selectAll(editor.state);
    EXPECT_FALSE(editor.state.elements[1].selected);
    editor.play(upButton(-90, 90));
}
} // namespace

} // namespace cse
