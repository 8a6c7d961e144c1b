#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

#include "recovery/RecoveryFixture.h"
#include "recovery/RecoveryStore.h"
#include "settings/TempFolder.h"

namespace cse {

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
    // Every name in the recovery folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Writes a set as an editor of the older format left it: drawing and side file.
    std::string PutOlderSet(const std::string& id, const char* drawing, std::optional<RecoveryInfo> info) {
        fs::create_directories(folder);
        TempDir::put(folder + "/" + id + ".lock", "");
        if (drawing) TempDir::put(folder + "/" + id + ".cs", drawing);
        if (info) TempDir::put(folder + "/" + id + ".info", formatRecoveryInfo(*info));
        return id;
    }
};

TEST_F(RecoveryStoreTest, FolderFollowsXdgStateHomeAndIgnoresARelativeOne) {
    EXPECT_EQ(folder, home / "state/cross-section-editor");
    setenv("XDG_STATE_HOME", "relative/state", 1);
    fs::create_directory(home / "h");
    EnvGuard user("HOME", (home / "h").c_str());
    EXPECT_EQ(recoveryFolder(), home / "h/.local/state/cross-section-editor");
}

TEST_F(RecoveryStoreTest, WritesOwnerOnlyFilesAndRemovesThemAtEachEnd) {
    RecoveryStore store(folder);
    ASSERT_FALSE(store.open());
    EXPECT_EQ(Mode(folder), 0700u);
    ASSERT_FALSE(store.write("drawing\r\n", Info(100)));
    const std::string set = folder + "/" + store.id() + ".recovery";
    auto written = parseRecoverySet(TempDir::get(set));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->text, "drawing\r\n");
    EXPECT_EQ(written->info.originalPath, "/data/level.cs");
    EXPECT_EQ(Mode(set), 0600u);
    EXPECT_EQ(Mode(folder + "/" + store.id() + ".lock"), 0600u);
    EXPECT_EQ(Names(), (std::vector<std::string>{store.id() + ".lock", store.id() + ".recovery"}))
        << "one set is one file, and no temporary file stays";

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
    EXPECT_FALSE(fs::exists(folder + "/" + left->id + ".recovery"));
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

TEST_F(RecoveryStoreTest, NamesThatAreNotOursArePassedOverAndKept) {
    fs::create_directories(folder);
    TempDir::put(folder + "/bad name.lock", "");
    TempDir::put(folder + "/bad name.recovery", formatRecoverySet(Info(5), "x"));
    TempDir::put(folder + "/other.lock.bak", "");
    RecoveryStore store(folder);
    ASSERT_FALSE(store.open());
    store.removeLeftovers();
    EXPECT_FALSE(store.claimNewestLeft());
    EXPECT_TRUE(store.setAside().empty());
    for (const char* kept : {"bad name.lock", "bad name.recovery", "other.lock.bak"})
        EXPECT_TRUE(fs::exists(folder + "/" + kept)) << kept << ": nothing is deleted unasked";
}

// A dead editor's set cut short (a full disk, a system crash before the disk had it all) is
// set aside under a name no start reads or removes, its bytes kept for whoever wants them,
// and said once: the next start finds nothing to tell and nothing left of that editor. A
// good set beside it is still offered.
TEST_F(RecoveryStoreTest, ACutSetIsSetAsideOnceAndKept) {
    fs::create_directories(folder);
    const std::string cut = formatRecoverySet(Info(9), "drawing").substr(0, 60);
    TempDir::put(folder + "/editor-cut.lock", "");
    TempDir::put(folder + "/editor-cut.recovery", cut);
    {
        RecoveryStore good(folder);
        ASSERT_FALSE(good.open());
        ASSERT_FALSE(good.write("good drawing", Info(5)));
    }
    {
        RecoveryStore store(folder);
        ASSERT_FALSE(store.open());
        store.removeLeftovers();
        const auto left = store.claimNewestLeft();
        ASSERT_TRUE(left);
        EXPECT_EQ(store.readLeft(*left), "good drawing");
        EXPECT_EQ(store.setAside(),
                  std::vector<std::string>{folder + "/editor-cut.recovery.damaged"});
        EXPECT_EQ(TempDir::get(folder + "/editor-cut.recovery.damaged"), cut);
        EXPECT_FALSE(fs::exists(folder + "/editor-cut.recovery"));
        EXPECT_FALSE(fs::exists(folder + "/editor-cut.lock"));
        store.removeLeft(*left);
        store.close();
    }
    RecoveryStore next(folder);
    ASSERT_FALSE(next.open());
    next.removeLeftovers();
    EXPECT_FALSE(next.claimNewestLeft());
    EXPECT_TRUE(next.setAside().empty()) << "told once";
    std::vector<std::string> left{"editor-cut.recovery.damaged", next.id() + ".lock"};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(Names(), left);
}

