/*
 * Plays a second program that writes, deletes or creates the file behind an open drawing, and
 * checks how Save, the check on returning to the window, the recovery file and the recent list
 * respond. Tests put text on disk through TempDir, queue the user's answers in the fake host, run
 * a File command and then compare the questions, the messages, the drawing and the bytes on disk.
 * The order matters: a file has to be loaded or stamped before it is changed, because the editor
 * compares the disk with what it knew then.
 */
#include <filesystem>

#include <climits>

#include "document/CsFixtures.h"
#include "document/DeepTree.h"
#include "document/TempDir.h"
#include "editor/FileCommands.h"
#include "editor/Gestures.h"
#include "editor/HistoryCommands.h"
#include "view/ViewTransform.h"
#include "recovery/RecoveryFixture.h"

namespace cse {

namespace {
// A drawing opened from a file in a temporary folder, then changed in the editor.
class SaveOverChanges : public CsFixture {
  protected:
    // The load makes the file's present state the known one. The new name makes saved text differ
    // from kTwoBlocks, and clearing the questions lets the tests count just those asked by Save.
    SaveOverChanges() {
        TempDir::put(file, kTwoBlocks);
        state.document.load(file);
        state.document.longName = "Edited";
        state.document.modified = true;
        host.questions.clear();
    }
    TempDir dir;
    // Initialised from dir, so it must stay declared after it.
    const std::string file = dir / "level.cs";
};

// One outside change and the outcome of the Save that follows. A row with written false needs text
// in otherProgramWrites, since the file is compared with it afterwards.
struct SaveRow {
    const char* what;
    const char* otherProgramWrites; // nullptr: untouched; "" : deleted
    std::deque<bool> answers;
    bool asked;
    bool written;
};

class SaveOverChangesRows : public SaveOverChanges, public testing::WithParamInterface<SaveRow> {};

TEST_P(SaveOverChangesRows, AsksOnlyWhenTheFileReallyChanged) {
    const SaveRow& r = GetParam();
    if (r.otherProgramWrites && *r.otherProgramWrites) TempDir::put(file, r.otherProgramWrites);
    if (r.otherProgramWrites && !*r.otherProgramWrites) std::filesystem::remove(file);
    // An empty list means that nobody answers, and Save then has to behave as after No: nothing is
    // written.
    host.yesNoAnswers = r.answers;

    EXPECT_EQ(saveDocument(state), r.written);
    if (r.asked) {
        ASSERT_EQ(host.questions.size(), 1u);
        EXPECT_EQ(host.questions[0],
                  file + " was changed by another program since it was opened. Overwrite it?");
    } else {
        EXPECT_TRUE(host.questions.empty());
    }
    // The drawing was modified before the call. A completed save clears the flag; a refused one
    // must leave it, or the changes could later be dropped without a prompt.
    EXPECT_EQ(state.document.modified, !r.written);
    const std::string now = TempDir::get(file);
    // The drawing's name is the first line of the file, so the 8 bytes of "Edited" plus CR LF show
    // whose text is on disk.
    if (r.written)
        EXPECT_EQ(now.substr(0, 8), "Edited\r\n");
    else
        EXPECT_EQ(now, r.otherProgramWrites) << "No leaves the other program's file alone";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SaveOverChangesRows,
    testing::Values(SaveRow{"untouched", nullptr, {}, false, true},
                    SaveRow{"changed, no", "Their level\r\n0 0\r\n", {false}, true, false},
                    SaveRow{"changed, nobody answers", "Theirs\r\n0 0\r\n", {}, true, false},
                    SaveRow{"changed, yes", "Their level\r\n0 0\r\n", {true}, true, true},
                    SaveRow{"deleted", "", {}, false, true}),
    [](const auto& row) {
        // GoogleTest accepts just letters, digits and underscores in a test name, so "changed, no"
        // becomes "changed__no". The results must stay distinct, since duplicate names are
        // rejected. The cast is needed because isalnum is undefined for negative char values.
        std::string n = row.param.what;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(SaveOverChanges, AfterASaveOnlyTheNextOutsideChangeAsks) {
    TempDir::put(file, "Theirs\r\n0 0\r\n");
    host.yesNoAnswers = {true};
    ASSERT_TRUE(saveDocument(state));
    state.document.modified = true;
    host.questions.clear();
    // The file now differs from what was loaded at the start, yet it is the editor's own text. Had
    // the first save not renewed what is known of the file, this one would ask again.
    EXPECT_TRUE(saveDocument(state)) << "our own write is what we know now";
    EXPECT_TRUE(host.questions.empty());
}

// The recovery file's life as the File commands end it.
class RecoveryEnds : public CsFixture, public XdgHome {
  protected:
    // Leaves a modified drawing with a recovery file already on disk. The session gets just a
    // pointer to the Autosave, which the fixture owns, and the commands under test reach the
    // recovery file through it.
    RecoveryEnds() {
        EXPECT_FALSE(store.open());
        state.autosave = &autosave;
        load(kTwoBlocks, dir / "level.cs");
        state.document.modified = true;
        EXPECT_EQ(autosave.writeNow(Autosave::Time{}, state.document.currentText(),
                                    recoveryInfo(state, 1)),
                  Autosave::Outcome::Written);
    }
    // The recovery file is named after the store's id and not after the drawing, so it is found
    // under the same name even when a command changes filePath.
    bool RecoveryExists() const {
        return std::filesystem::exists(store.folder() + "/" + store.id() + ".recovery");
    }
    TempDir dir;
    // Base classes are constructed before members, so XdgHome is in place when recoveryFolder() is
    // called. The store must also precede autosave, which is built from it.
    RecoveryStore store{recoveryFolder()};
    Autosave autosave{store};
};

// The command is a plain function pointer, so the lambdas in the table can capture nothing. The
// session, the host and the temporary folder are handed in when the test runs.
struct EndRow {
    const char* what;
    void (*command)(DocumentSession&, FakeHost&, const std::string& folder);
    bool removed;
};

class RecoveryEndRows : public RecoveryEnds, public testing::WithParamInterface<EndRow> {};

TEST_P(RecoveryEndRows, RemovedExactlyWhenTheDrawingIsSavedOrReplaced) {
    // Without this check the rows that expect a removal would pass even if no recovery file had
    // ever been written.
    ASSERT_TRUE(RecoveryExists());
    GetParam().command(state, host, dir.path().string());
    EXPECT_EQ(!RecoveryExists(), GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RecoveryEndRows,
    testing::Values(
        EndRow{"Save", [](DocumentSession& s, FakeHost&, const std::string&) { saveDocument(s); }, true},
        EndRow{"SaveFails",
               [](DocumentSession& s, FakeHost&, const std::string& d) {
                   // The folder "missing" is never created, so the save fails. The recovery file
                   // has to outlive that, as the changes have not reached the drawing's file.
                   s.document.filePath = d + "/missing/level.cs";
                   saveDocument(s);
               },
               false},
        EndRow{"NewAfterNo",
               [](DocumentSession& s, FakeHost& h, const std::string&) {
                   // No gives up the unsaved changes, so their recovery file goes with them.
                   h.answers = {Answer::No};
                   newDocument(s);
               },
               true},
        EndRow{"NewCancelled",
               [](DocumentSession& s, FakeHost& h, const std::string&) {
                   // Cancel keeps the drawing and its unsaved changes, which still need their
                   // recovery file.
                   h.answers = {Answer::Cancel};
                   newDocument(s);
               },
               false},
        EndRow{"OpenNamedAfterNo",
               [](DocumentSession& s, FakeHost& h, const std::string& d) {
                   // The other file must exist for the open to succeed and replace the drawing.
                   TempDir::put(d + "/other.cs", "Other\r\n0 0\r\n");
                   h.answers = {Answer::No};
                   openNamedDocument(s, d + "/other.cs");
               },
               true}),
    [](const auto& row) { return std::string(row.param.what); });

TEST_F(CsFixture, ARecoveredDrawingIsModifiedAndBoundToItsFile) {
    TempDir dir;
    const std::string file = dir / "level.cs";
    TempDir::put(file, "On disk\r\n0 0\r\n");
    // The stamp is taken while the file still reads "On disk". The recovered text differs from
    // that, so the drawing counts as modified although the file itself has not changed.
    auto known = stampFile(file, kAllOfIt);
    restoreRecovered(state, kTwoBlocks, {file, 1, known});
    EXPECT_TRUE(state.document.modified);
    EXPECT_EQ(state.document.filePath, file);
    EXPECT_EQ(state.document.longName, "Two blocks");
    EXPECT_EQ(state.document.currentText(), kTwoBlocks);

    // The file is as the lost editor knew it: Save writes without asking.
    ASSERT_TRUE(saveDocument(state));
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(TempDir::get(file), kTwoBlocks);
}

TEST_F(CsFixture, ARecoveredDrawingWhoseFileChangedMeanwhileAsksBeforeSave) {
    TempDir dir;
    const std::string file = dir / "level.cs";
    TempDir::put(file, "On disk\r\n0 0\r\n");
    // Stamped before the second write, so the stamp describes a version that is no longer on disk
    // when Save compares.
    auto known = stampFile(file, kAllOfIt);
    TempDir::put(file, "Changed meanwhile\r\n0 0\r\n");
    restoreRecovered(state, kTwoBlocks, {file, 1, known});
    // No answer is queued, so the single question ends like No and the drawing stays modified.
    EXPECT_FALSE(saveDocument(state));
    EXPECT_EQ(host.questions.size(), 1u);
    EXPECT_TRUE(state.document.modified);
}

// A name that had no file when it was opened, or a recovered drawing whose set knows nothing
// of its file: a file another program made there since is not written over unasked.
struct AppearedRow {
    const char* what;
    // Ties the session to a name at which there is no file yet. The tests create the file after
    // this call.
    void (*bind)(DocumentSession&, const std::string& file);
    bool reloadOffered; // coming back to the window, untouched: else the drawing stays, told
};

class FileMadeMeanwhile : public CsFixture, public testing::WithParamInterface<AppearedRow> {};

TEST_P(FileMadeMeanwhile, SaveAsksBeforeWritingOverIt) {
    TempDir dir;
    const std::string file = dir / "new.cs";
    GetParam().bind(state, file);
    state.document.longName = "Mine";
    state.document.modified = true;
    // Opening or recovering may have told the user something already; what follows should start
    // from an empty list.
    host.messages.clear();
    TempDir::put(file, "Theirs\r\n0 0\r\n");
    host.yesNoAnswers = {false};
    EXPECT_FALSE(saveDocument(state));
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0], changedOnDiskQuestion(file));
    EXPECT_EQ(TempDir::get(file), "Theirs\r\n0 0\r\n");
    EXPECT_TRUE(state.document.modified);

    // Yes writes it, and from then on the file is known: the next Save asks nothing.
    host.yesNoAnswers = {true};
    ASSERT_TRUE(saveDocument(state));
    EXPECT_EQ(TempDir::get(file).substr(0, 6), "Mine\r\n");
    state.document.modified = true;
    host.questions.clear();
    EXPECT_TRUE(saveDocument(state));
    EXPECT_TRUE(host.questions.empty());
}

// Nothing there at Save: written without a question.
TEST_P(FileMadeMeanwhile, SaveWritesUnaskedWhileThereIsStillNoFile) {
    TempDir dir;
    const std::string file = dir / "new.cs";
    GetParam().bind(state, file);
    state.document.modified = true;
    EXPECT_TRUE(saveDocument(state));
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(std::filesystem::exists(file));
}

// Coming back to the window tells of it as of a changed file, once per version; a drawing
// changed meanwhile stays as it is.
TEST_P(FileMadeMeanwhile, ComingBackToTheWindowTellsOfItAsOfAChangedFile) {
    // Both passes use the same session. The new TempDir gives each a name without a file, and bind
    // then replaces the drawing left by the pass before.
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "edited" : "untouched");
        TempDir dir;
        const std::string file = dir / "new.cs";
        GetParam().bind(state, file);
        if (edited) state.document.longName = "Mine";
        host.messages.clear();
        host.questions.clear();
        EXPECT_TRUE(checkFileOnDisk(state));
        EXPECT_TRUE(host.questions.empty() && host.messages.empty()) << "still no file";

        TempDir::put(file, "Theirs\r\n0 0\r\n");
        host.yesNoAnswers = {true};
        EXPECT_TRUE(checkFileOnDisk(state));
        // The version already told about is remembered whatever the answer was, so this call adds
        // neither a question nor a message. The lists compared below hold exactly one entry
        // between them.
        EXPECT_TRUE(checkFileOnDisk(state)); // again, the same version
        if (GetParam().reloadOffered && !edited) {
            EXPECT_EQ(host.questions, std::vector<std::string>{reloadQuestion(file)});
            EXPECT_TRUE(host.messages.empty());
            EXPECT_EQ(state.document.longName, "Theirs");
            EXPECT_FALSE(state.document.modified);
        } else {
            // Yes was queued above, so a reload question asked here by mistake would show up both
            // in this list and in the drawing's name.
            EXPECT_TRUE(host.questions.empty());
            EXPECT_EQ(host.messages, std::vector<std::string>{changedUnderEditsMessage(file)});
            EXPECT_NE(state.document.longName, "Theirs");
        }
    }
}

// A drawing opened by a name without a file has nothing to lose, so a reload is offered. The
// recovered one holds text that the file does not, so it stays and the user is told, even when
// untouched.
INSTANTIATE_TEST_SUITE_P(
    Rows, FileMadeMeanwhile,
    testing::Values(
        AppearedRow{"opened_by_a_name_without_a_file",
                    [](DocumentSession& s, const std::string& file) { s.document.load(file); }, true},
        AppearedRow{"recovered_without_a_stamp",
                    [](DocumentSession& s, const std::string& file) {
                        restoreRecovered(s, kTwoBlocks, {file, 1, std::nullopt});
                    },
                    false}),
    [](const auto& row) { return std::string(row.param.what); });
} // namespace

