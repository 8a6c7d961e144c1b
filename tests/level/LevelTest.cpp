/*
 * Tests the drawing document itself: emptying it, counting its elements and links, asking about
 * unsaved changes, and reading and writing its file. The tests set up the shared state, call the
 * level, then compare the element table, the messages and titles the host recorded, and the files
 * in a temporary folder. Several tests make a save fail, because a failed save must keep the old
 * file and the modified flag and leave nothing extra in the folder.
 */
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "level/CsFixtures.h"
#include "level/TempDir.h"

namespace {
namespace fs = std::filesystem;

class LevelTest : public CsFixture {
protected:
    TempDir dir;
};

TEST_F(LevelTest, NewEmptiesTheDocumentAndEndsEveryLink) {
    Load(kTwoBlocks, "blocks.cs");
    state.Level.Modified = true;
    state.Level.New();
    EXPECT_EQ(UsedCount(), 0);
    EXPECT_FALSE(state.Elems[1].Connections[3].Connected);
    EXPECT_FALSE(state.Elems[2].Connections[1].Connected);
    EXPECT_EQ(state.Level.FileName, "");
    EXPECT_EQ(state.Level.LongName, "");
    EXPECT_FALSE(state.Level.Modified);
    EXPECT_EQ(state.Level.ElemCount, 0);
    EXPECT_EQ(state.Level.SideLinks, 0);
    EXPECT_EQ(host.lastTitle(), "Halbrun Cross Section Editor");
    EXPECT_FALSE(state.Undo.InAction);
}

TEST_F(LevelTest, UpDateCountsUsedSlotsAndConnectedSidesAndSetsTheTitle) {
    Place(1, Square(-40, 20, 40));
    Place(2, Square(0, 20, 40));
    Place(7, Square(50, 20, 10));
    Link(1, sdRight, 2, sdLeft);
    state.Elems[9].Connections[1].Connected = true; // a free slot does not count
    state.Level.LongName = "Ramp";
    state.Level.UpDate();
    EXPECT_EQ(state.Level.ElemCount, 3);
    // Each connected side counts by itself, so the one link between slots 1 and 2 gives 2.
    EXPECT_EQ(state.Level.SideLinks, 2);
    EXPECT_EQ(host.lastTitle(), "Halbrun Cross Section Editor - Ramp");
}

TEST_F(LevelTest, TheUnsavedChangesPromptNamesTheFileAndAnswersTheButton) {
    EXPECT_EQ(state.Level.AskSaveChanges(), std::nullopt);
    EXPECT_TRUE(host.questions.empty());

    state.Level.Modified = true;
    host.answers = {Answer::No, Answer::Yes};
    // Asking does not clear Modified, whatever the answer, so the next two calls ask again.
    EXPECT_EQ(state.Level.AskSaveChanges(), Answer::No);
    state.Level.FileName = "/levels/ramp.cs";
    EXPECT_EQ(state.Level.AskSaveChanges(), Answer::Yes);
    // Both queued answers are used up by now, and the host then answers Cancel.
    EXPECT_EQ(state.Level.AskSaveChanges(), Answer::Cancel);
    ASSERT_EQ(host.questions.size(), 3u);
    EXPECT_EQ(host.questions[0], "You have not saved the file UNTITLED.CS.\r"
                                 "Do you want to save it now?");
    EXPECT_EQ(host.questions[1], "You have not saved the file /levels/ramp.cs.\r"
                                 "Do you want to save it now?");
}

TEST_F(LevelTest, LoadReadsTheFileAndTheDocumentCountsAsSaved) {
    const std::string file = dir / "blocks.cs";
    TempDir::Put(file, kTwoBlocks);
    state.Level.Modified = true;
    EXPECT_TRUE(state.Level.Load(file));
    EXPECT_EQ(state.Level.FileName, file);
    EXPECT_EQ(state.Level.LongName, "Two blocks");
    EXPECT_EQ(UsedCount(), 2);
    EXPECT_TRUE(state.Elems[1].Connections[3].Connected);
    EXPECT_FALSE(state.Level.Modified);
    EXPECT_FALSE(state.Undo.InAction);
    EXPECT_EQ(host.repaints, 1);
    EXPECT_EQ(host.lastTitle(), "Halbrun Cross Section Editor - Two blocks");
}

TEST_F(LevelTest, AFileThatCannotBeOpenedIsNotFoundAndTheTableStaysCleared) {
    const std::string missing = dir / "missing.cs";
    const std::string rows[] = {missing, dir / "no folder/x.cs", dir.path().string(), ""};
    for (const auto& name : rows) {
        SCOPED_TRACE(name);
        // Refills the table for each name, so that an empty table afterwards is the work of this
        // Load.
        Load(kTwoBlocks, "old.cs");
        host.messages.clear();
        state.Level.Modified = true;
        // Load returns true even when the file could not be opened; the message is the sign of
        // failure.
        EXPECT_TRUE(state.Level.Load(name));
        EXPECT_EQ(host.messages, std::vector<std::string>{"File '" + name + "' not found."});
        EXPECT_EQ(UsedCount(), 0);
        EXPECT_EQ(state.Level.FileName, name);
        EXPECT_FALSE(state.Level.Modified);
    }
}

TEST_F(LevelTest, AFileWithoutReadPermissionIsNotFound) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string file = dir / "locked.cs";
    TempDir::Put(file, kTwoBlocks);
    fs::permissions(file, fs::perms::none);
    state.Level.Load(file);
    EXPECT_EQ(host.messages, std::vector<std::string>{"File '" + file + "' not found."});
}