// An editor still running holds its lock: its set, whatever it holds, is left alone.
TEST_F(RecoveryStoreTest, TheSetOfAnEditorStillRunningIsNeverSetAside) {
    RecoveryStore running(folder);
    ASSERT_FALSE(running.open());
    ASSERT_FALSE(running.write("x", Info(5)));
    const std::string set = folder + "/" + running.id() + ".recovery";
    TempDir::put(set, "cut");
    RecoveryStore store(folder);
    ASSERT_FALSE(store.open());
    EXPECT_FALSE(store.claimNewestLeft());
    EXPECT_TRUE(store.setAside().empty());
    EXPECT_EQ(TempDir::get(set), "cut");
}

TEST_F(RecoveryStoreTest, ALinkInPlaceOfASetIsNotFollowed) {
    TempDir outside;
    TempDir::put(outside / "secret", formatRecoverySet(Info(1), "not a drawing of ours"));
    TempDir::put(outside / "secret.cs", "not a drawing of ours");
    std::string linked;
    {
        RecoveryStore dead(folder);
        ASSERT_FALSE(dead.open());
        ASSERT_FALSE(dead.write("x", Info(1)));
        linked = dead.id();
        fs::remove(folder + "/" + linked + ".recovery");
        fs::create_symlink(outside / "secret", folder + "/" + linked + ".recovery");
    }
    PutOlderSet("editor-older", nullptr, Info(2));
    fs::create_symlink(outside / "secret.cs", folder + "/editor-older.cs");
    RecoveryStore store(folder);
    ASSERT_FALSE(store.open());
    EXPECT_FALSE(store.claimNewestLeft());
}
// Sets written by editors of the older format, a drawing and a side file, are still
// offered; so is a drawing whose side file never got written (the older format's weak spot),
// untitled and dated by its file.
TEST_F(RecoveryStoreTest, OlderSetsAreOfferedAndRemovedWhole) {
    PutOlderSet("editor-pair", "pair drawing", Info(300, "/old/pair.cs"));
    PutOlderSet("editor-alone", "lone drawing", std::nullopt);
    fs::last_write_time(folder + "/editor-alone.cs", fs::file_time_type::clock::now() - std::chrono::hours(1));
    TempDir::put(folder + "/editor-pair.cs.tmp", "half");

    RecoveryStore store(folder);
    ASSERT_FALSE(store.open());
    // The lone drawing, an hour old, is newer than the pair of 1970.
    auto alone = store.claimNewestLeft();
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->info.originalPath, "");
    EXPECT_GT(alone->info.writtenAt, std::time(nullptr) - 3700);
    EXPECT_LT(alone->info.writtenAt, std::time(nullptr) - 3500);
    EXPECT_EQ(store.readLeft(*alone), "lone drawing");
    store.removeLeft(*alone);

    auto pair = store.claimNewestLeft();
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->info.originalPath, "/old/pair.cs");
    EXPECT_EQ(pair->info.original, (FileStamp{12, 345, 678}));
    EXPECT_EQ(store.readLeft(*pair), "pair drawing");
    store.removeLeft(*pair);
    for (const char* suffix : {".cs", ".info", ".cs.tmp", ".lock"})
        EXPECT_FALSE(fs::exists(folder + "/editor-pair" + suffix)) << suffix;
    EXPECT_EQ(Names(), std::vector<std::string>{store.id() + ".lock"});
}