namespace {
// The recent list as the File commands keep it.
class RecentThroughCommands : public CsFixture, public XdgHome {
  protected:
    RecentThroughCommands() {
        state.program.recentFiles = &recent;
        TempDir::put(a, kTwoBlocks);
    }
    TempDir dir;
    const std::string a = dir / "a.cs";
    // Read from its path once XdgHome has been constructed. The session points to this object, so
    // the tests see the list exactly as the commands leave it.
    RecentFiles recent{recentFilesPath()};
};

TEST_F(RecentThroughCommands, OpeningAndSavingPutAFileOnTop) {
    host.openChoices = {a};
    openDocument(state);
    EXPECT_EQ(recent.files(), std::vector<std::string>{a});
    host.saveChoices = {dir / "b.cs"};
    ASSERT_TRUE(saveDocumentAs(state));
    // Save As binds the drawing to b.cs and puts it above a.cs. Opening a.cs again then brings
    // that name back to the front.
    EXPECT_EQ(recent.files(), (std::vector<std::string>{dir / "b.cs", a}));
    EXPECT_TRUE(openRecentDocument(state, a));
    EXPECT_EQ(recent.files().front(), a);
    EXPECT_EQ(state.document.filePath, a);
}

// A file whose full name is longer than PATH_MAX opens in the window, and so it goes on
// the list like any other.
TEST_F(RecentThroughCommands, AFileWhoseFullNameIsLongerThanPathMaxIsListed) {
    const DeepTree tree(dir.path().string(), 25);
    const std::string file = tree.path + "/level.cs";
    ASSERT_GT(file.size(), std::size_t(PATH_MAX));
    // Written through the tree because the system refuses a single path longer than PATH_MAX,
    // which is what the full name would be.
    tree.put("level.cs", kTwoBlocks);
    openNamedDocument(state, file);
    EXPECT_EQ(state.document.filePath, file);
    EXPECT_EQ(recent.files(), std::vector<std::string>{file});
    // A second list read from the same path shows that the long name was stored on disk and
    // survives being read back.
    EXPECT_EQ(RecentFiles(recentFilesPath()).files(), std::vector<std::string>{file});
}

TEST_F(RecentThroughCommands, AGoneFileIsToldBeforeThePromptAndLeavesTheList) {
    const std::string gone = dir / "gone.cs";
    recent.add(gone);
    load(kTwoBlocks, a);
    state.document.modified = true;
    // The file is looked for before the unsaved-changes prompt. In the other order the user could
    // give up the drawing for a file that cannot be opened.
    EXPECT_FALSE(openRecentDocument(state, gone));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find(gone), std::string::npos);
    EXPECT_TRUE(host.questions.empty()) << "no unsaved-changes prompt for a file that is gone";
    EXPECT_TRUE(state.document.modified);
    EXPECT_EQ(state.document.filePath, a);
    // The fixture's load does not go through the File commands and so adds nothing. With the gone
    // name removed, the list is empty.
    EXPECT_TRUE(recent.files().empty());
}

