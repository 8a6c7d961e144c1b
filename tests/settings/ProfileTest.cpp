#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "settings/Profile.h"
#include "settings/SharedFile.h"
#include "settings/AtOnce.h"
#include "settings/TempFolder.h"

namespace cse {

namespace fs = std::filesystem;

namespace {

class ProfileTest : public ::testing::Test {
  protected:
    std::string get(const std::string& section, const std::string& key) {
        return readProfileString(section, key, "<default>", ini);
    }

    TempFolder dir;
    std::string ini = dir / "VARNEL.INI";
};

TEST(ProfilePathTest, PrefersAnAbsoluteXdgConfigHomeOverHome) {
    TempFolder user;
    const struct {
        const char* xdg;
        std::string expected;
    } rows[] = {
        {"/xdg/conf", "/xdg/conf/VARNEL.INI"},
        {"", user / ".config/VARNEL.INI"},
        {nullptr, user / ".config/VARNEL.INI"},
        {"relative/conf", user / ".config/VARNEL.INI"},
    };
    EnvGuard home("HOME", user.path().c_str());
    for (const auto& r : rows) {
        EnvGuard xdg("XDG_CONFIG_HOME", r.xdg);
        EXPECT_EQ(profilePath(), r.expected) << (r.xdg ? r.xdg : "(unset)");
    }
}

TEST_F(ProfileTest, FirstWriteMakesTheMissingConfigFolder) {
    EnvGuard xdg("XDG_CONFIG_HOME", (dir / "new/config").c_str());
    ASSERT_TRUE(writeProfileString("VIEW", "Grid", "1", profilePath()));
    EXPECT_EQ(ReadText(dir / "new/config/VARNEL.INI"), "[VIEW]\nGrid=1\n");
}

TEST_F(ProfileTest, MissingFileGivesTheDefault) {
    EXPECT_EQ(get("VIEW", "Grid"), "<default>");
    EXPECT_FALSE(fs::exists(ini));
}

TEST_F(ProfileTest, ReadsNamesWithoutRegardToCaseOrBlanks) {
    WriteText(ini, "\xEF\xBB\xBF[Start]\n"
                   "First=bom\n"
                   "[View]\n"
                   "  grid  =  0  \n"
                   "; SnapToGrid=5\n"
                   "Numbering=\n"
                   "[broken\n"
                   "Wireframe=1\n"
                   "Grid=7\n"
                   "[ WINDOW ]\r\n"
                   "Width=640\r\n"
                   "Text=a=b\r\n"
                   "[VIEW]\n"
                   "SideReference=1\n"
                   "[Other]\n"
                   "Grid=9");
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } rows[] = {
        {"VIEW", "Grid", "0"},                  // blanks around name and value, first key wins
        {"view", "GRID", "0"},                  // case
        {"VIEW", "SnapToGrid", "<default>"},    // a comment is no key
        {"VIEW", "Numbering", ""},              // present but empty is not missing
        {"VIEW", "Wireframe", "1"},             // a '[' without ']' starts no section
        {"WINDOW", "Width", "640"},             // blanks inside the brackets, CR LF
        {"WINDOW", "Text", "a=b"},              // the first '=' ends the name
        {"VIEW", "SideReference", "<default>"}, // only the first "VIEW" counts
        {"Other", "Grid", "9"},                 // no line end at the end of the file
        {"Start", "First", "bom"},              // a byte-order mark before the first header
        {"Missing", "Grid", "<default>"},
        {"WINDOW", "Grid", "<default>"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(get(r.section, r.key), r.expected) << r.section << "/" << r.key;
}

TEST_F(ProfileTest, ValuesComeBackThroughA1024CharacterBuffer) {
    WriteText(ini,
              "[S]\nLong=" + std::string(1500, 'a') + "\nNul=ab" + std::string(1, '\0') + "cd\n");
    EXPECT_EQ(get("S", "Long"), std::string(1023, 'a'));
    EXPECT_EQ(get("S", "Nul"), "ab");
    EXPECT_EQ(readProfileString("S", "Missing", std::string(2000, 'd'), ini),
              std::string(1023, 'd'));
}

TEST_F(ProfileTest, NoRegularFileInPlaceGivesDefaultsAndRefusesWrites) {
    fs::create_directory(ini);
    EXPECT_EQ(get("VIEW", "Grid"), "<default>");
    EXPECT_FALSE(writeProfileString("VIEW", "Grid", "1", ini));

    // A FIFO would block a plain open until a writer came along.
    const std::string fifo = dir / "FIFO.INI";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(readProfileString("VIEW", "Grid", "<default>", fifo), "<default>");
    EXPECT_FALSE(writeProfileString("VIEW", "Grid", "1", fifo));
}

TEST_F(ProfileTest, WritesOneKeyAndKeepsEverythingElseByteForByte) {
    const struct {
        const char* what;
        std::string before; // empty: no file
        const char *section, *key, *value;
        std::string after;
    } rows[] = {
        {"new file", "", "VIEW", "Grid", "1", "[VIEW]\nGrid=1\n"},
        {"replaced in place, in the file's spelling, CR LF kept",
         "; settings\r\n[VIEW]\r\nGrid = 1\r\nForeign=keep\r\n\r\n[Other]\r\nGrid=1\r\n", "view",
         "grid", "0",
         "; settings\r\n[VIEW]\r\nGrid=0\r\nForeign=keep\r\n\r\n[Other]\r\nGrid=1\r\n"},
        {"missing key after the section's last key, not after the next section's comment",
         "[VIEW]\nGrid=1\n\n; where the window was\n[WINDOW]\nX=1\n", "VIEW", "SizeValue", "20",
         "[VIEW]\nGrid=1\nSizeValue=20\n\n; where the window was\n[WINDOW]\nX=1\n"},
        {"missing key in a section with no keys and no final line end", "[VIEW]", "VIEW", "Grid",
         "1", "[VIEW]\nGrid=1\n"},
        {"missing section at the end after a blank line, CR LF kept", "[VIEW]\r\nGrid=1", "WINDOW",
         "X", "-5", "[VIEW]\r\nGrid=1\r\n\r\n[WINDOW]\r\nX=-5\r\n"},
        {"names trimmed, the value written as given", "", " VIEW ", " Grid ", " 1",
         "[VIEW]\nGrid= 1\n"},
        {"missing key after a last key without a line end", "[VIEW]\r\nGrid=1", "VIEW", "Snap",
         "0", "[VIEW]\r\nGrid=1\r\nSnap=0\r\n"},
        {"missing section after a blank last line without a line end", "[A]\nk=v\n  ", "B", "x",
         "1", "[A]\nk=v\n  \n[B]\nx=1\n"},
        {"byte-order mark kept, only the first section of the name written",
         "\xEF\xBB\xBF[V]\n  k = 1 \n[V]\nk=2\n", "v", "K", "3",
         "\xEF\xBB\xBF[V]\nk=3\n[V]\nk=2\n"},
    };
    for (const auto& r : rows) {
        fs::remove(ini);
        if (!r.before.empty()) WriteText(ini, r.before);
        EXPECT_TRUE(writeProfileString(r.section, r.key, r.value, ini)) << r.what;
        EXPECT_EQ(ReadText(ini), r.after) << r.what;
    }
}

TEST_F(ProfileTest, RefusesNamesAndValuesThatWouldNotReadBack) {
    const std::string before = "[S]\nk=old\n";
    WriteText(ini, before);
    const struct {
        std::string section, key, value;
    } rows[] = {
        {"", "k", "v"},     {"S", "", "v"},     {"S", "   ", "v"},       {"S]", "k", "v"},
        {"S\nX", "k", "v"}, {"S", "k=x", "v"},  {"S", "[k", "v"},        {"S", ";k", "v"},
        {"S", "k", "a\nb"}, {"S", "k", "a\rb"}, {"S", "k", {"a\0b", 3}}, {{"S\0", 2}, "k", "v"},
    };
    for (const auto& r : rows) {
        EXPECT_FALSE(writeProfileString(r.section, r.key, r.value, ini))
            << r.section << "/" << r.key << "/" << r.value;
    }
    EXPECT_EQ(ReadText(ini), before);
}

TEST_F(ProfileTest, AFolderThatCannotBeMadeIsRefused) {
    WriteText(dir / "plain", "not a folder");
    const std::string below = dir / "plain/VARNEL.INI";
    EXPECT_FALSE(writeProfileString("VIEW", "Grid", "1", below));
    EXPECT_EQ(readProfileString("VIEW", "Grid", "<default>", below), "<default>");
}

// Holds the file size limit low for one call, the way a full disk or quota would cut a
// write short; SIGXFSZ is ignored so that the write fails instead of killing the test.
template <typename window> auto WithFileSizeLimit(rlim_t bytes, window f) {
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit low = old;
    low.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &low);
    const auto result = f();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
    return result;
}

TEST_F(ProfileTest, AWriteCutShortLeavesTheOldFileWholeAndNoTemporaryFile) {
    const std::string before = "[VIEW]\nGrid=1\n";
    WriteText(ini, before);
    const bool written = WithFileSizeLimit(1024, [&] {
        return writeProfileString("VIEW", "Long", std::string(4000, 'x'), ini);
    });
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadText(ini), before);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"VARNEL.INI"})) << "no temporary file, no lock file";
}

