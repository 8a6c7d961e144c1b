/*
 * Checks how New, Open, Save, Save As and the close request treat a drawing with unsaved changes,
 * with scripted answers in place of real dialogs. The tests fill the host's queues, run a command
 * on the shared state, then look at what the host recorded, at the drawing and at the temporary
 * folder. One table of prompt outcomes is run through New, Open and close alike. An entry left in
 * a queue shows that its dialog was not opened.
 */
#include <cctype>

#include "level/CsFixtures.h"
#include "level/FileCommands.h"
#include "level/TempDir.h"

namespace {
class FileCommandsTest : public CsFixture {
protected:
    // A modified drawing of two blocks; named after a file in the temporary folder or not.
    void Modified(bool named) {
        // Load puts no file on the disk, so named.cs exists there once a command has saved it and
        // not before.
        Load(kTwoBlocks, named ? dir / "named.cs" : "");
        if (!named) state.Level.FileName.clear();
        state.Level.Modified = true;
        // Loading may have left traces in the host; after this reset the counts belong to the
        // command under test.
        host.questions.clear();
        host.repaints = 0;
    }
    bool Exists(const std::string& f) const { return std::filesystem::exists(f); }

    TempDir dir;
};

// What the user does at the prompt and, after Yes, in the Save As dialog.
enum class Save { NotAsked, Written, DialogCancelled, WriteFails };

struct PromptRow {
    const char* what;
    bool modified;
    bool named;
    Answer answer;
    Save save;
    // True when the command carries on after the prompt, false when the drawing has to stay as it
    // was.
    bool goesOn;
};

// In the first row a prompt shown by mistake would get Cancel and stop the command, so the row
// would fail.
const PromptRow kPromptRows[] = {
    {"not modified", false, true, Answer::Cancel, Save::NotAsked, true},
    {"no", true, true, Answer::No, Save::NotAsked, true},
    {"cancel", true, true, Answer::Cancel, Save::NotAsked, false},
    {"yes, named", true, true, Answer::Yes, Save::Written, true},
    {"yes, untitled, saved as", true, false, Answer::Yes, Save::Written, true},
    {"yes, untitled, dialog cancelled", true, false, Answer::Yes, Save::DialogCancelled, false},
    {"yes, write fails", true, false, Answer::Yes, Save::WriteFails, false},
};

class PromptOutcome : public FileCommandsTest, public testing::WithParamInterface<PromptRow> {
protected:
    void SetUp() override {
        const PromptRow& r = GetParam();
        Modified(r.named);
        // Has to follow Modified(), which sets the flag for every row.
        state.Level.Modified = r.modified;
        host.answers = {r.answer};
        if (r.save == Save::DialogCancelled) host.saveChoices = {std::nullopt};
        if (r.save == Save::Written && !r.named) host.saveChoices = {dir / "new.cs"};
        // The folder "missing" is never created, so the file cannot be opened for writing.
        if (r.save == Save::WriteFails) host.saveChoices = {dir / "missing/new.cs"};
        // Queued for every row: New and close leave it alone, and Open takes it only once it gets
        // past the prompt.
        host.openChoices = {opened};
        TempDir::Put(opened, "Opened\r\n0 0\r\n");
    }
    // The prompt was shown exactly when there were changes.
    void ExpectPrompted() const {
        EXPECT_EQ(host.questions.size(), GetParam().modified ? 1u : 0u);
    }
    // After Yes, the drawing is on the disk exactly when the save went through.
    void ExpectSaved() const {
        const PromptRow& r = GetParam();
        const bool written = r.answer == Answer::Yes && r.save == Save::Written;
        const std::string file = r.named ? dir / "named.cs" : dir / "new.cs";
        EXPECT_EQ(Exists(file), written);
        if (written) {
            EXPECT_EQ(TempDir::Get(file), kTwoBlocks);
        }
    }
    // Nothing changed: the drawing, its name and its unsaved changes are all still there.
    void ExpectUnchanged() const {
        EXPECT_EQ(UsedCount(), 2);
        EXPECT_EQ(state.Level.LongName, "Two blocks");
        EXPECT_TRUE(state.Level.Modified);
    }