// A list written by hand may name a file another way: it opens under its normal name, the
// one Open and Save give it, so the list holds it once.
TEST_F(RecentThroughCommands, AListedNameWrittenAnotherWayOpensUnderItsNormalName) {
    // The folder has to exist: the system resolves "sub/.." through the real directory, so without
    // it the listed name would lead nowhere.
    std::filesystem::create_directory(dir / "sub");
    const std::string listed = dir / "sub/.././a.cs";
    EXPECT_TRUE(openRecentDocument(state, listed));
    EXPECT_EQ(state.document.filePath, a);
    EXPECT_EQ(recent.files(), std::vector<std::string>{a});
}

TEST_F(RecentThroughCommands, ChoosingOneGoesThroughTheUnsavedChangesPrompt) {
    const std::string b = dir / "b.cs";
    // The file is there, so the command gets past the check for a gone file and reaches the
    // prompt.
    TempDir::put(b, "B\r\n0 0\r\n");
    load(kTwoBlocks, a);
    state.document.modified = true;
    host.answers = {Answer::Cancel};
    EXPECT_FALSE(openRecentDocument(state, b));
    EXPECT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(state.document.filePath, a);
}

// Coming back to the window after another program changed the open file.
struct DiskRow {
    const char* what;
    void (*edit)(DocumentSession&); // what the user did to the drawing before coming back
    // Rows that expect a warning queue Yes all the same: if the reload question were asked by
    // mistake, the drawing would be replaced and the test would fail.
    std::deque<bool> answers;
    bool warned; // told that the drawing stays, instead of asked whether to reload
    bool reloaded;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of DiskRow.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const DiskRow& row, std::ostream* out) {
    *out << row.what;
}

