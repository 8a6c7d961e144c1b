// Undo and redo back to the drawing as it was last opened, saved or made new leave the
// document unmodified, with nothing to recover; any other step marks it modified. Also the
// listing of the steps and the jump to one of them, which the history panel uses.
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "document/TempDir.h"
#include "editor/Commands.h"
#include "editor/FileCommands.h"
#include "editor/HistoryCommands.h"
#include "editor/MovePrecisely.h"
#include "editor/Nudge.h"
#include "editor/NewElements.h"
#include "recovery/Autosave.h"
#include "recovery/RecoveryFixture.h"
#include "support/StateFixture.h"

namespace cse {

namespace {

class UndoToSavedTest : public StateFixture, public XdgHome {
  protected:
    // Two squares side by side, saved by a state of their own and opened here.
    void SetUp() override {
        ProgramSession makerProgram;
        DocumentSession maker{makerProgram};
        maker.program.appStarted = true;
        maker.elements[1].init(true, Square(-60, 40, 40));
        maker.elements[2].init(true, Square(-20, 40, 40));
        ASSERT_TRUE(maker.document.saveAs(file));
        ASSERT_TRUE(openNamedDocument(state, file));
        ASSERT_FALSE(state.document.modified);
    }
    void Rotate() {
        state.elements[1].selected = true;
        rotateClockwise90(state);
    }
    // Keeps the drawing for recovery, as the timer would after a change.
    void Autosaved() {
        ASSERT_EQ(autosave.writeNow({}, state.document.currentText(), recoveryInfo(state, 0)),
                  Autosave::Outcome::Written);
    }
    bool RecoveryFileExists() const {
        return std::filesystem::exists(store.folder() + "/" + store.id() + ".recovery");
    }
    void KeepRecovery() {
        ASSERT_FALSE(store.open());
        state.autosave = &autosave;
    }

