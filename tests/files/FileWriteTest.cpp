// The one way a file is written: what it keeps of the file (its other names, owner, group,
// mode), what a kill after any of its operations leaves, and which links it follows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/TempDir.h"
#include "files/FileWrite.h"
#include "support/OrdinaryUser.h"

namespace cse {

namespace {
namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

struct stat StatOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

// The temporary files beside `file` and their modes.
std::vector<std::pair<std::string, mode_t>> TempsBeside(const TempDir& dir, const std::string& name) {
    std::vector<std::pair<std::string, mode_t>> temps;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (isTemporaryNameFor(e.path().filename().string(), name))
            temps.emplace_back(e.path().string(), ModeOf(e.path().string()));
    return temps;
}

// A kill after any operation of a write leaves no temporary file that others may read
// before it has the target's mode, and none with content before that.
TEST(FileWrite, TheTemporaryFileIsTheUsersAloneUntilItHasTheTargetsMode) {
    for (const mode_t targetMode : {mode_t(0600), mode_t(0640)}) {
        bool finished = false;
        for (int stopAt = 1; !finished; ++stopAt) {
            TempDir dir;
            const std::string file = dir / "private.cs";
            TempDir::put(file, "old secret");
            ::chmod(file.c_str(), targetMode);
            int operations = 0;
            WriteRules rules;
            rules.stopHere = [&] { return ++operations == stopAt; };
            finished = !writeFile(file, "new secret", rules);
            for (const auto& [temp, mode] : TempsBeside(dir, "private.cs")) {
                EXPECT_EQ(mode & 077 & ~targetMode, 0u)
                    << "mode " << std::oct << targetMode << ", stopped after " << stopAt;
                if (fs::file_size(temp) > 0) {
                    EXPECT_EQ(mode, targetMode) << "stopped after " << stopAt;
                }
            }
            EXPECT_EQ(ModeOf(file), targetMode);
        }
    }
}

// Every name of a file sees what a write gives it: a file with two names is written in
// place, through a copy that goes once the write is done.
TEST(FileWrite, AFileWithTwoNamesIsWrittenInPlace) {
    const SharedStateFolder state;
    TempDir dir;
    TempDir::put(dir / "a.cs", "old");
    fs::create_hard_link(dir / "a.cs", dir / "b.cs");
    const ino_t inode = StatOf(dir / "a.cs").st_ino;
    EXPECT_EQ(writeFile(dir / "a.cs", "new content"), std::nullopt);
    EXPECT_EQ(TempDir::get(dir / "b.cs"), "new content");
    EXPECT_EQ(StatOf(dir / "a.cs").st_ino, inode);
    EXPECT_EQ(state.copiesLeft(), 0);
    EXPECT_EQ(dir.Count(), 2);
    // Shorter content leaves nothing of the longer.
    EXPECT_EQ(writeFile(dir / "b.cs", "x"), std::nullopt);
    EXPECT_EQ(TempDir::get(dir / "a.cs"), "x");
}

// A write in place stopped after each of its operations: the next start puts the old
// content back over an unfinished file and says so, leaves a finished one, and no copy
// stays.
TEST(FileWrite, AKillDuringAWriteInPlaceLeavesTheOldContentOrTheNew) {
    const SharedStateFolder state;
    const std::string before(100000, 'o');
    const std::string after = "new and shorter";
    bool finished = false;
    int putBack = 0;
    for (int stopAt = 1; !finished; ++stopAt) {
        TempDir dir;
        TempDir::put(dir / "a.cs", before);
        fs::create_hard_link(dir / "a.cs", dir / "b.cs");
        int operations = 0;
        WriteRules rules;
        rules.stopHere = [&] { return ++operations == stopAt; };
        finished = !writeFile(dir / "a.cs", after, rules);
        const auto notes = restoreInterruptedWrites(state.copies());
        const std::string now = TempDir::get(dir / "b.cs");
        EXPECT_TRUE(now == before || now == after) << "stopped after " << stopAt;
        if (!notes.empty()) {
            ++putBack;
            EXPECT_EQ(now, before);
            ASSERT_EQ(notes.size(), 1u);
            EXPECT_EQ(notes[0], "The editor stopped while writing " + (dir / "a.cs") +
                                    "; its previous content has been put back.");
        }
        EXPECT_EQ(state.copiesLeft(), 0) << "stopped after " << stopAt;
        EXPECT_EQ(dir.Count(), 2) << "stopped after " << stopAt;
    }
    EXPECT_GT(putBack, 0) << "some stop left the file unfinished";
}

// Root's write of another user's file keeps its owner and group; the set-id bits are not
// given to the new content.
TEST(FileWrite, OwnerAndGroupStayAndSetIdBitsGo) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root gives files to another user";
    TempDir dir;
    const std::string file = dir / "theirs.cs";
    TempDir::put(file, "old");
    ASSERT_EQ(::chown(file.c_str(), kOrdinaryUser, kOrdinaryUser), 0);
    ASSERT_EQ(::chmod(file.c_str(), 06755), 0);
    EXPECT_EQ(writeFile(file, "new"), std::nullopt);
    const struct stat st = StatOf(file);
    EXPECT_EQ(st.st_uid, kOrdinaryUser);
    EXPECT_EQ(st.st_gid, kOrdinaryUser);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    EXPECT_EQ(TempDir::get(file), "new");
}

// A group member's write of a group-writable file in a folder anyone may write: a rename
// would make the file theirs, so it is written in place and stays root's.
TEST(FileWrite, AGroupMembersWriteKeepsTheOwner) {
    const SharedStateFolder state;
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    const std::string file = dir / "shared.png";
    TempDir::put(file, "old");
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(file.c_str(), 0, kOrdinaryUser), 0);
    }
    ::chmod(file.c_str(), 0664);
    const uid_t owner = StatOf(file).st_uid;
    const auto answer = asOrdinaryUser([&] { return writeFile(file, "new").value_or("written"); });
    if (!answer) GTEST_SKIP() << "could not run as an ordinary user";
    EXPECT_EQ(*answer, "written");
    EXPECT_EQ(TempDir::get(file), "new");
    EXPECT_EQ(StatOf(file).st_uid, owner);
    EXPECT_EQ(ModeOf(file), 0664u);
    EXPECT_EQ(dir.Count(), 1);
}

