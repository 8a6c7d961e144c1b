/*
 * Tests undo and redo by comparing whole drawing snapshots and the bytes a save would write. Two
 * parameterized suites do the broad work: one runs a table of changes and expects a single step
 * per row, the other a table of actions that must leave no step. Both start from the same two
 * linked squares, and their rows are lambdas that receive the fixture and drive its session state
 * through mouse events or editor commands. The remaining tests cover longer sequences: consecutive
 * steps, a held button, loading, a throwing repaint and the limit on kept steps.
 */
#include <functional>
#include <sstream>
#include <stdexcept>

#include "editor/ClipboardCommands.h"
#include "editor/Commands.h"
#include "editor/FileCommands.h"
#include "editor/HistoryCommands.h"
#include "editor/NewElements.h"
#include "editor/GestureScript.h"
#include "history/DrawingSnapshot.h"

namespace cse {

// Every command and gesture that changes the drawing is one step of the history: undo puts
// back exactly the drawing from before it (links both ways, corners, selection) and the
// bytes a save would have written, redo the drawing from right after it.
namespace {

class HistoryTest : public GestureFixture {
public:
    // The tables below drive the fixture from outside.
    using GestureFixture::Play;
    using GestureFixture::Run;
    using GestureFixture::select;
    using GestureFixture::state;