    // Built from dir, which as a base class member already exists here.
    const std::string opened = dir / "opened.cs";
};

TEST_P(PromptOutcome, New) {
    New1Click(state);
    ExpectPrompted();
    if (GetParam().goesOn) {
        EXPECT_EQ(UsedCount(), 0);
        EXPECT_EQ(state.Level.FileName, "");
        EXPECT_FALSE(state.Level.Modified);
        EXPECT_EQ(host.repaints, 1);
    } else {
        ExpectUnchanged();
    }
    // The file has to hold the two blocks, not the emptied drawing, so this catches a New that
    // clears before it saves.
    ExpectSaved();
}

TEST_P(PromptOutcome, Open) {
    Open1Click(state);
    ExpectPrompted();
    if (GetParam().goesOn) {
        EXPECT_TRUE(host.openChoices.empty()); // the dialog was shown
        EXPECT_EQ(state.Level.FileName, opened);
        EXPECT_EQ(state.Level.LongName, "Opened");
        EXPECT_FALSE(state.Level.Modified);
    } else {
        EXPECT_EQ(host.openChoices.size(), 1u); // no file dialog
        ExpectUnchanged();
    }
    ExpectSaved();
}

TEST_P(PromptOutcome, CloseRequest) {
    EXPECT_EQ(FormClose(state), GetParam().goesOn);
    ExpectPrompted();
    ExpectSaved();
    EXPECT_EQ(UsedCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, PromptOutcome, testing::ValuesIn(kPromptRows),
                         [](const auto& info) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so "yes, named" becomes "yes__named". Two rows must not end up with
                             // the same name.
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(FileCommandsTest, CancellingTheOpenDialogLeavesTheDocument) {
    Modified(true);
    // Without changes there is no prompt, so the command goes straight to the dialog, which has no
    // file queued.
    state.Level.Modified = false;
    Open1Click(state);
    EXPECT_EQ(UsedCount(), 2);
    EXPECT_EQ(state.Level.FileName, dir / "named.cs");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(FileCommandsTest, OpeningAMissingFileSaysSoAndNamesTheDocumentAfterIt) {
    host.openChoices = {dir / "gone.cs"};
    Open1Click(state);
    EXPECT_EQ(host.messages, std::vector<std::string>{"File '" + dir / "gone.cs" + "' not found."});
    EXPECT_EQ(state.Level.FileName, dir / "gone.cs");
}

TEST_F(FileCommandsTest, SaveWithAKnownNameWritesWithoutAsking) {
    Modified(true);
    host.longNames = {"Never asked"};
    EXPECT_TRUE(Save1Click(state));
    EXPECT_EQ(TempDir::Get(dir / "named.cs"), kTwoBlocks);
    // The name is still queued, so the long name dialog was not opened.
    EXPECT_EQ(host.longNames.size(), 1u);
    EXPECT_FALSE(state.Level.Modified);
}

TEST_F(FileCommandsTest, SaveAsShowsTheLongNameAndTakesWhatTheDialogHolds) {
    Modified(true);
    // An untouched dialog gives back the name it was shown.
    host.saveChoices = {dir / "same.cs"};
    EXPECT_TRUE(SaveAs1Click(state));
    EXPECT_EQ(state.Level.LongName, "Two blocks");

    // An emptied edit box empties the long name, and the title loses its " - " part.
    host.saveChoices = {dir / "empty.cs"};
    host.longNames = {""};
    EXPECT_TRUE(SaveAs1Click(state));
    EXPECT_EQ(state.Level.LongName, "");
    EXPECT_EQ(host.lastTitle(), "Halbrun Cross Section Editor");
    // The long name is the file's first line, so an empty one leaves just its line end.
    EXPECT_EQ(TempDir::Get(dir / "empty.cs").substr(0, 2), "\r\n");
    EXPECT_EQ(state.Level.FileName, dir / "empty.cs");
}

TEST_F(FileCommandsTest, CancellingSaveAsChangesNothingAndAsksNoLongName) {
    Modified(true);
    host.longNames = {"Never asked"};
    EXPECT_FALSE(SaveAs1Click(state));
    EXPECT_EQ(host.longNames.size(), 1u);
    EXPECT_EQ(state.Level.FileName, dir / "named.cs");
    EXPECT_TRUE(state.Level.Modified);
    EXPECT_EQ(dir.Count(), 0);
}

TEST_F(FileCommandsTest, APressThatOnlySelectsMakesNewAsk) {
    Modified(true);
    state.Level.Modified = false;
    // Starting an undo action is enough to bring up the prompt, though no element has changed.
    state.Undo.StartAction(); // what a press on an element does
    host.answers = {Answer::No};
    New1Click(state);
    EXPECT_EQ(host.questions.size(), 1u);
}
} // namespace