    TempDir dir;
    const std::string file = dir / "two.cs";
    RecoveryStore store{recoveryFolder()};
    Autosave autosave{store};
};

struct Move {
    const char* what; // rotate, mirror, undo, redo, save
    bool modifiedAfter;
};
struct ScriptRow {
    const char* name;
    std::vector<Move> moves;
};

void PrintTo(const ScriptRow& row, std::ostream* out) {
    *out << row.name;
}

class UndoToSavedScript : public UndoToSavedTest, public ::testing::WithParamInterface<ScriptRow> {};

TEST_P(UndoToSavedScript, TheFlagFollowsWhetherTheDrawingIsTheOneLastOpenedOrSaved) {
    for (const Move& m : GetParam().moves) {
        const std::string what = m.what;
        SCOPED_TRACE(what);
        if (what == "rotate") Rotate();
        if (what == "mirror") mirrorHorizontally(state);
        if (what == "undo") undoStep(state);
        if (what == "redo") redoStep(state);
        if (what == "save") {
            ASSERT_TRUE(saveDocument(state));
        }
        EXPECT_EQ(state.document.modified, m.modifiedAfter);
        // Closing asks exactly when the drawing differs from the file.
        host.questions.clear();
        host.answers.push_back(Answer::Cancel);
        EXPECT_EQ(confirmClose(state), !m.modifiedAfter);
        EXPECT_EQ(host.questions.size(), m.modifiedAfter ? 1u : 0u);
        host.answers.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, UndoToSavedScript,
    ::testing::Values(
        ScriptRow{"EditUndoRedo", {{"rotate", true}, {"undo", false}, {"redo", true}}},
        ScriptRow{"SaveUndoRedoBack",
                  {{"rotate", true}, {"save", false}, {"undo", true}, {"redo", false}}},
        // Saved in the middle of the history, then a new step drops what could be redone:
        // the saved drawing is still one undo away.
        ScriptRow{"SaveInTheMiddleThenEdit",
                  {{"rotate", true},
                   {"rotate", true},
                   {"undo", true},
                   {"save", false},
                   {"mirror", true},
                   {"undo", false},
                   {"undo", true},
                   {"redo", false},
                   {"redo", true}}},
        ScriptRow{"TwoUndosPastTheSavedDrawingAndBack",
                  {{"rotate", true},
                   {"rotate", true},
                   {"save", false},
                   {"undo", true},
                   {"undo", true},
                   {"redo", true},
                   {"redo", false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoToSavedTest, BackAtTheSavedDrawingTheRecoveryFileGoes) {
    KeepRecovery();
    Rotate();
    Autosaved();
    ASSERT_TRUE(RecoveryFileExists());
    undoStep(state);
    EXPECT_FALSE(state.document.modified);
    EXPECT_FALSE(RecoveryFileExists());
    // Away from it again, autosave keeps the drawing once more.
    redoStep(state);
    EXPECT_TRUE(state.document.modified);
    Autosaved();
    EXPECT_TRUE(RecoveryFileExists());
}

TEST_F(UndoToSavedTest, UndoBackToANewEmptyDrawingLeavesNothingToSave) {
    host.answers.push_back(Answer::No);
    newDocument(state);
    insertNewElement(state);
    EXPECT_TRUE(state.document.modified);
    undoStep(state);
    EXPECT_FALSE(state.document.modified);
    redoStep(state);
    EXPECT_TRUE(state.document.modified);
}

// A recovered drawing is no file's: however far it is undone, it stays to be saved.
TEST_F(UndoToSavedTest, ARecoveredDrawingStaysModified) {
    KeepRecovery();
    const std::string text = state.document.currentText();
    restoreRecovered(state, text, {file, 0, std::nullopt});
    ASSERT_TRUE(state.document.modified);
    Autosaved();
    Rotate();
    undoStep(state);
    EXPECT_TRUE(state.document.modified);
    EXPECT_TRUE(RecoveryFileExists());
    // Until it is saved: from then on the file is what undo comes back to. The set knows
    // nothing of the file there, so Save asks first.
    host.yesNoAnswers = {true};
    ASSERT_TRUE(saveDocument(state));
    redoStep(state);
    undoStep(state);
    EXPECT_FALSE(state.document.modified);
}

// What is compared is the drawing as a file holds it: a selection that differs is no change.
TEST_F(UndoToSavedTest, TheDrawingDecidesNotTheSelection) {
    Rotate();
    state.elements[2].selected = true;
    undoStep(state);
    EXPECT_FALSE(state.document.modified);
    EXPECT_TRUE(state.elements[1].selected) << "the selection comes back as it was";
}

TEST_F(UndoToSavedTest, TheListingNamesTheStepsAndAJumpActsAsSingleSteps) {
    EXPECT_EQ(historyListing(state), (HistoryListing{{}, 0}));
    Rotate();
    mirrorHorizontally(state);
    state.elements[1].selected = true;
    deleteSelectedElements(state);
    const std::vector<std::string> names{"Rotate", "Mirror", "Delete Elements"};
    EXPECT_EQ(historyListing(state), (HistoryListing{names, 3}));
    const std::string deleted = state.document.currentText();

    moveToHistoryPosition(state, 0);
    EXPECT_EQ(historyListing(state), (HistoryListing{names, 0}));
    EXPECT_FALSE(state.document.modified);
    EXPECT_EQ(state.document.currentText(), TempDir::get(file));
    EXPECT_EQ(redoCaption(state), "Redo Rotate");

    moveToHistoryPosition(state, 3);
    EXPECT_TRUE(state.document.modified);
    EXPECT_EQ(state.document.currentText(), deleted);
    moveToHistoryPosition(state, 7);
    moveToHistoryPosition(state, -1);
    EXPECT_EQ(historyListing(state).position, 3);

    // Not while a button is held on the drawing: its gesture is a step being made.
    surfaceMousePress(state, {1, 1});
    moveToHistoryPosition(state, 1);
    surfaceMouseRelease(state, {1, 1});
    EXPECT_EQ(historyListing(state).position, 3);

    // Opening a file starts an empty list.
    host.answers.push_back(Answer::No);
    ASSERT_TRUE(openNamedDocument(state, file));
    EXPECT_EQ(historyListing(state), (HistoryListing{{}, 0}));
}
// The arrow keys step back as easily as forth: coming back to the saved drawing, in one
// burst or in another step, leaves nothing to save, as Undo would.
TEST_F(UndoToSavedTest, ArrowKeysBackAtTheSavedDrawingLeaveItUnmodified) {
    KeepRecovery();
    state.elements[1].selected = true;
    NudgeClock::time_point now{};
    auto press = [&](NudgeDirection d, int afterMs) {
        now += std::chrono::milliseconds(afterMs);
        nudgeSelection(state, d, false, now);
    };
    // In one burst: the step goes, and with it the change.
    press(NudgeDirection::Right, 5000);
    EXPECT_TRUE(state.document.modified);
    Autosaved();
    press(NudgeDirection::Left, 100);
    EXPECT_FALSE(state.document.modified);
    EXPECT_FALSE(canUndo(state));
    EXPECT_FALSE(RecoveryFileExists());

    // In a burst of its own after another command took it away from the saved drawing.
    movePrecisely(state, {10, 0});
    ASSERT_TRUE(state.document.modified);
    press(NudgeDirection::Left, 5000);
    EXPECT_FALSE(state.document.modified);
    EXPECT_EQ(state.history.undoCount(), 2);
    undoStep(state);
    EXPECT_TRUE(state.document.modified);

    // Midway through a burst that began elsewhere (10 units right of the saved place): the
    // drawing decides, not where the burst began.
    press(NudgeDirection::Right, 5000);
    press(NudgeDirection::Left, 100);
    EXPECT_TRUE(state.document.modified);
    press(NudgeDirection::Left, 100); // back where it was saved, in the same burst
    EXPECT_FALSE(state.document.modified);
    press(NudgeDirection::Left, 100);
    EXPECT_TRUE(state.document.modified);
    EXPECT_EQ(state.history.undoKind(), StepKind::Nudge);
    undoStep(state);
    EXPECT_TRUE(state.document.modified) << "back 10 units right of the saved place";

    // A press that moves nothing leaves the flag as it is.
    state.elements[1].selected = false;
    press(NudgeDirection::Left, 5000);
    EXPECT_TRUE(state.document.modified);
}

} // namespace

} // namespace cse