class OnActivate : public CsFixture, public testing::WithParamInterface<DiskRow> {
  protected:
    TempDir dir;
    const std::string file = dir / "level.cs";
};

// Goes through the session's current view, so a press lands on the intended model point whatever
// the scale or scroll position.
Point PixelOf(DocumentSession& s, Point model) {
    return modelToScreen(s.view, model);
}

TEST_P(OnActivate, ReloadsOnlyADrawingThatIsStillTheFilesAndTellsOncePerVersion) {
    const DiskRow& r = GetParam();
    TempDir::put(file, kTwoBlocks);
    state.document.load(file);
    EXPECT_TRUE(checkFileOnDisk(state));
    EXPECT_TRUE(host.questions.empty() && host.messages.empty()) << "unchanged: nothing said";

    r.edit(state);
    // Taken after the edit, because a click alone already sets the flag. A drawing that is not
    // reloaded must keep this value.
    const bool modified = state.document.modified;
    TempDir::put(file, "Theirs\r\n0 0\r\n");
    host.yesNoAnswers = r.answers;
    checkFileOnDisk(state);
    checkFileOnDisk(state); // activated again, same version on disk
    if (r.warned) {
        EXPECT_TRUE(host.questions.empty());
        EXPECT_EQ(host.messages, std::vector<std::string>{changedUnderEditsMessage(file)});
    } else {
        EXPECT_EQ(host.questions, std::vector<std::string>{reloadQuestion(file)});
        EXPECT_TRUE(host.messages.empty());
    }
    EXPECT_EQ(state.document.longName == "Theirs", r.reloaded);
    EXPECT_EQ(state.document.modified, r.reloaded ? false : modified);

    // A newer version is told about again, unless it was reloaded and is known now.
    TempDir::put(file, "Theirs again\r\n0 0\r\n");
    checkFileOnDisk(state);
    // One notice for the first change and one for this newer version make two, whether they were
    // questions or messages. The repeated check of the first version must have added nothing.
    EXPECT_EQ(int(host.questions.size() + host.messages.size()), 2);
}