// What dead editors leave that no start can offer goes at the next start: the lock of an
// editor killed before its first autosave, temporary files, a side file without its drawing.
// Files of running editors, claimed sets and sets that can be offered stay.
TEST_F(RecoveryStoreTest, AStartRemovesWhatDeadEditorsLeftAndNothingElse) {
    RecoveryStore running(folder);
    ASSERT_FALSE(running.open());
    ASSERT_FALSE(running.write("running drawing", Info(10)));
    TempDir::put(folder + "/" + running.id() + ".recovery.tmp", "being written");

    std::string killedEarly, killedLater;
    {
        RecoveryStore early(folder);
        ASSERT_FALSE(early.open());
        killedEarly = early.id();
        RecoveryStore later(folder);
        ASSERT_FALSE(later.open());
        ASSERT_FALSE(later.write("kept drawing", Info(20)));
        killedLater = later.id();
    } // both killed: their locks go with them, their files stay
    TempDir::put(folder + "/" + killedLater + ".recovery.tmp", "half a set");
    PutOlderSet("editor-sideonly", nullptr, Info(30));
    TempDir::put(folder + "/editor-sideonly.info.tmp", "half");
    TempDir::put(folder + "/editor-gone.recovery.tmp", "its lock already removed");

    RecoveryStore start(folder);
    ASSERT_FALSE(start.open());
    start.removeLeftovers();
    std::vector<std::string> expected{killedLater + ".lock", killedLater + ".recovery",
                                      running.id() + ".lock", running.id() + ".recovery",
                                      running.id() + ".recovery.tmp", start.id() + ".lock"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);

    // Recovered (or discarded): the set, its lock and its temporary files all go.
    auto left = start.claimNewestLeft();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->id, killedLater);
    TempDir::put(folder + "/" + killedLater + ".recovery.tmp", "half a set");
    RecoveryStore other(folder);
    ASSERT_FALSE(other.open());
    other.removeLeftovers();
    EXPECT_TRUE(fs::exists(folder + "/" + killedLater + ".recovery.tmp")) << "claimed: not touched";
    start.removeLeft(*left);
    other.close();
    expected = {running.id() + ".lock", running.id() + ".recovery", running.id() + ".recovery.tmp",
                start.id() + ".lock"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);
}

// Another start tidying the folder in the moment between an editor making its lock file and
// locking it takes the new file for a dead editor's and removes it; the editor must then
// not run on a lock that no longer has a name (its sets would look abandoned to others).
TEST_F(RecoveryStoreTest, ALockFileRemovedBeforeItIsLockedIsNotUsed) {
    RecoveryStore tidier(folder);
    ASSERT_FALSE(tidier.open());
    RecoveryStore editor(folder);
    int operations = 0;
    editor.setStopPoint([&] {
        if (++operations == 2) tidier.removeLeftovers(); // just after the lock file is made
        return false;
    });
    ASSERT_FALSE(editor.open());
    ASSERT_TRUE(fs::exists(folder + "/" + editor.id() + ".lock"));
    ASSERT_FALSE(editor.write("running drawing", Info(1)));
    RecoveryStore third(folder);
    ASSERT_FALSE(third.open());
    third.removeLeftovers();
    EXPECT_FALSE(third.claimNewestLeft()) << "a running editor's set is never offered";
    EXPECT_TRUE(fs::exists(folder + "/" + editor.id() + ".recovery"));
}

