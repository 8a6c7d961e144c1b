#include <fcntl.h>
#include <sys/stat.h>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <vector>

#include "document/CsFixtures.h"
#include "document/CsReader.h"
#include "document/DeepTree.h"
#include "document/FileStamp.h"
#include "editor/FileCommands.h"
#include "document/TempDir.h"
#include "support/OrdinaryUser.h"

namespace cse {

namespace {
namespace fs = std::filesystem;

class LevelTest : public CsFixture {
protected:
    TempDir dir;
};

TEST_F(LevelTest, NewEmptiesTheDocumentAndEndsEveryLink) {
    load(kTwoBlocks, "blocks.cs");
    state.document.modified = true;
    state.document.clear();
    EXPECT_EQ(UsedCount(), 0);
    EXPECT_FALSE(state.elements[1].connections[3].connected);
    EXPECT_FALSE(state.elements[2].connections[1].connected);
    EXPECT_EQ(state.document.filePath, "");
    EXPECT_EQ(state.document.longName, "");
    EXPECT_FALSE(state.document.modified);
    EXPECT_EQ(state.document.elementCount, 0);
    EXPECT_EQ(state.document.sideLinks, 0);
    EXPECT_EQ(host.lastTitle(), "Halbrun Cross Section Editor");
    EXPECT_FALSE(state.document.differsFromFile()) << "the empty drawing is what a save keeps";
}

TEST_F(LevelTest, UpDateCountsUsedSlotsAndConnectedSidesAndSetsTheTitle) {
    Place(1, Square(-40, 20, 40));
    Place(2, Square(0, 20, 40));
    Place(7, Square(50, 20, 10));
    link(1, RightSide, 2, LeftSide);
    state.elements[9].connections[1].connected = true; // a free slot does not count
    state.document.longName = "Ramp";
    state.document.recount();
    EXPECT_EQ(state.document.elementCount, 3);
    EXPECT_EQ(state.document.sideLinks, 2);
    EXPECT_EQ(host.lastTitle(), "Halbrun Cross Section Editor - Ramp");
}

TEST_F(LevelTest, TheUnsavedChangesPromptNamesTheFileAndAnswersTheButton) {
    EXPECT_EQ(state.document.askSaveChanges(), std::nullopt);
    EXPECT_TRUE(host.questions.empty());

    state.document.modified = true;
    host.answers = {Answer::No, Answer::Yes};
    EXPECT_EQ(state.document.askSaveChanges(), Answer::No);
    state.document.filePath = "/levels/ramp.cs";
    EXPECT_EQ(state.document.askSaveChanges(), Answer::Yes);
    EXPECT_EQ(state.document.askSaveChanges(), Answer::Cancel);
    ASSERT_EQ(host.questions.size(), 3u);
    EXPECT_EQ(host.questions[0], "You have not saved the file UNTITLED.CS.\r"
                                 "Do you want to save it now?");
    EXPECT_EQ(host.questions[1], "You have not saved the file /levels/ramp.cs.\r"
                                 "Do you want to save it now?");
}

TEST_F(LevelTest, LoadReadsTheFileAndTheDocumentCountsAsSaved) {
    const std::string file = dir / "blocks.cs";
    TempDir::put(file, kTwoBlocks);
    state.document.modified = true;
    EXPECT_TRUE(state.document.load(file));
    EXPECT_EQ(state.document.filePath, file);
    EXPECT_EQ(state.document.longName, "Two blocks");
    EXPECT_EQ(UsedCount(), 2);
    EXPECT_TRUE(state.elements[1].connections[3].connected);
    EXPECT_FALSE(state.document.modified);
    EXPECT_FALSE(state.document.differsFromFile());
    EXPECT_EQ(host.drawingChanges, 1);
    EXPECT_EQ(host.lastTitle(), "Halbrun Cross Section Editor - Two blocks");
}

TEST_F(LevelTest, AFileThatCannotBeOpenedIsNotFoundAndTheTableStaysCleared) {
    // Only a name that does not exist stays bound, so that saving creates it; a folder is
    // there and must never be written over.
    const struct {
        std::string name;
        std::string boundAfter;
    } rows[] = {
        {dir / "missing.cs", dir / "missing.cs"},
        {dir / "no folder/x.cs", dir / "no folder/x.cs"},
        {dir.path().string(), ""},
        {"", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        load(kTwoBlocks, "old.cs");
        host.messages.clear();
        state.document.modified = true;
        EXPECT_TRUE(state.document.load(r.name));
        EXPECT_EQ(host.messages, std::vector<std::string>{"File '" + r.name + "' not found."});
        EXPECT_EQ(UsedCount(), 0);
        EXPECT_EQ(state.document.filePath, r.boundAfter);
        EXPECT_FALSE(state.document.modified);
    }
}

// Run as an ordinary user: root reads every file.
TEST_F(LevelTest, AFileWithoutReadPermissionIsNotFoundAndNotBound) {
    const std::string file = dir / "locked.cs";
    TempDir::put(file, kTwoBlocks);
    fs::permissions(file, fs::perms::none);
    const auto seen = asOrdinaryUser([&] {
        state.document.load(file);
        std::string what;
        for (const auto& m : host.messages) what += m + "\n";
        return what + "bound to '" + state.document.filePath + "'";
    });
    if (!seen) GTEST_SKIP() << "could not run as an ordinary user";
    EXPECT_EQ(*seen, "File '" + file + "' not found.\nbound to ''");
}

// The stamp of a file read is of the bytes the reader took, with the file's size and time:
// a change anywhere, past what was read too, still shows, and nothing after what the
// reader needed is read to make it.
TEST_F(LevelTest, TheStampOfAFileLoadedIsOfWhatWasReadAndTheWholeFilesSize) {
    const std::string file = dir / "tail.cs";
    std::string bytes = kTwoBlocks + std::string(200000, 'x');
    TempDir::put(file, bytes);
    EXPECT_TRUE(state.document.load(file));
    EXPECT_EQ(UsedCount(), 2);
    const auto known = state.document.knownOnDisk;
    ASSERT_TRUE(known);
    EXPECT_EQ(known->size, bytes.size());
    EXPECT_GE(known->hashed, kTwoBlocks.size());
    EXPECT_LT(known->hashed, bytes.size());
    EXPECT_EQ(known->hash, hashBytes(bytes.substr(0, known->hashed)));
    EXPECT_EQ(known, stampFile(file, known->hashed));
    EXPECT_FALSE(changedOnDisk(file, known));

    // The last byte changed, the size kept: the new time tells it.
    bytes.back() = 'y';
    TempDir::put(file, bytes);
    timespec later[2] = {{0, UTIME_OMIT}, {time_t(known->modifiedNs / 1000000000 + 10), 0}};
    ::utimensat(AT_FDCWD, file.c_str(), later, 0);
    EXPECT_TRUE(changedOnDisk(file, known));
    // One byte more at the end: the size tells it, with nothing read.
    TempDir::put(file, bytes + "x");
    EXPECT_TRUE(changedOnDisk(file, known));
}

// Bytes this process has read from files so far, as the system counts them.
uint64_t BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

// A valid drawing followed by a gigabyte (sparse, so it costs no disk) is accepted after
// what the reader needs: neither the reader nor the stamp goes on to the file's end, which
// a file that keeps growing would never reach.
TEST_F(LevelTest, AHugeFileWithAValidHeadIsAcceptedWithoutBeingReadWhole) {
    const std::string file = dir / "huge.cs";
    TempDir::put(file, kTwoBlocks + std::string(16 * 1024, ' '));
    fs::resize_file(file, uint64_t{1} << 30);
    const uint64_t before = BytesRead();
    if (before == 0) GTEST_SKIP() << "the system does not count the bytes read";
    EXPECT_TRUE(state.document.load(file));
    EXPECT_LT(BytesRead() - before, uint64_t{1} << 20);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(UsedCount(), 2);
    EXPECT_EQ(state.document.filePath, file);
    ASSERT_TRUE(state.document.knownOnDisk);
    EXPECT_EQ(state.document.knownOnDisk->size, uint64_t{1} << 30);
    // Coming back to the window reads nothing more either.
    EXPECT_FALSE(changedOnDisk(file, state.document.knownOnDisk));
    EXPECT_TRUE(checkFileOnDisk(state));
    EXPECT_LT(BytesRead() - before, uint64_t{1} << 20);
}

// A file whose full name is longer than PATH_MAX (the window always opens a file by its
// full name) opens, and its changes are still noticed.
TEST_F(LevelTest, AFileWhoseFullNameIsLongerThanPathMaxOpens) {
    const DeepTree tree(dir.path().string(), 25);
    const std::string file = tree.path + "/level.cs";
    ASSERT_GT(file.size(), std::size_t(PATH_MAX));
    tree.put("level.cs", kTwoBlocks);
    EXPECT_TRUE(state.document.load(file));
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(UsedCount(), 2);
    EXPECT_EQ(state.document.filePath, file);
    ASSERT_TRUE(state.document.knownOnDisk);
    EXPECT_FALSE(changedOnDisk(file, state.document.knownOnDisk));
    tree.put("level.cs", kTwoBlocks + "more");
    EXPECT_TRUE(changedOnDisk(file, state.document.knownOnDisk));
}

// A big binary file is refused from its first block: neither the reader nor the stamp reads
// it whole (the stamp of a file let go is never needed).
TEST_F(LevelTest, ABigBinaryFileIsRefusedWithoutBeingReadWhole) {
    const std::string file = dir / "zeros.cs";
    TempDir::put(file, "");
    fs::resize_file(file, 64 << 20);
    const uint64_t before = BytesRead();
    if (before == 0) GTEST_SKIP() << "the system does not count the bytes read";
    state.document.load(file);
    EXPECT_LT(BytesRead() - before, uint64_t{1} << 20);
    EXPECT_EQ(host.messages, std::vector<std::string>{ioErrorMessage(kInvalidNumericFormat)});
    EXPECT_EQ(state.document.filePath, "");
    EXPECT_FALSE(state.document.knownOnDisk);
}

// A file that was read only in part, or not at all, is let go after its message: Save then
// asks for a name instead of writing what was understood over the user's file.
TEST_F(LevelTest, SaveNeverWritesOverAFileThatWasNotReadAsItStands) {
    const struct {
        const char* what;
        std::string text;
    } rows[] = {
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"bad number mid-file", "Half\r\n1 1\r\n(0 0) (0 -1) (1 -1) (1 0)\r\n1 right x left\r\n"},
        {"too many elements", "Many\r\n51 0\r\n"},
        {"bad link", "Links\r\n1 1\r\n(0 0) (0 -1) (1 -1) (1 0)\r\n1 right 9 left\r\n"},
        {"a line without end", "Long\r\n1 0\r\n" + std::string(kLongestLine + 1, '(')},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string file = dir / "precious.cs";
        TempDir::put(file, r.text);
        state.document.clear();
        host.messages.clear();
        host.saveChoices = {std::nullopt}; // the user cancels the Save As dialog
        state.document.load(file);
        EXPECT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(state.document.filePath, "");
        EXPECT_FALSE(state.document.modified) << "the load settles what it marked";
        EXPECT_FALSE(saveDocument(state));
        EXPECT_EQ(TempDir::get(file), r.text);
    }
}

TEST_F(LevelTest, AWholeReadStaysBoundAndTheLongNameReadStaysAfterAMessage) {
    const std::string file = dir / "partial.cs";
    TempDir::put(file, "Kept name\r\n1 1\r\n(0 0) (0 -1) (1 -1) (1 0)\r\n1 right 7 left\r\n");
    state.document.load(file);
    EXPECT_EQ(state.document.longName, "Kept name");
    EXPECT_EQ(host.lastTitle(), "Halbrun Cross Section Editor - Kept name");

    TempDir::put(file, kTwoBlocks);
    state.document.load(file);
    EXPECT_EQ(state.document.filePath, file);
}

TEST_F(LevelTest, SaveAsWritesTheFileAndClearsModified) {
    load(kTwoBlocks);
    state.document.modified = true;
    const std::string file = dir / "out.cs";
    EXPECT_TRUE(state.document.saveAs(file));
    EXPECT_EQ(TempDir::get(file), kTwoBlocks);
    EXPECT_EQ(state.document.filePath, file);
    EXPECT_FALSE(state.document.modified);
    EXPECT_EQ(host.formResizes, 1);
    EXPECT_EQ(host.lastTitle(), "Halbrun Cross Section Editor - Two blocks");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(dir.Count(), 1); // no temporary file left beside it

    state.document.clear();
    EXPECT_TRUE(state.document.load(file));
    EXPECT_EQ(Write(), kTwoBlocks);
}

TEST_F(LevelTest, SavingOverAFileKeepsItsPermissionsAndLinks) {
    const std::string real = dir / "real.cs";
    const std::string link = dir / "link.cs";
    TempDir::put(real, "old");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, link);
    load(kTwoBlocks);
    EXPECT_TRUE(state.document.saveAs(link));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(TempDir::get(real), kTwoBlocks);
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
        load(kTwoBlocks);
        state.document.modified = true;
        const std::string named = state.document.filePath;
        ASSERT_FALSE(named.empty());
        EXPECT_FALSE(state.document.saveAs(r.file));
        // The next Save writes the file the drawing came from, not the one that failed.
        EXPECT_EQ(state.document.filePath, named);
        EXPECT_EQ(host.messages, std::vector<std::string>{"File Save failed.  Could not write '" +
                                                         r.file + "'.\r" + r.reason});
        EXPECT_TRUE(state.document.modified);
        EXPECT_EQ(host.formResizes, 0);
    }
    EXPECT_EQ(dir.Count(), 0);
}