// Editors writing keys of one settings file at the same moment keep every key: each write
// reads, changes and replaces the file under its lock. Four processes write three keys
// each, started together, over and over; every round must end with all twelve.
TEST_F(ProfileTest, EditorsWritingAtTheSameMomentKeepEveryKey) {
    constexpr int kEditors = 4, kKeys = 3, kRounds = 5;
    for (int round = 0; round < kRounds; ++round) {
        WriteText(ini, "[Halbrun]\nLevel=7\n");
        ASSERT_TRUE(runAtOnce(kEditors, [&](int e) {
            for (int k = 0; k < kKeys; ++k)
                if (!writeProfileString("E" + std::to_string(e), "K" + std::to_string(k), "1", ini))
                    return 1;
            return 0;
        }));
        EXPECT_EQ(get("Halbrun", "Level"), "7") << "round " << round;
        for (int e = 0; e < kEditors; ++e)
            for (int k = 0; k < kKeys; ++k)
                ASSERT_EQ(get("E" + std::to_string(e), "K" + std::to_string(k)), "1")
                    << "round " << round << ", editor " << e << ", key " << k;
    }
}

// A writer killed mid-write leaves at most its temporary file beside the settings file; the
// next write replaces it, and the settings file is whole throughout.
TEST_F(ProfileTest, AWriterKilledMidWriteLeavesOneTemporaryFileThatTheNextWriteRemoves) {
    WriteText(ini, "[VIEW]\nGrid=1\n");
    const std::string left = dir / ".VARNEL.INI.cse-tmp-Killed";
    WriteText(left, "[VIEW]\nGr");
    ASSERT_TRUE(writeProfileString("VIEW", "Grid", "0", ini));
    EXPECT_EQ(ReadText(ini), "[VIEW]\nGrid=0\n");
    EXPECT_FALSE(fs::exists(left));
}

