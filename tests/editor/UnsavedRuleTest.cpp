// Which commands leave a saved drawing unsaved when they have nothing to do. The close, New
// and Open ask about saving exactly when the drawing is unsaved, so each row here is a prompt
// that must neither appear nor go away: the expected flags are what this editor has always
// done, each case named after why it marks (or does not mark) the drawing.
#include <gtest/gtest.h>

#include <functional>

#include "editor/ClipboardCommands.h"
#include "editor/Connect.h"
#include "editor/FileCommands.h"
#include "editor/HistoryCommands.h"
#include "editor/MirrorAlign.h"
#include "editor/MovePrecisely.h"
#include "editor/NewElements.h"
#include "editor/Nudge.h"
#include "editor/Rotation.h"
#include "editor/Selection.h"
#include "editor/SeparateDelete.h"
#include "support/StateFixture.h"

namespace cse {

namespace {
class UnsavedRuleTest : public StateFixture {
  public:
    UnsavedRuleTest() {
        Place(1, Square(-60, 60, 20));
        Place(2, Square(20, 60, 20));
        MarkSaved();
    }
    // What a save leaves: the file holds the drawing as it stands.
    void MarkSaved() {
        state.document.knownContent.emplace(state.elements, state.document.longName);
        state.document.modified = false;
    }
    void Press(Point at) { surfaceMousePress(state, {{0, 0}, at}, Modifiers{}); }
    void Release(Point at) { surfaceMouseRelease(state, {{0, 0}, at}, Modifiers{}, false); }
    void Click(Point at) {
        Press(at);
        Release(at);
    }
    void FillTable() {
        for (int n = 3; n <= kMaxElements; ++n)
            Place(n, Square(-500 + 10 * n, -100, 5));
        MarkSaved();
    }
    static constexpr Point kOnElement{-50, 50};
    static constexpr Point kOnNothing{300, -300};
};

struct Row {
    const char* name;
    std::function<void(UnsavedRuleTest&, DocumentSession&)> run;
    bool unsavedAfter;
};

TEST_F(UnsavedRuleTest, EachCommandWithNothingToDoMarksTheSavedDrawingAsItAlwaysHas) {
    using T = UnsavedRuleTest;
    const Row rows[] = {
        // A press that hits an element marks, even when it ends as a click.
        {"click on an element", [](T& t, DocumentSession&) { t.Click(kOnElement); }, true},
        {"click on nothing", [](T& t, DocumentSession&) { t.Click(kOnNothing); }, false},
        {"press on an element, then Escape",
         [](T& t, DocumentSession& s) {
             t.Press(kOnElement);
             cancelGesture(s);
             t.Release(kOnElement);
         },
         false},
        {"Connect, nothing selected", [](T&, DocumentSession& s) { connectElements(s); }, true},
        {"Disconnect, nothing selected", [](T&, DocumentSession& s) { disconnectElements(s); }, true},
        {"Delete, nothing selected", [](T&, DocumentSession& s) { deleteSelectedElements(s); }, true},
        {"Separate, nothing selected", [](T&, DocumentSession& s) { separateVertices(s); }, true},
        {"Rotate, nothing selected", [](T&, DocumentSession& s) { rotateClockwise10(s); }, true},
        {"Rotate back, nothing selected", [](T&, DocumentSession& s) { rotateCounterClockwise90(s); },
         true},
        {"Mirror, no elements",
         [](T& t, DocumentSession& s) {
             s.elements[1].release(s.grid);
             s.elements[2].release(s.grid);
             t.MarkSaved();
             mirrorHorizontally(s);
         },
         true},
        {"Align, an anchor but nothing else selected",
         [](T&, DocumentSession& s) {
             s.elements[1].corners[1].selected = true;
             s.elements[1].corners[1].anchor = true;
             alignSelectionToAnchor(s);
         },
         true},
        {"Align, no anchor", [](T&, DocumentSession& s) { alignSelectionToAnchor(s); }, false},
        {"Insert, the table full",
         [](T& t, DocumentSession& s) {
             t.FillTable();
             insertNewElement(s);
         },
         true},
        {"Paste, the clipboard empty", [](T&, DocumentSession& s) { pasteFromClipboard(s); }, true},
        {"Paste, the table full",
         [](T& t, DocumentSession& s) {
             s.elements[1].selected = true;
             copyToClipboard(s);
             t.FillTable();
             pasteFromClipboard(s);
         },
         true},
        // The press's own mark stands for a Paste until the press's action is closed: by a
        // drag's release, Escape, a turn, a mirror, Disconnect, Separate, New or Open.
        {"Paste, the clipboard empty, after a click on an element and a save",
         [](T& t, DocumentSession& s) {
             t.Click(kOnElement);
             t.MarkSaved();
             pasteFromClipboard(s);
         },
         false},
        {"Paste, the clipboard empty, after a click, a turn and a save",
         [](T& t, DocumentSession& s) {
             t.Click(kOnElement);
             rotateClockwise10(s);
             t.MarkSaved();
             pasteFromClipboard(s);
         },
         true},
        {"Paste, the clipboard empty, after a click on an element, a click on nothing and a save",
         [](T& t, DocumentSession& s) {
             t.Click(kOnElement);
             t.Click(kOnNothing);
             t.MarkSaved();
             pasteFromClipboard(s);
         },
         false},
        {"Cut, nothing selected", [](T&, DocumentSession& s) { cutToClipboard(s); }, false},
        {"Copy",
         [](T&, DocumentSession& s) {
             s.elements[1].selected = true;
             copyToClipboard(s);
         },
         false},
        {"Select All", [](T&, DocumentSession& s) { selectAll(s); }, false},
        {"Select None", [](T&, DocumentSession& s) { selectNone(s); }, false},
        {"Move Precisely, nothing selected",
         [](T&, DocumentSession& s) {
             movePrecisely(s, {5, 5});
         },
         false},
        {"Nudge, nothing selected",
         [](T&, DocumentSession& s) {
             nudgeSelection(s, NudgeDirection::Left, false, NudgeClock::now());
         },
         false},
        {"Undo, nothing to undo", [](T&, DocumentSession& s) { undoStep(s); }, false},
        {"Redo, nothing to redo", [](T&, DocumentSession& s) { redoStep(s); }, false},
        {"draw a band, the table full",
         [](T& t, DocumentSession& s) {
             t.FillTable();
             setDrawTool(s, true);
             surfaceMousePress(s, {{10, 10}, {0, 0}}, Modifiers{});
             surfaceMouseMove(s, {{60, 60}, {50, -50}}, Modifiers{});
             surfaceMouseRelease(s, {{60, 60}, {50, -50}}, Modifiers{}, false);
         },
         false},
    };
    for (const Row& row : rows) {
        DocumentSession& s = state;
        s.program.reset();
        s.reset();
        startUp(s, host);
        Place(1, Square(-60, 60, 20));
        Place(2, Square(20, 60, 20));
        MarkSaved();
        row.run(*this, s);
        EXPECT_EQ(s.document.modified, row.unsavedAfter) << row.name;
    }
}

// A click on an element once left its mark open, and a Paste after a save then added
// elements without marking them: closing lost them without a question.
TEST_F(UnsavedRuleTest, APasteThatAddsElementsIsUnsavedAlsoAfterAClickAndASave) {
    state.elements[2].selected = true;
    copyToClipboard(state);
    Click(kOnElement);
    MarkSaved();
    pasteFromClipboard(state);
    ASSERT_TRUE(state.elements[3].used);
    EXPECT_TRUE(state.document.modified);
}

// A drawing brought back from a recovery file is no file's: it stays unsaved until saved,
// even where its text is that of the file it came from.
TEST_F(UnsavedRuleTest, ARecoveredDrawingIsUnsavedEvenWhenItIsTheFilesText) {
    restoreRecovered(state, state.document.currentText(), RecoveryInfo{});
    EXPECT_TRUE(state.document.modified);
}
} // namespace

} // namespace cse