TEST_F(LevelTest, SaveAsWritesTheFileAndClearsModified) {
    Load(kTwoBlocks);
    state.Level.Modified = true;
    const std::string file = dir / "out.cs";
    EXPECT_TRUE(state.Level.SaveAs(file));
    EXPECT_EQ(TempDir::Get(file), kTwoBlocks);
    EXPECT_EQ(state.Level.FileName, file);
    EXPECT_FALSE(state.Level.Modified);
    EXPECT_EQ(host.formResizes, 1);
    EXPECT_EQ(host.lastTitle(), "Halbrun Cross Section Editor - Two blocks");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(dir.Count(), 1); // no temporary file left beside it

    state.Level.New();
    EXPECT_TRUE(state.Level.Load(file));
    EXPECT_EQ(Write(), kTwoBlocks);
}

TEST_F(LevelTest, SavingOverAFileKeepsItsPermissionsAndLinks) {
    const std::string real = dir / "real.cs";
    const std::string link = dir / "link.cs";
    TempDir::Put(real, "old");
    // Mode 0640 differs from the 0644 that a new file gets under the common umask 022, so a
    // replacement file with default permissions would be noticed.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, link);
    Load(kTwoBlocks);
    EXPECT_TRUE(state.Level.SaveAs(link));
    EXPECT_TRUE(fs::is_symlink(link));
    // The save follows the link to the file it points to; replacing the link itself would leave
    // the old text here.
    EXPECT_EQ(TempDir::Get(real), kTwoBlocks);
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(dir.Count(), 2);
}

TEST_F(LevelTest, AFailedSaveNamesTheFileAndTheReasonAndKeepsTheChanges) {
    const struct {
        std::string file;
        const char* reason;
    } rows[] = {
        {dir / "no folder/x.cs", "No such file or directory"},
        {dir.path().string(), "Is a directory"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        host.messages.clear();
        host.formResizes = 0;
        Load(kTwoBlocks);
        state.Level.Modified = true;
        EXPECT_FALSE(state.Level.SaveAs(r.file));
        EXPECT_EQ(host.messages, std::vector<std::string>{"File Save failed.  Could not write '" +
                                                         r.file + "'.\r" + r.reason});
        EXPECT_TRUE(state.Level.Modified);
        // A successful save resizes the form once; a failed one must not.
        EXPECT_EQ(host.formResizes, 0);
    }
    // Neither a stray temporary file nor the folder named in the first row may have been created.
    EXPECT_EQ(dir.Count(), 0);
}

TEST_F(LevelTest, AFolderWithoutWritePermissionFailsTheSave) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    const std::string file = dir / "x.cs";
    TempDir::Put(file, "old");
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    state.Level.Modified = true;
    EXPECT_FALSE(state.Level.SaveAs(file));
    EXPECT_NE(host.messages.at(0).find("Permission denied"), std::string::npos);
    EXPECT_EQ(TempDir::Get(file), "old");
    EXPECT_TRUE(state.Level.Modified);
}

// The file-size limit makes the write fail part-way, as a full disk would, for any user.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ ends the process; when it is ignored, the write fails with EFBIG
        // instead. This has to come before the limit drops.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lower = old_;
        // Lowers the soft limit alone; the hard limit stays, so the destructor can raise the soft
        // one again without privileges.
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        // Reverse order of the constructor: the limit goes back up before the signal regains its
        // old action.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(LevelTest, AWriteThatFailsPartWayLeavesTheOldFileIntact) {
    const std::string file = dir / "kept.cs";
    TempDir::Put(file, kTwoBlocks);
    // Twenty squares of size 4, placed 5 apart from x = -95 to x = 0, make the text longer than
    // the 64 bytes allowed below.
    for (int n = 1; n <= 20; ++n) Place(n, Square(-100 + 5 * n, 100, 4));
    state.Level.Modified = true;
    bool saved;
    {
        // The inner scope restores the limit before the checks, so test output written from then
        // on is not cut off.
        FileSizeLimit limit(64);
        saved = state.Level.SaveAs(file);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(TempDir::Get(file), kTwoBlocks);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "File Save failed.  Could not write '" + file + "'.\r" +
                                    "File too large");
    EXPECT_TRUE(state.Level.Modified);
    // Just kept.cs is left; a part-written file beside it would make this 2.
    EXPECT_EQ(dir.Count(), 1);
}
} // namespace
