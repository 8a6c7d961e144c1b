#include <sys/stat.h>

#include <filesystem>

#include "recovery/RecoveryFixture.h"
#include "recovery/RecoveryStore.h"

namespace fs = std::filesystem;

namespace {
class RecoveryStoreTest : public XdgFixture {
  protected:
    std::string folder = recoveryFolder();
    RecoveryInfo Info(int64_t at, std::string path = "/data/level.cs") {
        return {std::move(path), at, FileStamp{12, 345, 678}};
    }
    static unsigned Mode(const std::string& p) {
        struct stat st {};
        ::lstat(p.c_str(), &st);
        return st.st_mode & 0777;
    }
    // The names in the recovery folder that are not locks.
    int DataFiles() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder))
            n += e.path().extension() != ".lock";
        return n;
    }
};

TEST_F(RecoveryStoreTest, FolderFollowsXdgStateHomeAndIgnoresARelativeOne) {
    EXPECT_EQ(folder, home / "state/cross-section-editor");
    setenv("XDG_STATE_HOME", "relative/state", 1);
    setenv("HOME", (home / "h").c_str(), 1);
    EXPECT_EQ(recoveryFolder(), home / "h/.local/state/cross-section-editor");
}

TEST_F(RecoveryStoreTest, WritesOwnerOnlyFilesAndRemovesThemAtEachEnd) {
    RecoveryStore store(folder);
    ASSERT_FALSE(store.open());
    EXPECT_EQ(Mode(folder), 0700u);
    ASSERT_FALSE(store.write("drawing\r\n", Info(100)));
    const std::string cs = folder + "/" + store.id() + ".cs";
    EXPECT_EQ(TempDir::get(cs), "drawing\r\n");
    EXPECT_EQ(Mode(cs), 0600u);
    EXPECT_EQ(Mode(folder + "/" + store.id() + ".info"), 0600u);
    EXPECT_EQ(Mode(folder + "/" + store.id() + ".lock"), 0600u);

    store.discard(); // saved, or replaced by New or Open
    EXPECT_EQ(DataFiles(), 0);
    ASSERT_FALSE(store.write("again", Info(101)));
    store.close(); // the normal end
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(RecoveryStoreTest, ALooseFolderIsTightenedAndALinkedOneRefused) {
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::all);
    RecoveryStore store(folder);
    ASSERT_FALSE(store.open());
    EXPECT_EQ(Mode(folder), 0700u);

    // A folder planted as a link to elsewhere is never written into.
    TempDir elsewhere;
    const std::string linked = home / "state2";
    fs::create_directory_symlink(elsewhere.path(), linked);
    RecoveryStore other(linked + "");
    EXPECT_TRUE(other.open());
    EXPECT_EQ(elsewhere.Count(), 0);
}

TEST_F(RecoveryStoreTest, NoWritableFolderLeavesTheStoreClosed) {
    TempDir::put(home / "state", "a file where the folder should be");
    RecoveryStore store(recoveryFolder());
    EXPECT_TRUE(store.open());
    EXPECT_FALSE(store.isOpen());
    EXPECT_TRUE(store.write("x", Info(1)));
}

TEST_F(RecoveryStoreTest, ASetIsFoundOnlyOnceItsEditorIsGone) {
    auto running = std::make_unique<RecoveryStore>(folder);
    ASSERT_FALSE(running->open());
    ASSERT_FALSE(running->write("lost drawing", Info(100)));

    RecoveryStore next(folder);
    ASSERT_FALSE(next.open());
    EXPECT_FALSE(next.claimNewestLeft()) << "its editor still holds the lock";

    running.reset(); // the editor dies: its lock goes, its files stay
    auto left = next.claimNewestLeft();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->info.originalPath, "/data/level.cs");
    EXPECT_EQ(left->info.writtenAt, 100);
    EXPECT_EQ(left->info.original, (FileStamp{12, 345, 678}));
    EXPECT_EQ(next.readLeft(*left), "lost drawing");

    // While claimed, a third editor starting beside it is not offered the same set.
    RecoveryStore third(folder);
    ASSERT_FALSE(third.open());
    EXPECT_FALSE(third.claimNewestLeft());

    next.removeLeft(*left);
    EXPECT_FALSE(fs::exists(folder + "/" + left->id + ".cs"));
    EXPECT_FALSE(fs::exists(folder + "/" + left->id + ".lock"));
    EXPECT_FALSE(third.claimNewestLeft());
}