// A writable file in a folder the user may not write is written in place, through a copy
// in the user's own state folder that goes once the file is written. Run as an ordinary
// user: root writes everywhere.
TEST_F(LevelTest, AWritableFileInAFolderWithoutWritePermissionIsWrittenInPlace) {
    const SharedStateFolder stateFolder;
    const std::string file = dir / "x.cs";
    TempDir::put(file, "old");
    fs::permissions(file, fs::perms::all);
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    state.document.modified = true;
    const auto seen = asOrdinaryUser([&] {
        std::string what = state.document.saveAs(file) ? "saved" : "refused";
        what += state.document.modified ? " modified\n" : " clean\n";
        for (const auto& m : host.messages) what += m + "\n";
        return what;
    });
    if (!seen) GTEST_SKIP() << "could not run as an ordinary user";
    EXPECT_EQ(*seen, "saved clean\n");
    EXPECT_EQ(TempDir::get(file), state.document.currentText());
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::all);
    EXPECT_EQ(stateFolder.copiesLeft(), 0);
}

// The folder would let a rename replace the file; the file's own permission says no. Run as
// an ordinary user, for whom that permission holds.
TEST_F(LevelTest, SaveOverAReadOnlyFileFailsWithTheCauseAndSaveAsAnotherNameWorks) {
    const std::string file = dir / "locked.cs";
    const std::string other = dir / "copy.cs";
    TempDir::put(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir.path(), fs::perms::all);
    load(kTwoBlocks);
    state.document.modified = true;
    const auto seen = asOrdinaryUser([&] {
        std::string what = state.document.saveAs(file) ? "saved" : "refused";
        what += state.document.modified ? " modified\n" : " clean\n";
        for (const auto& m : host.messages) what += m + "\n";
        what += state.document.saveAs(other) ? "saved" : "refused";
        what += state.document.modified ? " modified\n" : " clean\n";
        return what;
    });
    if (!seen) GTEST_SKIP() << "could not run as an ordinary user";
    EXPECT_EQ(*seen, "refused modified\n"
                     "File Save failed.  Could not write '" + file + "'.\rPermission denied\n"
                     "saved clean\n");
    EXPECT_EQ(TempDir::get(file), "old");
    EXPECT_EQ(TempDir::get(other), kTwoBlocks);
    EXPECT_EQ(dir.Count(), 2);
}

// The file-size limit makes the write fail part-way, as a full disk would, for any user.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lower = old_;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(LevelTest, AWriteThatFailsPartWayLeavesTheOldFileIntact) {
    const std::string file = dir / "kept.cs";
    TempDir::put(file, kTwoBlocks);
    for (int n = 1; n <= 20; ++n) Place(n, Square(-100 + 5 * n, 100, 4));
    state.document.modified = true;
    bool saved;
    {
        FileSizeLimit limit(64);
        saved = state.document.saveAs(file);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(TempDir::get(file), kTwoBlocks);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "File Save failed.  Could not write '" + file + "'.\r" +
                                    "File too large");
    EXPECT_TRUE(state.document.modified);
    EXPECT_EQ(dir.Count(), 1);
}
} // namespace

} // namespace cse
