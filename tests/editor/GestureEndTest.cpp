// A gesture whose release never comes (a dialog or another program took the pointer) is
// ended as that release would have ended it, at the pointer's last position.
#include <ostream>
#include <string>
#include <vector>

#include "editor/GestureScript.h"
#include "editor/HistoryCommands.h"
#include "editor/NewElements.h"
#include "history/DrawingSnapshot.h"

namespace cse {

namespace {

// One editor driven by a script: the same scene in each.
struct Editor : ScriptedEditor {
    explicit Editor(bool drawTool) {
        place(1, {{{-60, 40}, {-60, -20}, {0, -20}, {0, 40}}});
        place(2, {{{20, 40}, {20, 0}, {60, 0}, {60, 40}}}).selected = true;
        state.document.modified = false;
        if (drawTool) setDrawTool(state, true);
    }
};

struct EndRow {
    const char* what;
    bool drawTool;
    std::vector<Ev> held; // press and moves; the button is still down after the last one
    bool recordsAStep;
};
void PrintTo(const EndRow& row, std::ostream* out) {
    *out << row.what;
}

class GestureEnd : public ::testing::TestWithParam<EndRow> {};

TEST_P(GestureEnd, EndsAsAReleaseWhereThePointerLastWasWould) {
    const EndRow& row = GetParam();
    Editor ended(row.drawTool), released(row.drawTool);
    const DrawingSnapshot before = ended.drawing();
    for (const Ev& e : row.held) {
        ended.play(e);
        released.play(e);
    }
    ASSERT_TRUE(ended.state.gesture.buttonDown());
    endGestureWithoutRelease(ended.state);
    const Ev& last = row.held.back();
    released.play(upButton(last.at.x, last.at.y, last.mods));

    EXPECT_FALSE(ended.state.gesture.buttonDown()) << "autosave waits while this is true";
    EXPECT_TRUE(ended.drawing() == released.drawing()) << "drawing and selection";
    EXPECT_EQ(ended.host.events, released.host.events) << "pointer, band";
    EXPECT_EQ(ended.host.drawingChanges, released.host.drawingChanges);
    EXPECT_EQ(ended.state.pressMark.open, released.state.pressMark.open);
    EXPECT_EQ(ended.state.document.modified, released.state.document.modified);
    EXPECT_EQ(undoCaption(ended.state), undoCaption(released.state));
    EXPECT_EQ(canUndo(ended.state), row.recordsAStep);

    // The real release, should it come after all, and moves without a button change nothing.
    const DrawingSnapshot afterEnd = ended.drawing();
    ended.play(Move(last.at.x + 30, last.at.y - 30));
    ended.play(upButton(last.at.x + 30, last.at.y - 30));
    EXPECT_TRUE(ended.drawing() == afterEnd);
    // Undo takes back exactly what the gesture did.
    if (row.recordsAStep) {
        undoStep(ended.state);
        EXPECT_TRUE(before.sameDrawingAs(ended.state.elements));
    }
}

INSTANTIATE_TEST_SUITE_P(
    HeldGestures, GestureEnd,
    ::testing::Values(
        EndRow{"press_on_an_element", false, {downButton(-30, 10)}, false},
        EndRow{"ctrl_press_moved_within_the_threshold",
               false,
               {downButton(-30, 10, kCtrl), Move(-29, 11, kCtrl)},
               false},
        EndRow{"corner_drag", false, {downButton(0, 40), Move(20, 50), Move(40, 70)}, true},
        EndRow{"element_drag", false, {downButton(-30, 10), Move(-20, 10), Move(0, -30)}, true},
        EndRow{"selected_element_dragged_back",
               false,
               {downButton(40, 20), Move(60, 20), Move(41, 20)},
               false},
        EndRow{"ctrl_band", false, {downButton(-90, 90), Move(-50, 30, kCtrl)}, false},
        EndRow{"shift_band", false, {downButton(-30, 10, kShift), Move(10, 50, kShift)}, false},
        EndRow{"draw_tool_band", true, {downButton(-90, -30), Move(-70, -80)}, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(GestureEndIdle, WithNoGestureOpenNothingHappens) {
    Editor editor(false);
    const DrawingSnapshot before = editor.drawing();
    endGestureWithoutRelease(editor.state);
    EXPECT_TRUE(editor.drawing() == before);
    EXPECT_TRUE(editor.host.events.empty());
    EXPECT_EQ(editor.host.drawingChanges, 0);
}

} // namespace

} // namespace cse
