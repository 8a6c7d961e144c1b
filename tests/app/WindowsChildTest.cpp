// The real program with several windows, in a process of its own: several files on the
// command line, the end with the last window, and a kill with several windows open.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "document/Document.h"
#include "document/TempDir.h"

extern char** environ;

namespace cse {

namespace {
pid_t spawnWindowsChild(const std::string& mode, const std::string& reportFile,
                        std::vector<std::string> args) {
    setenv("CSE_CHILD_MODE", mode.c_str(), 1);
    setenv("CSE_CHILD_REPORT", reportFile.c_str(), 1);
    args.insert(args.begin(), CSE_EDITOR_CHILD);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, CSE_EDITOR_CHILD, nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

// The child's exit status, or -1 when it has not ended within the limit (it is then killed).
int endOfChild(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

bool reportWritten(const std::string& path, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (std::filesystem::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Every name on the command line opens a window of its own, in order; closing one leaves
// the others running, and the program ends, normally, with the last.
TEST(WindowsChild, EachFileOnTheCommandLineOpensAWindowAndTheLastCloseEndsTheProgram) {
    TempDir dir;
    TempDir::put(dir / "a.cs", "First\r\n0 0\r\n");
    TempDir::put(dir / "b.cs", "Second\r\n0 0\r\n");
    const pid_t editor =
        spawnWindowsChild("windows", dir / "windows.txt", {dir / "a.cs", "--", dir / "b.cs"});
    ASSERT_GT(editor, 0);
    EXPECT_EQ(endOfChild(editor, std::chrono::seconds(60)), 0) << "it did not end with its last window";
    const std::string title = kAppTitle;
    EXPECT_EQ(TempDir::get(dir / "windows.txt"),
              title + " - First\n" + title + " - Second\n" + "1\n");
}

// An editor killed with two modified windows leaves two drawings; the next start offers
// both and opens each in a window of its own; the start after that offers nothing.
TEST(WindowsChild, EveryDrawingOfAKilledEditorIsOfferedInAWindowOfItsOwn) {
    TempDir dir;
    TempDir::put(dir / "a.cs", "First\r\n0 0\r\n");
    TempDir::put(dir / "b.cs", "Second\r\n0 0\r\n");
    const pid_t editor = spawnWindowsChild("edit-all", dir / "edited.txt", {dir / "a.cs", dir / "b.cs"});
    ASSERT_GT(editor, 0);
    const bool autosaved = reportWritten(dir / "edited.txt", std::chrono::seconds(60));
    kill(editor, SIGKILL);
    int status = 0;
    waitpid(editor, &status, 0);
    ASSERT_TRUE(autosaved) << "the windows never wrote their recovery sets";
    const std::string edited = TempDir::get(dir / "edited.txt");
    const auto cut = edited.find("----\n");
    ASSERT_NE(cut, std::string::npos) << edited;
    const std::string first = edited.substr(0, cut), second = edited.substr(cut + 5, edited.size() - cut - 10);
    ASSERT_NE(first.find("Killed window 1\r\n1 0\r\n"), std::string::npos) << edited;
    ASSERT_NE(second.find("Killed window 2\r\n1 0\r\n"), std::string::npos) << edited;

    const pid_t next = spawnWindowsChild("recover-all", dir / "recovered.txt", {});
    ASSERT_EQ(endOfChild(next, std::chrono::seconds(60)), 0);
    const std::string recovered = TempDir::get(dir / "recovered.txt");
    // Both written within a second or so: either may be the newest.
    const std::string one = dir / "a.cs" + "\nmodified\n" + first + "----\n";
    const std::string two = dir / "b.cs" + "\nmodified\n" + second + "----\n";
    EXPECT_TRUE(recovered == "2\n" + one + two || recovered == "2\n" + two + one) << recovered;

    std::filesystem::remove(dir / "recovered.txt");
    const pid_t third = spawnWindowsChild("recover-all", dir / "recovered.txt", {});
    ASSERT_EQ(endOfChild(third, std::chrono::seconds(60)), 0);
    EXPECT_EQ(TempDir::get(dir / "recovered.txt"), "0\n\nsaved\n\r\n0 0\r\n----\n")
        << "no question, one empty window";
}
} // namespace

} // namespace cse
