#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "document/TempDir.h"

extern char** environ;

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

// Points XDG_STATE_HOME at a private folder for one test, and puts the old value back.
class PrivateState {
  public:
    explicit PrivateState(const std::string& folder) {
        if (const char* old = getenv("XDG_STATE_HOME")) previous = old;
        setenv("XDG_STATE_HOME", folder.c_str(), 1);
    }
    ~PrivateState() {
        if (previous)
            setenv("XDG_STATE_HOME", previous->c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
    }

  private:
    std::optional<std::string> previous;
};

// An editor killed before its first autosave leaves only its lock file; the next start
// removes it, and a normal end leaves the folder empty.
TEST(KillRecovery, AnEditorKilledBeforeItsFirstAutosaveLeavesNothingAfterTheNextStart) {
    TempDir dir;
    PrivateState state(dir / "state");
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
    PrivateState state(dir / "state");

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
