#include <gtest/gtest.h>

#include "settings/RecentFiles.h"
#include "settings/TempFolder.h"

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

TEST_F(RecentFilesTest, AFolderInPlaceOfTheListIsNoList) {
    std::filesystem::create_directories(recentFilesPath());
    RecentFiles recent(recentFilesPath());
    EXPECT_TRUE(recent.files().empty());
    recent.add("/a.cs"); // cannot be written: kept for this run only
    EXPECT_EQ(recent.files(), Files{"/a.cs"});
}
} // namespace
