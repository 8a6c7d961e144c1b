#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "document/TempDir.h"
#include "app/Recovery.h"
#include "files/FileWrite.h"
#include "recovery/RecoveryStore.h"

extern char** environ;

namespace cse {

namespace {
// Starts the editor child with the given mode and arguments; its id.
pid_t startChild(const std::string& mode, const std::string& reportFile,
                 const std::vector<std::string>& args) {
    setenv("CSE_CHILD_MODE", mode.c_str(), 1);
    setenv("CSE_CHILD_REPORT", reportFile.c_str(), 1);
    std::vector<std::string> all{CSE_EDITOR_CHILD};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, CSE_EDITOR_CHILD, nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

bool waitForFile(const std::string& path, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (std::filesystem::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// An editor killed outright mid-edit (no chance to clean up) leaves its drawing, and the
// next start offers it and restores every byte, bound to the file it was editing.
TEST(KillRecovery, AKilledEditorsDrawingIsOfferedAndRestoredAtTheNextStart) {
    TempDir dir;
    const std::string file = dir / "level.cs";
    TempDir::put(file, "Saved level\r\n0 0\r\n");

    const pid_t editor = startChild("edit", dir / "edited.txt", {file});
    ASSERT_GT(editor, 0);
    const bool autosaved = waitForFile(dir / "edited.txt", std::chrono::seconds(60));
    kill(editor, SIGKILL);
    int status = 0;
    waitpid(editor, &status, 0);
    ASSERT_TRUE(autosaved) << "the editor never wrote its recovery file";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const std::string edited = TempDir::get(dir / "edited.txt");
    ASSERT_NE(edited.find("Killed mid-edit\r\n1 0\r\n"), std::string::npos) << edited;

    const pid_t next = startChild("recover", dir / "recovered.txt", {});
    ASSERT_GT(next, 0);
    waitpid(next, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string recovered = TempDir::get(dir / "recovered.txt");
    const std::string question = "Recover the unsaved drawing of " + file + ", changed at ";
    EXPECT_EQ(recovered.substr(0, question.size()), question);
    const auto lines = recovered.substr(recovered.find('\n') + 1);
    EXPECT_EQ(lines, file + "\nmodified\n" + edited);
    EXPECT_EQ(TempDir::get(file), "Saved level\r\n0 0\r\n") << "the user's file is untouched";
    EXPECT_EQ(dir.Count(), 3) << "nothing written beside the user's file";

    // Recovered and then closed normally: nothing is left for a third start.
    std::filesystem::remove(dir / "recovered.txt");
    const pid_t third = startChild("recover", dir / "recovered.txt", {});
    waitpid(third, &status, 0);
    const std::string again = TempDir::get(dir / "recovered.txt");
    EXPECT_EQ(again.substr(0, again.find('\n')), "") << "no question at the third start";
}
// Runs a child in `folder`, as if started there; its id.
pid_t startChildIn(const std::filesystem::path& folder, const std::string& mode,
                   const std::string& reportFile, const std::vector<std::string>& args) {
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const pid_t pid = startChild(mode, reportFile, args);
    std::filesystem::current_path(before);
    return pid;
}

// Lets an editing child autosave, then kills it outright; the drawing it reported.
std::string killOnceAutosaved(pid_t editor, const std::string& reportFile) {
    const bool autosaved = waitForFile(reportFile, std::chrono::seconds(60));
    kill(editor, SIGKILL);
    int status = 0;
    waitpid(editor, &status, 0);
    EXPECT_TRUE(autosaved) << "the editor never wrote its recovery file";
    return TempDir::get(reportFile);
}

// The recovering child's report, started from this process's folder: the question, the
// document's file, whether it is modified, and its text, one a line.
std::string recoverAndReport(const std::string& reportFile) {
    const pid_t next = startChild("recover", reportFile, {});
    int status = 0;
    waitpid(next, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return TempDir::get(reportFile);
}

// A file opened by a name relative to the folder the editor started in is kept by its full
// name, so a start from another folder recovers the drawing bound to that file.
TEST(KillRecovery, AFileOpenedByARelativeNameIsRecoveredUnderItsFullName) {
    TempDir dir;
    const std::string file = dir / "level.cs";
    TempDir::put(file, "Saved level\r\n0 0\r\n");
    std::filesystem::create_directory(dir / "sub");

    const pid_t editor = startChildIn(dir / "sub", "edit", dir / "edited.txt", {"../level.cs"});
    ASSERT_GT(editor, 0);
    const std::string edited = killOnceAutosaved(editor, dir / "edited.txt");
    ASSERT_NE(edited.find("Killed mid-edit\r\n1 0\r\n"), std::string::npos) << edited;

    const std::string recovered = recoverAndReport(dir / "recovered.txt");
    const std::string question = "Recover the unsaved drawing of " + file + ", changed at ";
    EXPECT_EQ(recovered.substr(0, question.size()), question) << recovered;
    EXPECT_EQ(recovered.substr(recovered.find('\n') + 1), file + "\nmodified\n" + edited);
}

// Names after "--" are files, even those the toolkit takes for its own options: "-platform
// bogus" would have it start a platform that does not exist, which is fatal.
TEST(KillRecovery, AFileNamedLikeAToolkitOptionOpensInTheWindow) {
    TempDir dir;
    TempDir::put(dir / "-platform", "Odd name\r\n0 0\r\n");
    TempDir::put(dir / "bogus", "Other\r\n0 0\r\n");
    const pid_t child =
        startChildIn(dir.path(), "recover", dir / "report.txt", {"--", "-platform", "bogus"});
    ASSERT_GT(child, 0);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string report = TempDir::get(dir / "report.txt");
    const std::string afterQuestion = report.substr(report.find('\n') + 1);
    EXPECT_EQ(afterQuestion.substr(0, afterQuestion.find('\n')), dir / "-platform") << report;
}

// Points a folder variable (XDG_STATE_HOME, XDG_CONFIG_HOME) at a private folder for one
// test, and puts the old value back.
class PrivateFolder {
  public:
    PrivateFolder(const char* variable, const std::string& folder) : variable(variable) {
        if (const char* old = getenv(variable)) previous = old;
        setenv(variable, folder.c_str(), 1);
    }
    ~PrivateFolder() {
        if (previous)
            setenv(variable, previous->c_str(), 1);
        else
            unsetenv(variable);
    }

  private:
    const char* variable;
    std::optional<std::string> previous;
};

// The one set in a recovery folder, read; nothing when there is none or more than one.
std::optional<RecoverySet> onlySet(const std::filesystem::path& folder) {
    std::optional<RecoverySet> found;
    int sets = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".recovery") continue;
        ++sets;
        found = parseRecoverySet(TempDir::get(entry.path().string()));
    }
    return sets == 1 ? found : std::nullopt;
}

// A logout (SIGHUP, or SIGTERM from the session), a shutdown (SIGTERM) and Ctrl+C (SIGINT)
// right after an edit, long before the autosave would keep it: the drawing is in the
// recovery set, the settings are written as a close writes them, and the editor exits with
// 128 + the signal's number.
TEST(KillRecovery, AnEndingSignalKeepsTheLastEditsAndTheSettings) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        TempDir dir;
        PrivateFolder state("XDG_STATE_HOME", dir / "state");
        PrivateFolder config("XDG_CONFIG_HOME", dir / "config");
        const std::string file = dir / "level.cs";
        TempDir::put(file, "Saved level\r\n0 0\r\n");

        const pid_t editor = startChild("signal", dir / "edited.txt", {file});
        ASSERT_GT(editor, 0);
        const bool edited = waitForFile(dir / "edited.txt", std::chrono::seconds(60));
        kill(editor, signal);
        int status = 0;
        waitpid(editor, &status, 0);
        ASSERT_TRUE(edited);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);

        const auto set = onlySet(dir / "state/cross-section-editor");
        ASSERT_TRUE(set) << "no recovery set, or more than one";
        EXPECT_EQ(set->text, TempDir::get(dir / "edited.txt"));
        EXPECT_NE(set->text.find("Killed mid-edit\r\n1 0\r\n"), std::string::npos);
        EXPECT_EQ(set->info.originalPath, file);
        EXPECT_EQ(TempDir::get(file), "Saved level\r\n0 0\r\n") << "the user's file is untouched";
        const std::string ini = TempDir::get(dir / "config/VARNEL.INI");
        EXPECT_NE(ini.find("[WINDOW]"), std::string::npos) << ini;
        EXPECT_NE(ini.find("Width="), std::string::npos) << ini;
    }
}

// A dead editor's recovery file cut short is set aside at the next start, which says so
// once; the start after it says nothing.
TEST(KillRecovery, ACutRecoveryFileIsSetAsideAndToldOnce) {
    TempDir dir;
    PrivateFolder state("XDG_STATE_HOME", dir / "state");
    const std::string folder = dir / "state/cross-section-editor";
    std::filesystem::create_directories(folder);
    ::chmod(folder.c_str(), 0700);
    TempDir::put(folder + "/editor-cut.lock", "");
    TempDir::put(folder + "/editor-cut.recovery",
                 formatRecoverySet({"", 5, std::nullopt}, "Cut\r\n0 0\r\n").substr(0, 50));

    for (const char* told : {"once", "no more"}) {
        SCOPED_TRACE(told);
        std::filesystem::remove(dir / "notices.txt");
        const pid_t editor = startChild("notices", dir / "notices.txt", {});
        ASSERT_GT(editor, 0);
        int status = 0;
        waitpid(editor, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        const std::string notices = TempDir::get(dir / "notices.txt");
        if (std::string(told) == "once")
            EXPECT_EQ(notices, setAsideMessage({folder + "/editor-cut.recovery.damaged"}) + "\n");
        else
            EXPECT_EQ(notices, "");
        EXPECT_TRUE(std::filesystem::exists(folder + "/editor-cut.recovery.damaged"));
    }
}

// What the files in a recovery folder are, by their endings.
std::multiset<std::string> endingsIn(const std::filesystem::path& folder) {
    std::multiset<std::string> endings;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        endings.insert(entry.path().extension().string());
    return endings;
}

// A save written in place (the file has a second name) stopped after each of its file
// operations: the next start puts the previous content back over an unfinished file and
// also offers it as a drawing left behind. Recover opens it, bound to the file; Discard
// leaves it in the file alone; either way nothing of it is lost, and nothing is offered
// once more.
TEST(KillRecovery, ASaveKilledInPlaceOffersThePreviousContentAtTheNextStart) {
    const std::string before = "Saved level\r\n0 0\r\n";
    for (const std::string answer : {"recover", "discard"}) {
        bool finished = false;
        int offered = 0;
        for (int stopAt = 1; !finished; ++stopAt) {
            SCOPED_TRACE(answer + ", stopped after " + std::to_string(stopAt));
            TempDir dir;
            PrivateFolder state("XDG_STATE_HOME", dir / "state");
            const std::string file = dir / "level.cs";
            TempDir::put(file, before);
            std::filesystem::create_hard_link(file, dir / "other-name.cs");
            int operations = 0;
            WriteRules rules;
            rules.stopHere = [&] { return ++operations == stopAt; };
            finished = !writeFile(file, "New level\r\n0 0\r\n", rules);
            const std::string atKill = TempDir::get(file);

            const pid_t next = startChild(answer, dir / "report.txt", {});
            ASSERT_GT(next, 0);
            int status = 0;
            waitpid(next, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            const std::string report = TempDir::get(dir / "report.txt");
            const std::string question = report.substr(0, report.find('\n'));
            const std::string content = TempDir::get(file);
            EXPECT_TRUE(content == before || content == "New level\r\n0 0\r\n") << content;
            // An untouched file beside a whole copy is put back as well (the same bytes).
            const bool mustOffer = atKill != before && atKill != "New level\r\n0 0\r\n";
            const bool mayOffer = atKill != "New level\r\n0 0\r\n";
            if (mustOffer || (mayOffer && !question.empty())) {
                offered += mustOffer;
                EXPECT_EQ(content, before) << "put back";
                const std::string asked =
                    "The editor stopped while saving " + file + ". Recover the drawing it held before, changed at ";
                EXPECT_EQ(question.substr(0, asked.size()), asked) << report;
                EXPECT_EQ(report.substr(report.find('\n') + 1),
                          answer == "recover" ? file + "\nmodified\n" + before
                                              : "\nsaved\n\r\n0 0\r\n")
                    << report;
            } else {
                EXPECT_EQ(question, "") << "a finished or untouched file is not offered";
            }
            // Nothing stays to be offered again: no set, no copy.
            const auto left = endingsIn(dir / "state/cross-section-editor");
            EXPECT_EQ(left.count(".recovery") + left.count(".copy"), 0u) << report;
        }
        EXPECT_GT(offered, 0) << "some stop left the file unfinished";
    }
}

// An editor killed before its first autosave leaves only its lock file; the next start
// removes it, and a normal end leaves the folder empty.
TEST(KillRecovery, AnEditorKilledBeforeItsFirstAutosaveLeavesNothingAfterTheNextStart) {
    TempDir dir;
    PrivateFolder state("XDG_STATE_HOME", dir / "state");
    const std::string folder = dir / "state/cross-section-editor";

    const pid_t editor = startChild("idle", dir / "shown.txt", {});
    ASSERT_GT(editor, 0);
    const bool shown = waitForFile(dir / "shown.txt", std::chrono::seconds(60));
    kill(editor, SIGKILL);
    int status = 0;
    waitpid(editor, &status, 0);
    ASSERT_TRUE(shown);
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator{}),
              1)
        << "the killed editor's lock file is left";

    const pid_t next = startChild("recover", dir / "recovered.txt", {});
    ASSERT_GT(next, 0);
    waitpid(next, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string report = TempDir::get(dir / "recovered.txt");
    EXPECT_EQ(report.substr(0, report.find('\n')), "") << "nothing was offered";
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "nothing left in the recovery folder";
}

// A recovery folder that cannot be used at start-up is told by the lasting indicator from
// the first moment the window shows.
TEST(KillRecovery, ARecoveryFolderThatCannotBeUsedIsToldByTheIndicatorAtStartUp) {
    TempDir dir;
    TempDir::put(dir / "state", "a file where the state folder should be");
    PrivateFolder state("XDG_STATE_HOME", dir / "state");

    const pid_t editor = startChild("indicator", dir / "indicator.txt", {});
    ASSERT_GT(editor, 0);
    int status = 0;
    waitpid(editor, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string report = TempDir::get(dir / "indicator.txt");
    EXPECT_EQ(report.substr(0, report.find('\n')), "shown") << report;
    EXPECT_NE(report.find("\nAutosave off\n"), std::string::npos) << report;
    EXPECT_NE(report.find("the recovery folder " + dir / "state/cross-section-editor" +
                          " could not be used ("),
              std::string::npos)
        << report;
}
} // namespace

} // namespace cse
