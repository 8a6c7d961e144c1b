#include <sys/stat.h>

#include <cctype>

#include "document/CsFixtures.h"
#include "editor/FileCommands.h"
#include "document/TempDir.h"

namespace cse {

namespace {
class FileCommandsTest : public CsFixture {
protected:
    // A modified drawing of two blocks; named after a file in the temporary folder or not.
    void modified(bool named) {
        load(kTwoBlocks, named ? dir / "named.cs" : "");
        if (!named) state.document.filePath.clear();
        state.document.modified = true;
        host.questions.clear();
        host.drawingChanges = 0;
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
    bool goesOn;
};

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
        modified(r.named);
        state.document.modified = r.modified;
        host.answers = {r.answer};
        if (r.save == Save::DialogCancelled) host.saveChoices = {std::nullopt};
        if (r.save == Save::Written && !r.named) host.saveChoices = {dir / "new.cs"};
        if (r.save == Save::WriteFails) host.saveChoices = {dir / "missing/new.cs"};
        host.openChoices = {opened};
        TempDir::put(opened, "Opened\r\n0 0\r\n");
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
            EXPECT_EQ(TempDir::get(file), kTwoBlocks);
        }
    }
    // Nothing changed: the drawing, its name and its unsaved changes are all still there.
    void ExpectUnchanged() const {
        EXPECT_EQ(UsedCount(), 2);
        EXPECT_EQ(state.document.longName, "Two blocks");
        EXPECT_TRUE(state.document.modified);
    }

    const std::string opened = dir / "opened.cs";
};

TEST_P(PromptOutcome, clear) {
    newDocument(state);
    ExpectPrompted();
    if (GetParam().goesOn) {
        EXPECT_EQ(UsedCount(), 0);
        EXPECT_EQ(state.document.filePath, "");
        EXPECT_FALSE(state.document.modified);
        EXPECT_EQ(host.drawingChanges, 1);
    } else {
        ExpectUnchanged();
    }
    ExpectSaved();
}

TEST_P(PromptOutcome, Open) {
    openDocument(state);
    ExpectPrompted();
    if (GetParam().goesOn) {
        EXPECT_TRUE(host.openChoices.empty()); // the dialog was shown
        EXPECT_EQ(state.document.filePath, opened);
        EXPECT_EQ(state.document.longName, "Opened");
        EXPECT_FALSE(state.document.modified);
    } else {
        EXPECT_EQ(host.openChoices.size(), 1u); // no file dialog
        ExpectUnchanged();
    }
    ExpectSaved();
}