void leaveAlone(DocumentSession&) {}
// A click on an element: the press marks the document modified, the drawing stays the same.
void clickElement(DocumentSession& s) {
    surfaceMousePress(s, PixelOf(s, {-30, 0}));
    surfaceMouseRelease(s, PixelOf(s, {-30, 0}));
    // A fatal assertion leaves just this helper and not the calling test, and it compiles only in
    // a function returning void.
    ASSERT_TRUE(s.document.modified);
}
void dragElement(DocumentSession& s) {
    surfaceMousePress(s, PixelOf(s, {-30, 0}));
    surfaceMouseMove(s, PixelOf(s, {-30, 20}));
    surfaceMouseMove(s, PixelOf(s, {-30, 40}));
    surfaceMouseRelease(s, PixelOf(s, {-30, 40}));
    // Corner 1 stands at (-60, 30) in kTwoBlocks. If the drag had not moved it, the drawing would
    // still equal the file and the warning row would be testing the wrong case.
    ASSERT_TRUE(s.elements[1].corners[1].position() != (Point{-60, 30}));
}
// The undo brings the drawing back to what the file held, so a reload is offered again although a
// gesture has changed it in between.
void dragAndUndo(DocumentSession& s) {
    dragElement(s);
    undoStep(s);
}
void rename(DocumentSession& s) {
    s.document.longName = "Renamed";
    s.document.modified = true;
}