// A write is stopped after each of its file operations in turn, as a kill at that moment
// would stop it; the next start must then offer the set as it was before the write or as
// it is after, each drawing with its own side information, and never anything else.
TEST_F(RecoveryStoreTest, AKillAtAnyMomentOfAWriteLeavesThePreviousSetOrTheNewOne) {
    const RecoveryInfo before = Info(100, "/levels/before.cs");
    const RecoveryInfo after = Info(200, "/levels/after.cs");
    int stops = 0;
    for (int stopAt = 1;; ++stopAt) {
        fs::remove_all(folder);
        bool stopped = false;
        {
            RecoveryStore editor(folder);
            ASSERT_FALSE(editor.open());
            ASSERT_FALSE(editor.write("drawing before", before));
            int operations = 0;
            editor.setStopPoint([&] { return ++operations == stopAt; });
            stopped = editor.write("drawing after", after).has_value();
        } // killed: its lock goes with it
        RecoveryStore next(folder);
        ASSERT_FALSE(next.open());
        next.removeLeftovers();
        auto left = next.claimNewestLeft();
        ASSERT_TRUE(left) << "stopped after operation " << stopAt << ": nothing offered";
        const auto text = next.readLeft(*left);
        ASSERT_TRUE(text);
        if (*text == "drawing before") {
            EXPECT_EQ(left->info.originalPath, before.originalPath) << "operation " << stopAt;
            EXPECT_EQ(left->info.writtenAt, before.writtenAt);
        } else {
            EXPECT_EQ(*text, "drawing after") << "operation " << stopAt;
            EXPECT_EQ(left->info.originalPath, after.originalPath) << "operation " << stopAt;
            EXPECT_EQ(left->info.writtenAt, after.writtenAt);
        }
        // And nothing it left stays once the set is dealt with.
        next.removeLeft(*left);
        EXPECT_EQ(Names(), std::vector<std::string>{next.id() + ".lock"}) << "operation " << stopAt;
        if (!stopped) {
            EXPECT_EQ(*text, "drawing after");
            break;
        }
        ++stops;
    }
    EXPECT_GE(stops, 6) << "remove, create, write, flush, close, rename, folder flush";
}