TEST_F(RecoveryStoreTest, TheNewestIsOfferedAndTheOthersWaitForLaterStarts) {
    for (int64_t at : {200, 300, 100}) {
        RecoveryStore dead(folder);
        ASSERT_FALSE(dead.open());
        ASSERT_FALSE(dead.write("drawing " + std::to_string(at), Info(at)));
    }
    RecoveryStore first(folder);
    ASSERT_FALSE(first.open());
    auto newest = first.claimNewestLeft();
    ASSERT_TRUE(newest);
    EXPECT_EQ(first.readLeft(*newest), "drawing 300");
    first.removeLeft(*newest);

    RecoveryStore second(folder);
    ASSERT_FALSE(second.open());
    auto next = second.claimNewestLeft();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->info.writtenAt, 200);
}

TEST_F(RecoveryStoreTest, NamesThatAreNotOursAndDamagedSideFilesArePassedOver) {
    fs::create_directories(folder);
    TempDir::put(folder + "/bad name.lock", "");
    TempDir::put(folder + "/bad name.info", formatRecoveryInfo(Info(5)));
    TempDir::put(folder + "/damaged.lock", "");
    TempDir::put(folder + "/damaged.info", "not a side file\n");
    TempDir::put(folder + "/damaged.cs", "x");
    RecoveryStore store(folder);
    ASSERT_FALSE(store.open());
    EXPECT_FALSE(store.claimNewestLeft());
    EXPECT_TRUE(fs::exists(folder + "/damaged.cs")) << "nothing is deleted unasked";
}

TEST_F(RecoveryStoreTest, ALinkInPlaceOfTheDrawingIsNotFollowed) {
    TempDir outside;
    TempDir::put(outside / "secret", "not a drawing");
    {
        RecoveryStore dead(folder);
        ASSERT_FALSE(dead.open());
        ASSERT_FALSE(dead.write("x", Info(1)));
        fs::remove(folder + "/" + dead.id() + ".cs");
        fs::create_symlink(outside / "secret", folder + "/" + dead.id() + ".cs");
    }
    RecoveryStore store(folder);
    ASSERT_FALSE(store.open());
    auto left = store.claimNewestLeft();
    ASSERT_TRUE(left);
    EXPECT_FALSE(store.readLeft(*left));
}

struct InfoRow {
    const char* what;
    std::string text;
    bool valid;
    std::string path;
    bool stamped;
};

class SideFile : public testing::TestWithParam<InfoRow> {};

TEST_P(SideFile, ReadsWhatItCanTrust) {
    const InfoRow& r = GetParam();
    auto info = parseRecoveryInfo(r.text);
    ASSERT_EQ(bool(info), r.valid);
    if (!info) return;
    EXPECT_EQ(info->originalPath, r.path);
    EXPECT_EQ(bool(info->original), r.stamped);
}

const std::string kHeader = "cross-section-editor recovery 1\n";
INSTANTIATE_TEST_SUITE_P(
    Rows, SideFile,
    testing::Values(
        InfoRow{"whole", kHeader + "time 5\npath /a b/c.cs\nstamp 1 2 3\n", true, "/a b/c.cs", true},
        InfoRow{"untitled", kHeader + "time 5\n", true, "", false},
        InfoRow{"relative path", kHeader + "time 5\npath ../c.cs\nstamp 1 2 3\n", true, "", false},
        InfoRow{"bad stamp", kHeader + "time 5\npath /c.cs\nstamp 1 x 3\n", true, "/c.cs", false},
        InfoRow{"no time", kHeader + "path /c.cs\n", false, "", false},
        InfoRow{"other header", "something else\ntime 5\n", false, "", false},
        InfoRow{"empty", "", false, "", false}),
    [](const auto& row) {
        std::string n = row.param.what;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(SideFileRoundTrip, KeepsPathTimeAndStampAndDropsAPathWithALineBreak) {
    RecoveryInfo info{"/x/level.cs", 1700000000, FileStamp{9, 8, 7}};
    auto back = parseRecoveryInfo(formatRecoveryInfo(info));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->originalPath, info.originalPath);
    EXPECT_EQ(back->writtenAt, info.writtenAt);
    EXPECT_EQ(back->original, info.original);

    auto broken = parseRecoveryInfo(formatRecoveryInfo({"/x/a\nstamp 1 1 1", 1, std::nullopt}));
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->originalPath, "");
    EXPECT_FALSE(broken->original);
}
} // namespace