// The choice between question and warning follows the drawing's content, not the modified flag:
// the clicked row has the flag set and is still offered the reload, because nothing in the drawing
// differs from the file.
INSTANTIATE_TEST_SUITE_P(
    Rows, OnActivate,
    testing::Values(DiskRow{"unchanged_reload", leaveAlone, {true}, false, true},
                    DiskRow{"unchanged_keep", leaveAlone, {false}, false, false},
                    DiskRow{"clicked_reload", clickElement, {true}, false, true},
                    DiskRow{"dragged_and_undone_reload", dragAndUndo, {true}, false, true},
                    DiskRow{"dragged_warned", dragElement, {true}, true, false},
                    DiskRow{"renamed_warned", rename, {true}, true, false}),
    [](const auto& row) { return std::string(row.param.what); });

class OnActivateWhileHeld : public CsFixture {
  protected:
    TempDir dir;
    const std::string file = dir / "level.cs";
};

// Coming back by pressing on the drawing: the question would take the button's release, so
// it waits until the release has ended the gesture.
TEST_F(OnActivateWhileHeld, NothingIsAskedUntilTheButtonIsReleased) {
    TempDir::put(file, kTwoBlocks);
    state.document.load(file);
    TempDir::put(file, "Theirs\r\n0 0\r\n");
    surfaceMousePress(state, PixelOf(state, {-30, 0}));
    // False means that the check was put off, so the caller has to try again; the changed version
    // is not yet marked as told about.
    EXPECT_FALSE(checkFileOnDisk(state));
    // A move of 2 units leaves the drawing as it was loaded. After the release the user is
    // therefore offered the reload and not warned about edits.
    surfaceMouseMove(state, PixelOf(state, {-30, 2}));
    EXPECT_FALSE(checkFileOnDisk(state));
    EXPECT_TRUE(host.questions.empty() && host.messages.empty());
    surfaceMouseRelease(state, PixelOf(state, {-30, 2}));
    host.yesNoAnswers = {true};
    EXPECT_TRUE(checkFileOnDisk(state));
    EXPECT_EQ(host.questions, std::vector<std::string>{reloadQuestion(file)});
    EXPECT_EQ(state.document.longName, "Theirs");
}

// What the lost editor's drawing was read from is not known: it is never offered for reload,
// which would drop it.
TEST_F(OnActivateWhileHeld, ARecoveredDrawingIsKeptAndTheUserWarned) {
    TempDir::put(file, kTwoBlocks);
    const auto known = stampFile(file, kAllOfIt);
    // The recovered text equals the file's and the stamp matches too. Even so the drawing is not
    // treated as read from the file, so the later change brings a warning and the queued Yes goes
    // unused.
    restoreRecovered(state, kTwoBlocks, {file, 1, known});
    TempDir::put(file, "Theirs\r\n0 0\r\n");
    host.yesNoAnswers = {true};
    EXPECT_TRUE(checkFileOnDisk(state));
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(host.messages, std::vector<std::string>{changedUnderEditsMessage(file)});
    EXPECT_EQ(state.document.longName, "Two blocks");
}
} // namespace

} // namespace cse