// The same for a whole editor's life, from a start that recovers a lost set to its normal
// end: stopped after any file operation, the next start offers what was kept at that
// moment (the lost drawing until this editor's own copy of it is written, then the newest
// edit written, nothing once saved), and once that is dealt with the folder holds nothing
// but the next editor's own lock.
TEST_F(RecoveryStoreTest, AKillAtAnyMomentOfALifeLosesNoSetAndLeavesNoLitter) {
    const RecoveryInfo lost = Info(50, "/levels/lost.cs");
    struct Phase {
        const char* what;
        std::vector<std::string> mayOffer;
        size_t least, most;
    };
    const Phase phases[] = {
        {"start", {"lost drawing"}, 1, 1},
        {"keeping the recovered drawing", {"lost drawing"}, 1, 2},
        {"removing the lost set", {"lost drawing"}, 1, 2},
        {"autosave", {"lost drawing", "edited"}, 1, 1},
        {"save", {"edited"}, 0, 1},
        {"autosave after save", {"edited again"}, 0, 1},
        {"normal end", {"edited again"}, 0, 1},
    };
    for (int stopAt = 1;; ++stopAt) {
        fs::remove_all(folder);
        {
            RecoveryStore dead(folder);
            ASSERT_FALSE(dead.open());
            ASSERT_FALSE(dead.write("lost drawing", lost));
        }
        int operations = 0;
        size_t phase = 0, stoppedIn = 0;
        {
            RecoveryStore editor(folder);
            editor.setStopPoint([&] {
                stoppedIn = phase;
                return ++operations == stopAt;
            });
            editor.open();
            editor.removeLeftovers();
            auto left = editor.claimNewestLeft();
            phase = 1;
            if (left && !editor.write("lost drawing", lost)) {
                phase = 2;
                editor.removeLeft(*left);
            }
            phase = 3;
            editor.write("edited", Info(60));
            phase = 4;
            editor.discard();
            phase = 5;
            editor.write("edited again", Info(70));
            phase = 6;
            editor.close();
        }
        const bool stopped = operations >= stopAt;
        RecoveryStore next(folder);
        ASSERT_FALSE(next.open());
        next.removeLeftovers();
        std::vector<std::string> offered;
        while (auto left = next.claimNewestLeft()) {
            offered.push_back(next.readLeft(*left).value_or("(unreadable)"));
            next.removeLeft(*left);
        }
        EXPECT_EQ(Names(), std::vector<std::string>{next.id() + ".lock"}) << "operation " << stopAt;
        if (!stopped) {
            EXPECT_TRUE(offered.empty()) << "ended normally: nothing to offer";
            break;
        }
        const Phase& p = phases[stoppedIn];
        EXPECT_GE(offered.size(), p.least) << "stopped in " << p.what << ", operation " << stopAt;
        EXPECT_LE(offered.size(), p.most) << "stopped in " << p.what << ", operation " << stopAt;
        for (const auto& text : offered)
            EXPECT_NE(std::find(p.mayOffer.begin(), p.mayOffer.end(), text), p.mayOffer.end())
                << "stopped in " << p.what << ", operation " << stopAt << ": " << text;
    }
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

struct SetRow {
    const char* what;
    std::string bytes;
    bool valid;
    std::string text;
};

class SetFile : public testing::TestWithParam<SetRow> {};

TEST_P(SetFile, ReadsOnlyAWholeSet) {
    const SetRow& r = GetParam();
    auto set = parseRecoverySet(r.bytes);
    ASSERT_EQ(bool(set), r.valid);
    if (set) {
        EXPECT_EQ(set->text, r.text);
    }
}

const std::string kSetHeader = "cross-section-editor recovery 2\ntime 5\npath /c.cs\n";
INSTANTIATE_TEST_SUITE_P(
    Rows, SetFile,
    testing::Values(
        SetRow{"whole", kSetHeader + "drawing 8\nA\r\n1 0\r\n", true, "A\r\n1 0\r\n"},
        SetRow{"empty drawing", kSetHeader + "drawing 0\n", true, ""},
        SetRow{"drawing holding set lines", kSetHeader + "drawing 13\ndrawing 3\nabc",
               true, "drawing 3\nabc"},
        SetRow{"cut short", kSetHeader + "drawing 7\nA\r\n1 0", false, ""},
        SetRow{"longer than said", kSetHeader + "drawing 2\nabc", false, ""},
        SetRow{"no drawing line", kSetHeader, false, ""},
        SetRow{"bad size", kSetHeader + "drawing x\n", false, ""},
        SetRow{"no time", "cross-section-editor recovery 2\ndrawing 0\n", false, ""},
        SetRow{"side file header", "cross-section-editor recovery 1\ntime 5\ndrawing 0\n", false, ""}),
    [](const auto& row) {
        std::string n = row.param.what;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// A drawing kept for a lost editor is offered by the next start like that editor's set,
// says that it is a file's previous content, and a second keep under the same id replaces
// the first; a store running under that id keeps it from another start.
TEST_F(RecoveryStoreTest, AKeptDrawingIsOfferedLikeALostEditorsSet) {
    RecoveryStore starting(folder);
    ASSERT_EQ(starting.open(), std::nullopt);
    RecoveryInfo info = Info(1700000000);
    info.previousContent = true;
    EXPECT_EQ(starting.keepLeft("in-place-abc", "First\r\n0 0\r\n", info), std::nullopt);
    EXPECT_EQ(starting.keepLeft("in-place-abc", "Second\r\n0 0\r\n", info), std::nullopt);
    EXPECT_NE(starting.keepLeft("../elsewhere", "x", info), std::nullopt);
    EXPECT_NE(starting.keepLeft(starting.id(), "x", info), std::nullopt);
    EXPECT_EQ(DataFiles(), 1);

    RecoveryStore next(folder);
    ASSERT_EQ(next.open(), std::nullopt);
    next.removeLeftovers();
    const auto left = next.claimNewestLeft();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->id, "in-place-abc");
    EXPECT_TRUE(left->info.previousContent);
    EXPECT_EQ(left->info.originalPath, "/data/level.cs");
    EXPECT_EQ(left->info.original, info.original);
    EXPECT_EQ(next.readLeft(*left), "Second\r\n0 0\r\n");
    // Claimed, it cannot be replaced from elsewhere meanwhile.
    EXPECT_NE(starting.keepLeft("in-place-abc", "Third\r\n0 0\r\n", info), std::nullopt);
    EXPECT_EQ(next.readLeft(*left), "Second\r\n0 0\r\n");
    next.removeLeft(*left);
    EXPECT_EQ(DataFiles(), 0);
}

TEST(SetFileRoundTrip, KeepsEveryByteOfTheDrawingAndItsSideInformation) {
    const std::string drawing = std::string("Name\r\n2 1\r\n\0\xff\n", 13);
    RecoveryInfo info{"/x/level.cs", 1700000000, FileStamp{9, 8, 7}};
    auto back = parseRecoverySet(formatRecoverySet(info, drawing));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text, drawing);
    EXPECT_EQ(back->info.originalPath, info.originalPath);
    EXPECT_EQ(back->info.writtenAt, info.writtenAt);
    EXPECT_EQ(back->info.original, info.original);
}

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

} // namespace cse