TEST_P(PromptOutcome, CloseRequest) {
    EXPECT_EQ(confirmClose(state), GetParam().goesOn);
    ExpectPrompted();
    ExpectSaved();
    EXPECT_EQ(UsedCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, PromptOutcome, testing::ValuesIn(kPromptRows),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(FileCommandsTest, CancellingTheOpenDialogLeavesTheDocument) {
    modified(true);
    state.document.modified = false;
    openDocument(state);
    EXPECT_EQ(UsedCount(), 2);
    EXPECT_EQ(state.document.filePath, dir / "named.cs");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(FileCommandsTest, OpeningAMissingFileSaysSoAndNamesTheDocumentAfterIt) {
    host.openChoices = {dir / "gone.cs"};
    openDocument(state);
    EXPECT_EQ(host.messages, std::vector<std::string>{"File '" + dir / "gone.cs" + "' not found."});
    EXPECT_EQ(state.document.filePath, dir / "gone.cs");
}

// A drop names something that is there but is no file: said so before the unsaved-changes
// prompt, with the drawing and its name as they were; a pipe is never opened, so nothing
// waits for a writer. A link to a file, and a name not there, go on as Open would.
TEST_F(FileCommandsTest, ADroppedNameThatIsNoFileIsSaidSoAndChangesNothing) {
    const std::string folder = dir / "dir.cs", pipe = dir / "pipe.cs";
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string name;
        std::string message;
    } rows[] = {
        {folder, "'" + folder + "' is a folder, not a file: it cannot be opened."},
        {pipe, "'" + pipe + "' is not a file but a pipe, socket or device: it cannot be opened."},
        {"/dev/null", "'/dev/null' is not a file but a pipe, socket or device: it cannot be opened."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        modified(true);
        host.messages.clear();
        EXPECT_FALSE(openDroppedDocument(state, r.name));
        EXPECT_EQ(host.messages, std::vector<std::string>{r.message});
        EXPECT_TRUE(host.questions.empty()) << "asked about unsaved changes first";
        EXPECT_EQ(UsedCount(), 2);
        EXPECT_EQ(state.document.filePath, dir / "named.cs");
        EXPECT_TRUE(state.document.modified);
    }
    const std::string file = dir / "real.cs", link = dir / "link.cs";
    TempDir::put(file, "Real\r\n0 0\r\n");
    std::filesystem::create_symlink(file, link);
    for (const std::string& name : {link, dir / "gone.cs"}) {
        modified(false);
        state.document.modified = false;
        host.messages.clear();
        EXPECT_TRUE(openDroppedDocument(state, name));
        EXPECT_EQ(state.document.filePath, name);
    }
    EXPECT_EQ(host.messages, std::vector<std::string>{"File '" + dir / "gone.cs" + "' not found."});
}

TEST_F(FileCommandsTest, SaveWithAKnownNameWritesWithoutAsking) {
    modified(true);
    host.longNames = {"Never asked"};
    EXPECT_TRUE(saveDocument(state));
    EXPECT_EQ(TempDir::get(dir / "named.cs"), kTwoBlocks);
    EXPECT_EQ(host.longNames.size(), 1u);
    EXPECT_FALSE(state.document.modified);
}

TEST_F(FileCommandsTest, SaveAsShowsTheLongNameAndTakesWhatTheDialogHolds) {
    modified(true);
    // An untouched dialog gives back the name it was shown.
    host.saveChoices = {dir / "same.cs"};
    EXPECT_TRUE(saveDocumentAs(state));
    EXPECT_EQ(state.document.longName, "Two blocks");

    // An emptied edit box empties the long name, and the title loses its " - " part.
    host.saveChoices = {dir / "empty.cs"};
    host.longNames = {""};
    EXPECT_TRUE(saveDocumentAs(state));
    EXPECT_EQ(state.document.longName, "");
    EXPECT_EQ(host.lastTitle(), "Halbrun Cross Section Editor");
    EXPECT_EQ(TempDir::get(dir / "empty.cs").substr(0, 2), "\r\n");
    EXPECT_EQ(state.document.filePath, dir / "empty.cs");
}

TEST_F(FileCommandsTest, CancellingSaveAsChangesNothingAndAsksNoLongName) {
    modified(true);
    host.longNames = {"Never asked"};
    EXPECT_FALSE(saveDocumentAs(state));
    EXPECT_EQ(host.longNames.size(), 1u);
    EXPECT_EQ(state.document.filePath, dir / "named.cs");
    EXPECT_TRUE(state.document.modified);
    EXPECT_EQ(dir.Count(), 0);
}

TEST_F(FileCommandsTest, APressThatOnlySelectsMakesNewAsk) {
    modified(true);
    state.document.modified = false;
    surfaceMousePress(state, {{0, 0}, {-30, 0}}, Modifiers{}); // a click on an element
    surfaceMouseRelease(state, {{0, 0}, {-30, 0}}, Modifiers{}, false);
    host.answers = {Answer::No};
    newDocument(state);
    EXPECT_EQ(host.questions.size(), 1u);
}
} // namespace

namespace {
// Names as the editor keeps them: absolute from the folder they were given in, normal, and
// byte for byte otherwise; a symbolic link stays the name it is.
TEST(AbsoluteFileName, PlacesANameInTheCurrentFolderWithoutFollowingLinks) {
    TempDir dir;
    std::filesystem::create_directory(dir / "sub");
    std::filesystem::create_symlink("sub", dir / "link");
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir / "sub");
    const std::pair<std::string, std::string> rows[] = {
        {"a.cs", dir / "sub/a.cs"},
        {"./a.cs", dir / "sub/a.cs"},
        {"../a.cs", dir / "a.cs"},
        {"../link/../a.cs", dir / "a.cs"}, // lexically: the link is not followed
        {"../link/a.cs", dir / "link/a.cs"},
        {"caf\xe9\n.cs", dir / "sub/caf\xe9\n.cs"},
        {dir / "x/./y/../z.cs", dir / "x/z.cs"},
        {"/", "/"},
        {"", ""},
    };
    std::vector<std::string> answers;
    for (const auto& row : rows)
        answers.push_back(absoluteFileName(row.first));
    std::filesystem::current_path(before);
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(answers[i], rows[i].second) << rows[i].first;
}
} // namespace

} // namespace cse
