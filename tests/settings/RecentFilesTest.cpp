#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "settings/RecentFiles.h"
#include "settings/AtOnce.h"
#include "settings/TempFolder.h"

namespace cse {

namespace {
using Files = std::vector<std::string>;

class RecentFilesTest : public ::testing::Test {
  protected:
    RecentFilesTest() {
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
    }
    ~RecentFilesTest() override {
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_STATE_HOME");
    }
    void put(const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(recentFilesPath()).parent_path());
        std::ofstream(recentFilesPath(), std::ios::binary) << bytes;
    }
    TempFolder home;
};

TEST_F(RecentFilesTest, LivesInItsOwnFileUnderTheConfigFolder) {
    EXPECT_EQ(recentFilesPath(), home / "config/cross-section-editor/recent-files");
}

TEST_F(RecentFilesTest, MostRecentFirstOnceEachAtMostEightAndSurvivesARestart) {
    {
        RecentFiles recent(recentFilesPath());
        for (int i = 1; i <= 10; ++i)
            recent.add("/levels/" + std::to_string(i) + ".cs");
        recent.add("/levels/5.cs");
        EXPECT_EQ(recent.files(), (Files{"/levels/5.cs", "/levels/10.cs", "/levels/9.cs",
                                         "/levels/8.cs", "/levels/7.cs", "/levels/6.cs",
                                         "/levels/4.cs", "/levels/3.cs"}));
        recent.remove("/levels/9.cs");
    }
    RecentFiles again(recentFilesPath());
    EXPECT_EQ(again.files().size(), 7u);
    EXPECT_EQ(again.files().front(), "/levels/5.cs");
    EXPECT_EQ(again.files()[2], "/levels/8.cs");
}

// Names longer than PATH_MAX (which open in the window) are kept, eight of them and more
// added after them; a name far longer than any tree holds is not.
TEST_F(RecentFilesTest, NamesLongerThanPathMaxAreKept) {
    auto name = [](int i, std::size_t length) {
        std::string n = "/" + std::to_string(i) + "/";
        return n + std::string(length - n.size() - 3, 'd') + ".cs";
    };
    {
        RecentFiles recent(recentFilesPath());
        for (int i = 1; i <= 10; ++i)
            recent.add(name(i, 32 * 1024));
        recent.add(name(11, 32 * 1024 + 1));
    }
    RecentFiles again(recentFilesPath());
    ASSERT_EQ(again.files().size(), 8u);
    EXPECT_EQ(again.files().front(), name(10, 32 * 1024));
    EXPECT_EQ(again.files().back(), name(3, 32 * 1024));
    again.add("/short.cs");
    EXPECT_EQ(RecentFiles(recentFilesPath()).files().front(), "/short.cs");
}

struct ListRow {
    const char* what;
    std::string bytes;
    Files expected;
};

class DamagedList : public RecentFilesTest, public testing::WithParamInterface<ListRow> {};

TEST_P(DamagedList, KeepsOnlyWhatItCanTrust) {
    put(GetParam().bytes);
    RecentFiles recent(recentFilesPath());
    EXPECT_EQ(recent.files(), GetParam().expected);
    recent.add("/new.cs"); // and goes on working
    EXPECT_EQ(recent.files().front(), "/new.cs");
}

const std::string kHead = "cross-section-editor recent files 1\n";
INSTANTIATE_TEST_SUITE_P(
    Rows, DamagedList,
    testing::Values(
        ListRow{"good", kHead + "/a.cs\n/b c.cs\n", {"/a.cs", "/b c.cs"}},
        ListRow{"relative and empty lines dropped", kHead + "a.cs\n\n../b.cs\n/c.cs\n", {"/c.cs"}},
        ListRow{"duplicates once", kHead + "/a.cs\n/a.cs\n", {"/a.cs"}},
        ListRow{"foreign header", "something\n/a.cs\n", {}},
        ListRow{"binary", std::string("\0\1\2\xff", 4), {}},
        ListRow{"empty", "", {}}),
    [](const auto& row) {
        std::string n = row.param.what;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

// Two editors running at once, each with its own list object on the one file: what one adds
// is kept by the other's next change, and a removal is not undone by the other.
TEST_F(RecentFilesTest, TwoEditorsOnOneListKeepEachOthersEntries) {
    RecentFiles first(recentFilesPath());
    RecentFiles second(recentFilesPath());
    first.add("/a/1.cs");
    second.add("/b/1.cs");
    first.add("/a/2.cs");
    EXPECT_EQ(first.files(), (Files{"/a/2.cs", "/b/1.cs", "/a/1.cs"}));
    second.remove("/a/1.cs");
    EXPECT_EQ(second.files(), (Files{"/a/2.cs", "/b/1.cs"}));
    first.add("/b/1.cs");
    EXPECT_EQ(first.files(), (Files{"/b/1.cs", "/a/2.cs"})) << "the removal stays";
    EXPECT_EQ(RecentFiles(recentFilesPath()).files(), first.files());
}

// Editors adding at the same moment all keep their entries: each change reads, changes and
// writes the list under its lock. Four processes add two entries each, started together,
// over and over; every round must end with all eight.
TEST_F(RecentFilesTest, EditorsAddingAtTheSameMomentAllKeepTheirEntries) {
    constexpr int kEditors = 4, kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        std::filesystem::remove(recentFilesPath());
        std::optional<RecentFiles> recent;
        ASSERT_TRUE(runAtOnce(
            kEditors,
            [&](int e) {
                recent->add("/editor" + std::to_string(e) + "/a.cs");
                recent->add("/editor" + std::to_string(e) + "/b.cs");
                return 0;
            },
            [&](int) { recent.emplace(recentFilesPath()); }));
        Files all = RecentFiles(recentFilesPath()).files();
        std::sort(all.begin(), all.end());
        ASSERT_EQ(all, (Files{"/editor0/a.cs", "/editor0/b.cs", "/editor1/a.cs", "/editor1/b.cs",
                              "/editor2/a.cs", "/editor2/b.cs", "/editor3/a.cs", "/editor3/b.cs"}))
            << "round " << round;
    }
}

// A writer killed mid-write leaves at most its temporary file, which the next change
// replaces; the list itself is whole throughout.
TEST_F(RecentFilesTest, AWriterKilledMidWriteLeavesNothingTheNextChangeKeeps) {
    RecentFiles recent(recentFilesPath());
    recent.add("/a.cs");
    put(std::string("cross-section-editor recent files 1\n/a.cs\n"));
    const auto left = std::filesystem::path(recentFilesPath()).parent_path() / ".recent-files.cse-tmp-Killed";
    std::ofstream(left, std::ios::binary) << "cross-section-editor rec";
    recent.add("/b.cs");
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_EQ(RecentFiles(recentFilesPath()).files(), (Files{"/b.cs", "/a.cs"}));
}

// With no config folder at all the list lives for this run only.
TEST(RecentFilesNowhere, WithoutAFolderTheListIsKeptInMemory) {
    RecentFiles recent("");
    recent.add("/a.cs");
    recent.add("/b.cs");
    recent.remove("/a.cs");
    EXPECT_EQ(recent.files(), Files{"/b.cs"});
}

TEST_F(RecentFilesTest, AFolderInPlaceOfTheListIsNoList) {
    std::filesystem::create_directories(recentFilesPath());
    RecentFiles recent(recentFilesPath());
    EXPECT_TRUE(recent.files().empty());
    recent.add("/a.cs"); // cannot be written: kept for this run only
    EXPECT_EQ(recent.files(), Files{"/a.cs"});
}
} // namespace

} // namespace cse
