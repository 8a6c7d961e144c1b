// The small shared files (VARNEL.INI, the preferences, the recent list): never written when
// the user may not write them or the editor could not read them whole, locked with nothing
// another user's run can take away, read only as far as their limit.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "document/TempDir.h"
#include "settings/Preferences.h"
#include "settings/Profile.h"
#include "settings/RecentFiles.h"
#include "settings/Settings.h"
#include "support/OrdinaryUser.h"

namespace cse {

namespace {
namespace fs = std::filesystem;

constexpr const char* kRecentHeader = "cross-section-editor recent files 1\n";
const WindowBounds kBounds{1, 2, 300, 200};

// A folder anyone may write, with the three files in it made by root (the test's user)
// readable by all and writable by their owner alone.
class ReadOnlyFiles : public testing::Test {
  protected:
    ReadOnlyFiles() {
        fs::permissions(dir.path(), fs::perms::all);
        TempDir::put(ini, "[VIEW]\nGrid=1\n");
        TempDir::put(prefs, "view.snapToCorners=0\n");
        TempDir::put(recent, std::string(kRecentHeader) + "/a.cs\n");
        for (const auto& f : {ini, prefs, recent}) ::chmod(f.c_str(), 0644);
    }
    TempDir dir;
    const std::string ini = dir / "VARNEL.INI";
    const std::string prefs = dir / "preferences";
    const std::string recent = dir / "recent-files";
};

// The folder would let a rename replace each; the file's own permission says no.
TEST_F(ReadOnlyFiles, NoneIsWrittenWhenTheUserMayNotWriteIt) {
    const auto answer = asOrdinaryUser([&] {
        std::string seen;
        try {
            Settings{}.save(ini, kBounds, 1.0f);
            seen += "saved\n";
        } catch (const SettingsWriteError& e) {
            seen += std::string(e.what()) + "\n";
        }
        Preferences p(prefs);
        p.setFlag("view.snapToCorners", true);
        seen += std::string(p.flag("view.snapToCorners", false) ? "holds" : "lost") + "\n";
        seen += (p.notKept().empty() ? "kept" : "not kept") + std::string("\n");
        RecentFiles r(recent);
        r.add("/b.cs");
        seen += std::to_string(r.files().size()) + "\n";
        return seen;
    });
    if (!answer) GTEST_SKIP() << "could not run as an ordinary user";
    EXPECT_EQ(*answer, "Unable to write to " + ini + "\nholds\nnot kept\n2\n");
    EXPECT_EQ(TempDir::get(ini), "[VIEW]\nGrid=1\n");
    EXPECT_EQ(TempDir::get(prefs), "view.snapToCorners=0\n");
    EXPECT_EQ(TempDir::get(recent), std::string(kRecentHeader) + "/a.cs\n");
    EXPECT_EQ(dir.Count(), 3);
}

// A run under sudo that kept HOME left lock files only root may open: the user's own
// editors still lock, write, and keep each other's keys.
TEST(SharedFileLocks, AnOldLockFileOfRootsStopsNothing) {
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    const std::string ini = dir / "VARNEL.INI";
    const std::string list = dir / "recent-files";
    for (const auto& f : {ini, list}) {
        TempDir::put(f + ".lock", "");
        ::chmod((f + ".lock").c_str(), 0600);
    }
    const auto answer = asOrdinaryUser([&] {
        std::string seen = writeProfileString("VIEW", "Grid", "0", ini) ? "ini " : "no ini ";
        seen += writeProfileString("VIEW", "Numbering", "1", ini) ? "ini " : "no ini ";
        RecentFiles recent(list);
        recent.add("/a.cs");
        seen += RecentFiles(list).files().size() == 1 ? "list" : "no list";
        return seen;
    });
    if (!answer) GTEST_SKIP() << "could not run as an ordinary user";
    EXPECT_EQ(*answer, "ini ini list");
    EXPECT_EQ(TempDir::get(ini), "[VIEW]\nGrid=0\nNumbering=1\n");
}

// A preferences file the editor cannot read whole is never written: the choice holds for
// the run and says why it was not kept.
TEST(PreferencesNotWhole, AFileLargerThanItsLimitIsNeverRewritten) {
    TempDir dir;
    const std::string file = dir / "preferences";
    std::string big = "keys/file.save=Ctrl+S\n";
    while (big.size() <= 256 * 1024)
        big += "# a comment line that some other tool left in the file, long enough\n";
    TempDir::put(file, big);
    Preferences prefs(file);
    EXPECT_EQ(prefs.value("keys/file.save"), "Ctrl+S") << "whole lines within the limit are read";
    prefs.setFlag("view.snapToCorners", true);
    EXPECT_TRUE(prefs.flag("view.snapToCorners", false));
    EXPECT_FALSE(prefs.notKept().empty());
    EXPECT_EQ(TempDir::get(file), big);
}

TEST(PreferencesNotWhole, AFileTheUserCannotReadIsNeverRewritten) {
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    const std::string file = dir / "preferences";
    TempDir::put(file, "keys/file.save=Ctrl+S\n");
    ::chmod(file.c_str(), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(file.c_str(), kOrdinaryUser, kOrdinaryUser), 0);
    }
    const auto answer = asOrdinaryUser([&] {
        Preferences prefs(file);
        prefs.setFlag("view.snapToCorners", true);
        return std::string(prefs.flag("view.snapToCorners", false) ? "holds " : "lost ") +
               (prefs.notKept().empty() ? "kept" : "not kept");
    });
    if (!answer) GTEST_SKIP() << "could not run as an ordinary user";
    EXPECT_EQ(*answer, "holds not kept");
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(TempDir::get(file), "keys/file.save=Ctrl+S\n");
}

TEST(PreferencesNotWhole, AByteOrderMarkIsSkipped) {
    TempDir dir;
    const std::string file = dir / "preferences";
    TempDir::put(file, "\xEF\xBB\xBFview.historyPanel=1\nview.snapToCorners=1\n");
    Preferences prefs(file);
    EXPECT_TRUE(prefs.flag("view.historyPanel", false));
    prefs.setFlag("view.snapToCorners", false);
    EXPECT_TRUE(prefs.notKept().empty());
    EXPECT_EQ(TempDir::get(file), "view.historyPanel=1\nview.snapToCorners=0\n");
}

// VARNEL.INI is read once, at most 1 MiB of it: a larger file is used as far as its first
// MiB holds whole lines, and never rewritten; the close says so.
TEST(ProfileLimit, ALargerFileIsReadAsFarAsItsFirstMiBAndNeverRewritten) {
    TempDir dir;
    const std::string ini = dir / "VARNEL.INI";
    {
        std::string text = "[VIEW]\nGrid=0\n";
        text.resize(kMaxProfileSize - 10, ';');
        text += "\nNumbering=0\n"; // crosses the limit: its line is not whole within it
        TempDir::put(ini, text);
    }
    // And a huge one, sparse, that is read no further than the limit.
    ASSERT_EQ(::truncate(ini.c_str(), off_t(64) << 20), 0);
    Settings s;
    float factor = 0;
    s.load(ini, factor);
    EXPECT_FALSE(s.gridVisible);
    EXPECT_TRUE(s.numbering) << "a line cut by the limit is not read";
    try {
        s.save(ini, kBounds, 1.0f);
        FAIL() << "a file too large was written";
    } catch (const SettingsWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + ini + ": " + kTooLargeProfile);
    }
    EXPECT_EQ(fs::file_size(ini), std::uintmax_t(64) << 20);
    EXPECT_FALSE(writeProfileString("VIEW", "Grid", "1", ini));
    EXPECT_EQ(readProfileString("VIEW", "Grid", "x", ini), "0");
}
} // namespace

} // namespace cse