// An editor that hangs while it holds the lock cannot hang this one: the write gives up,
// changing nothing.
TEST_F(ProfileTest, ALockHeldTooLongFailsTheWriteInsteadOfWaitingForEver) {
    WriteText(ini, "[VIEW]\nGrid=1\n");
    FileLock hung(ini);
    ASSERT_TRUE(hung.held());
    EXPECT_FALSE(writeProfileString("VIEW", "Grid", "0", ini));
    EXPECT_EQ(ReadText(ini), "[VIEW]\nGrid=1\n");
}

TEST_F(ProfileTest, RewritingKeepsPermissionsAndSymbolicLinks) {
    const std::string real = dir / "real.ini";
    WriteText(real, "[VIEW]\nGrid=1\n");
    ::chmod(real.c_str(), 0640);
    fs::create_symlink(real, ini);

    ASSERT_TRUE(writeProfileString("VIEW", "Grid", "0", ini));
    EXPECT_TRUE(fs::is_symlink(ini));
    EXPECT_EQ(ReadText(real), "[VIEW]\nGrid=0\n");
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

} // namespace

namespace {
// The text functions are what the file functions do between reading the file and replacing
// it: for the same text they answer the same and leave the same bytes, refusals included.
// A file holding an empty text stands for a missing one; a big file crosses the read size.
TEST_F(ProfileTest, TheTextFunctionsMatchTheFileFunctions) {
    const std::string big = "[Pad]\n" + std::string(70000, 'x') + "\n[VIEW]\nGrid=0\n";
    const struct {
        const char* name;
        std::string text;
        const char* section;
        const char* key;
        const char* value;
    } rows[] = {
        {"new key in a section", "[VIEW]\r\nGrid=1\r\n", "VIEW", "SnapToGrid", "0"},
        {"replaced key", "; c\n[view]\n  grid = 1 \n\n[W]\nX=2", " VIEW ", "Grid", "0"},
        {"new section", "\xEF\xBB\xBF[A]\nk=v", "WINDOW", "X", "-5"},
        {"empty text", "", "VIEW", "LastFactor", "1.5"},
        {"refused key", "[VIEW]\nGrid=1\n", "VIEW", "a=b", "1"},
        {"refused value", "[VIEW]\nGrid=1\n", "VIEW", "Grid", "1\n2"},
        {"past the read size", big, "VIEW", "Grid", "1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteText(ini, row.text);
        EXPECT_EQ(readProfileText(row.text, row.section, row.key, "<default>"),
                  get(row.section, row.key));
        const auto text = writeProfileText(row.text, row.section, row.key, row.value);
        EXPECT_EQ(text.has_value(), writeProfileString(row.section, row.key, row.value, ini));
        EXPECT_EQ(ReadText(ini), text.value_or(row.text));
        EXPECT_EQ(readProfileText(ReadText(ini), row.section, row.key, "<default>"),
                  get(row.section, row.key));
    }
}
} // namespace

} // namespace cse