    // The squares share the edge x = 0 from y = -50 to 50, so the link joins sides that coincide.
    // The modified flag is cleared last because this setup is not a change under test.
    void SetUp() override {
        Place(1, Square(-100, 50, 100)); // (-100,50) (-100,-50) (0,-50) (0,50)
        Place(2, Square(0, 50, 100));    // (0,50) (0,-50) (100,-50) (100,50)
        link(1, RightSide, 2, LeftSide);
        state.document.modified = false;
    }
    DrawingSnapshot drawing() const {
        DrawingSnapshot s;
        s.capture(state.elements);
        return s;
    }
    // Covers what goes into a save but lies outside state.elements, which is all the snapshot is
    // given.
    std::string bytes() {
        std::ostringstream out;
        state.document.writeTo(out);
        return out.str();
    }
    // The first move goes half the distance in x only, the second to the target: (50,0) to
    // (90,-40) passes through (70,0). The release repeats the target position.
    void drag(Point from, Point to) {
        Run({downButton(from.x, from.y), Move(from.x + (to.x - from.x) / 2, from.y),
             Move(to.x, to.y), upButton(to.x, to.y)});
    }
};

struct StepRow {
    const char* caption;
    // Runs before the reference snapshot is taken and must record no step itself, because the test
    // expects an undo count of exactly 1 after act.
    std::function<void(HistoryTest&)> prepare;
    std::function<void(HistoryTest&)> act;
};

void unlinkAll(HistoryTest& t, DocumentSession& s) {
    (void)t;
    // Writes the flags directly instead of running the disconnect command, which would add a step
    // of its own. Going over all elements clears both ends of the link.
    for (auto& e : s.elements)
        for (auto& c : e.connections) c.connected = false;
}

class HistoryStepTest : public HistoryTest, public ::testing::WithParamInterface<StepRow> {};

TEST_P(HistoryStepTest, UndoGivesBackTheDrawingBeforeAndRedoTheOneAfter) {
    const StepRow& row = GetParam();
    row.prepare(*this);
    const std::string savedBefore = bytes();
    const DrawingSnapshot before = drawing();
    // Cleared after prepare, so that the session counts as unmodified when the step begins.
    state.document.modified = false;

    row.act(*this);
    ASSERT_FALSE(before == drawing()) << "the step must change the drawing";
    EXPECT_EQ(undoCaption(state), row.caption);
    EXPECT_EQ(redoCaption(state), "Redo");
    // A row whose act sends several events or mixes a command into a drag must still add up to one
    // step.
    EXPECT_EQ(state.history.undoCount(), 1);
    const DrawingSnapshot after = drawing();

    // Cleared again so that the check after undoStep proves that undoing itself marks the document
    // modified, not the earlier act.
    state.document.modified = false;
    undoStep(state);
    EXPECT_TRUE(before == drawing());
    EXPECT_TRUE(state.document.modified);
    EXPECT_EQ(undoCaption(state), "Undo");
    // Adding 4 skips the word Undo and keeps the space: "Undo Rotate" leaves " Rotate", which
    // gives "Redo Rotate".
    EXPECT_EQ(redoCaption(state), std::string("Redo") + (row.caption + 4));
    EXPECT_EQ(bytes(), savedBefore);

    // The second round trip shows that redo restores the later drawing and leaves the step ready
    // to be undone again.
    redoStep(state);
    EXPECT_TRUE(after == drawing());
    undoStep(state);
    EXPECT_TRUE(before == drawing());
}

// For rows that act on the drawing just as SetUp leaves it.
auto nothing = [](HistoryTest&) {};

INSTANTIATE_TEST_SUITE_P(
    EveryStepKind, HistoryStepTest,
    ::testing::Values(
        StepRow{"Undo Rotate", [](HistoryTest& t) { t.select("E1 E2"); }, 
                [](HistoryTest& t) { rotateClockwise15(t.state); }},
        StepRow{"Undo Mirror", nothing, [](HistoryTest& t) { mirrorHorizontally(t.state); }},
        StepRow{"Undo Align", [](HistoryTest& t) { t.select("C1.1* C2.3"); },
                [](HistoryTest& t) { alignSelectionToAnchor(t.state); }},
        StepRow{"Undo Connect",
                [](HistoryTest& t) { unlinkAll(t, t.state); t.select("E1 E2"); },
                [](HistoryTest& t) { connectElements(t.state); }},
        StepRow{"Undo Disconnect", [](HistoryTest& t) { t.select("E1 E2"); },
                [](HistoryTest& t) { disconnectElements(t.state); }},
        StepRow{"Undo Separate Vertices", [](HistoryTest& t) { t.select("E1 E2 C1.4 C2.1"); },
                [](HistoryTest& t) { separateVertices(t.state); }},
        // Both halves: the link on slot 1 ends when slot 2 goes and must come back.
        StepRow{"Undo Delete Elements", [](HistoryTest& t) { t.select("E2"); },
                [](HistoryTest& t) { deleteSelectedElements(t.state); }},
        StepRow{"Undo Cut", [](HistoryTest& t) { t.select("E2"); },
                [](HistoryTest& t) { cutToClipboard(t.state); }},
        StepRow{"Undo Paste",
                [](HistoryTest& t) {
                    // Copying belongs to the preparation: it fills the clipboard without adding a
                    // step, so the paste is the only one counted.
                    t.select("E1");
                    copyToClipboard(t.state);
                },
                [](HistoryTest& t) { pasteFromClipboard(t.state); }},
        StepRow{"Undo Insert Element", nothing, [](HistoryTest& t) { insertNewElement(t.state); }},
        StepRow{"Undo Move Corners", nothing,
                [](HistoryTest& t) { t.drag({100, 50}, {140, 90}); }},
        StepRow{"Undo Move Elements", nothing,
                [](HistoryTest& t) { t.drag({50, 0}, {90, -40}); }},
        StepRow{"Undo Draw Element", [](HistoryTest& t) { setDrawTool(t.state, true); },
                [](HistoryTest& t) { t.drag({200, 200}, {300, 100}); }},
        // A command while the button is held belongs to the gesture's step.
        StepRow{"Undo Paste",
                [](HistoryTest& t) {
                    t.select("E1");
                    copyToClipboard(t.state);
                },
                [](HistoryTest& t) {
                    // The point (300,300) lies outside both squares, so the press takes hold of no
                    // element and the paste is the only change before the release.
                    t.Play(downButton(300, 300));
                    pasteFromClipboard(t.state);
                    t.Play(upButton(300, 300));
                }},
        // A drag that holds commands is named after the last one that changed the drawing:
        // undoing it takes back the drag and the command alike.
        StepRow{"Undo Delete Elements", nothing,
                [](HistoryTest& t) {
                    // The press lands in the middle of element 2 and drags it by 20 before the
                    // command runs. The move and release that follow must not add a second step.
                    t.Run({downButton(50, 0), Move(70, 0)});
                    deleteSelectedElements(t.state);
                    t.Run({Move(90, -20), upButton(90, -20)});
                }},
        StepRow{"Undo Rotate", nothing,
                [](HistoryTest& t) {
                    t.Run({downButton(50, 0), Move(70, 0)});
                    rotateClockwise90(t.state);
                    t.Run({Move(90, -20), upButton(90, -20)});
                }},
        StepRow{"Undo Move Elements", nothing,
                [](HistoryTest& t) {
                    t.Run({downButton(50, 0), Move(70, 0)});
                    alignSelectionToAnchor(t.state); // no anchor: changes nothing
                    t.Run({Move(90, -20), upButton(90, -20)});
                }}));

struct NoStepRow {
    const char* what;
    std::function<void(HistoryTest&)> act;
};

class HistoryNoStepTest : public HistoryTest, public ::testing::WithParamInterface<NoStepRow> {};

TEST_P(HistoryNoStepTest, RecordsNothingAndUndoThenLeavesEverythingAlone) {
    GetParam().act(*this);
    EXPECT_FALSE(canUndo(state));
    // Taken after the act, since a click or band may change the selection, which is part of the
    // snapshot, without recording a step.
    const DrawingSnapshot now = drawing();
    const bool modified = state.document.modified;
    undoStep(state);
    redoStep(state);
    EXPECT_TRUE(now == drawing());
    EXPECT_EQ(state.document.modified, modified);
}

INSTANTIATE_TEST_SUITE_P(
    CommandsThatChangeNothing, HistoryNoStepTest,
    ::testing::Values(
        NoStepRow{"align without anchor",
                  [](HistoryTest& t) {
                      // Neither corner has the asterisk that marks an anchor in a selection text,
                      // so the alignment has no target.
                      t.select("C1.1 C2.3");
                      alignSelectionToAnchor(t.state);
                  }},
        NoStepRow{"delete without selection",
                  [](HistoryTest& t) { deleteSelectedElements(t.state); }},
        NoStepRow{"rotate without selection", [](HistoryTest& t) { rotateClockwise90(t.state); }},
        NoStepRow{"click selecting an element",
                  [](HistoryTest& t) { t.Run({downButton(50, 0), upButton(50, 0)}); }},
        NoStepRow{"band selecting corners",
                  [](HistoryTest& t) {
                      // The band ends at the release point, not at the last move: from (-150,100)
                      // to (-20,-70) it spans corners 1.1 (-100,50) and 1.2 (-100,-50), but not
                      // those at x = 0.
                      t.Run({downButton(-150, 100), Move(-60, 20), upButton(-20, -70)});
                  }},
        NoStepRow{"drag coming back to its start",
                  [](HistoryTest& t) {
                      // Grabs corner 2.4 at (100,50). The drawing does change during the drag, but
                      // only the net result decides whether there is a step.
                      t.Run({downButton(100, 50), Move(80, 30), Move(100, 50),
                             upButton(100, 50)});
                  }}));

TEST_F(HistoryTest, DragDeleteAndTwoUndosSaveTheOriginalBytes) {
    const std::string original = bytes();
    drag({50, 0}, {90, -40});
    // A click selects element 1 alone; it records nothing.
    Run({downButton(-50, 0), upButton(-50, 0)});
    EXPECT_EQ(undoCaption(state), "Undo Move Elements");
    deleteSelectedElements(state);
    EXPECT_EQ(undoCaption(state), "Undo Delete Elements");
    undoStep(state);
    EXPECT_EQ(undoCaption(state), "Undo Move Elements");
    undoStep(state);
    EXPECT_EQ(bytes(), original);
    // The two redos repeat the move and then the deletion of element 1, which leaves one of the
    // two elements.
    redoStep(state);
    redoStep(state);
    EXPECT_EQ(state.document.elementCount, 1);
    // A new step after an undo ends what could be redone.
    undoStep(state);
    insertNewElement(state);
    EXPECT_FALSE(canRedo(state));
}

TEST_F(HistoryTest, UndoAndRedoDoNothingWhileTheButtonIsHeld) {
    select("E2");
    deleteSelectedElements(state);
    // The deletion can be undone by now, so only the held button keeps undoStep from bringing
    // element 2 back.
    Play(downButton(300, 300));
    const DrawingSnapshot held = drawing();
    undoStep(state);
    EXPECT_TRUE(held == drawing());
    Play(upButton(300, 300));
    undoStep(state);
    EXPECT_TRUE(state.elements[2].used);
    // Now the deletion can be redone. Were redoStep to act during the press, slot 2 would be free
    // again.
    Play(downButton(300, 300));
    redoStep(state);
    EXPECT_TRUE(state.elements[2].used);
    Play(upButton(300, 300));
}

TEST_F(HistoryTest, ClearingOrLoadingStartsAnEmptyHistory) {
    const std::function<void(DocumentSession&)> loads[] = {
        [](DocumentSession& s) { s.document.clear(); },
        [](DocumentSession& s) {
            std::istringstream in("");
            s.document.loadFrom(in, "other.cs");
        },
        [](DocumentSession& s) { newDocument(s); },
    };
    for (const auto& load : loads) {
        select("E1");
        // Leaves a step on the undo side before each load, so the empty history afterwards is the
        // work of the load.
        rotateClockwise90(state);
        undoStep(state);
        rotateClockwise90(state);
        // Queued for a load that asks a question. Clearing the queue afterwards keeps an unused
        // answer from reaching the next round.
        host.answers.push_back(Answer::No);
        load(state);
        host.answers.clear();
        EXPECT_FALSE(canUndo(state));
        EXPECT_FALSE(canRedo(state));
        state.document.modified = false;
        const DrawingSnapshot loaded = drawing();
        undoStep(state);
        EXPECT_TRUE(loaded == drawing());
        EXPECT_FALSE(state.document.modified);
        // Puts the squares and their link back, because the next round selects and rotates element
        // 1 again.
        SetUp();
    }
}

TEST_F(HistoryTest, ALoadWhileTheButtonIsHeldDropsTheGesturesStep) {
    // The drag is left open, so its starting drawing predates the load. Recording it at the
    // release would let undo bring back elements of the replaced document.
    Run({downButton(100, 50), Move(140, 90)});
    std::istringstream in("");
    state.document.loadFrom(in, "other.cs");
    Play(upButton(140, 90));
    EXPECT_FALSE(canUndo(state));
}

// A window whose repaint fails once asked to.
struct FailingHost : FakeHost {
    // Off at first so that the press and the move go through, and switched on only for the release
    // and the command.
    bool failing = false;
    void drawingChanged() override {
        if (failing) throw std::runtime_error("repaint failed");
    }
};

TEST_F(HistoryTest, AGestureOrCommandEndedByAnErrorStillRecordsItsChange) {
    FailingHost failing;
    state.attachHost(&failing);
    Run({downButton(100, 50), Move(140, 90)});
    failing.failing = true;
    EXPECT_THROW(Play(upButton(140, 90)), std::runtime_error);
    EXPECT_EQ(undoCaption(state), "Undo Move Corners");
    select("E1");
    EXPECT_THROW(deleteSelectedElements(state), std::runtime_error);
    EXPECT_EQ(undoCaption(state), "Undo Delete Elements");
    // The undo calls below are not wrapped in EXPECT_THROW, so the window has to repaint normally
    // again.
    failing.failing = false;
    undoStep(state);
    undoStep(state);
    // The two undos take back the deletion first and then the drag, which returns corner 2.4 from
    // (140,90) to (100,50).
    EXPECT_EQ(At(2, 4), (Point{100, 50}));
    EXPECT_TRUE(state.elements[1].used);
    // The failing host is local to this test while the state belongs to the fixture and outlives
    // it, so the state must not keep pointing to it.
    state.attachHost(&host);
}

TEST_F(HistoryTest, KeepsAHundredStepsAndDropsTheOldest) {
    select("E1");
    // With 130 rotations and room for 100 steps, the first 30 can no longer be undone.
    for (int n = 0; n < 130; ++n)
        rotateClockwise10(state);
    int undone = 0;
    while (canUndo(state)) {
        undoStep(state);
        ++undone;
    }
    EXPECT_EQ(undone, 100);
}
} // namespace

} // namespace cse