// In a world-writable sticky folder a link is followed only when the user or the folder's
// owner made it: another user's link there is refused and its target left alone.
TEST(FileWrite, AnotherUsersLinkInASharedStickyFolderIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root makes a link another user's";
    TempDir home, shared;
    ::chmod(shared.path().c_str(), 01777);
    const std::string notes = home / "notes.txt";
    TempDir::put(notes, "the user's notes");
    const std::string planted = shared / "report.png";
    fs::create_symlink(notes, planted);
    ASSERT_EQ(::lchown(planted.c_str(), kOrdinaryUser, kOrdinaryUser), 0);
    EXPECT_EQ(writeFile(planted, "picture"), std::optional<std::string>(kSharedFolderLinkRefusal));
    EXPECT_EQ(TempDir::get(notes), "the user's notes");
    EXPECT_TRUE(fs::is_symlink(planted));

    // The user's own link there, and another user's link in a folder that is not shared,
    // are followed.
    const std::string own = shared / "own.png";
    fs::create_symlink(notes, own);
    EXPECT_EQ(writeFile(own, "own picture"), std::nullopt);
    EXPECT_EQ(TempDir::get(notes), "own picture");
    ::chmod(shared.path().c_str(), 0755);
    EXPECT_EQ(writeFile(planted, "picture"), std::nullopt);
    EXPECT_EQ(TempDir::get(notes), "picture");
}

// A write that makes no progress fails rather than loop; an empty file is written.
TEST(FileWrite, AnEmptyWriteMakesAnEmptyFile) {
    TempDir dir;
    TempDir::put(dir / "a.txt", "old");
    EXPECT_EQ(writeFile(dir / "a.txt", ""), std::nullopt);
    EXPECT_EQ(TempDir::get(dir / "a.txt"), "");
    EXPECT_EQ(dir.Count(), 1);
}

TEST(FileWrite, TheTargetOfATemporaryName) {
    EXPECT_EQ(targetOfTemporaryName(".a.cs.cse-tmp-Ab3def"), std::optional<std::string>("a.cs"));
    EXPECT_EQ(targetOfTemporaryName(".x.recovery.cse-tmp-000000"), std::optional<std::string>("x.recovery"));
    for (const char* other : {"a.cs", ".a.cs.cse-tmp-abc", ".a.cs.cse-tmp-ab_def", "a.cs.cse-tmp-abcdef",
                              ".cse-tmp-abcdef"})
        EXPECT_EQ(targetOfTemporaryName(other), std::nullopt) << other;
}
} // namespace

} // namespace cse
