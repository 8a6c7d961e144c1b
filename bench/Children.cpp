/*
 * Starts child programs with fork and exec and keeps their pids in a fixed table where 0 marks a
 * free slot. startChild fills a slot, and childEnded and stopChild clear it once the child is
 * gone. The first startChild also installs the signal handlers and the exit hook, both of which
 * walk the table from its last slot down.
 */
#include "Children.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

namespace {

// Fixed storage, so that the signal handler reads it without allocating.
constexpr int kMaxChildren = 8;
volatile pid_t running[kMaxChildren] = {};
std::string logPath = "/dev/null";

void forget(pid_t pid) {
    for (auto& slot : running)
        if (slot == pid) slot = 0;
}

// Only what is safe in a signal handler: each child gets SIGTERM and two seconds to end,
// then SIGKILL, and is reaped.
extern "C" void onEndingSignal(int number) {
    for (int i = kMaxChildren - 1; i >= 0; --i) {
        const pid_t pid = running[i];
        if (pid <= 0) continue;
        kill(pid, SIGTERM);
        int waited = 0;
        while (waitpid(pid, nullptr, WNOHANG) == 0 && waited++ < 200) {
            const timespec tick{0, 10'000'000};
            nanosleep(&tick, nullptr);
        }
        // A child that ends in time stops the loop before the increment, so waited is at most 200.
        // Only the check that finds 200 ticks of 10 ms used up leaves it at 201.
        if (waited > 200) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    _exit(128 + number);
}

void handleEndingSignals() {
    static bool done = false;
    if (done) return;
    done = true;
    for (int number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        std::signal(number, onEndingSignal);
    std::atexit(stopAllChildren);
}

} // namespace

void fail(const std::string& message) {
    std::fprintf(stderr, "latency_watcher: %s\n", message.c_str());
    std::exit(1);
}

void logChildrenTo(const std::string& path) {
    logPath = path;
}

pid_t startChild(const std::vector<std::string>& argv,
                 const std::vector<std::string>& extraEnvironment, int keep) {
    handleEndingSignals();
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (log < 0) fail("cannot open the log " + logPath + ": " + std::strerror(errno));
    // Closed on a successful exec; otherwise the child writes its errno into it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) fail("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) fail("fork failed");
    if (pid == 0) {
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        // Clears close-on-exec, so that this descriptor survives the exec.
        if (keep >= 0) fcntl(keep, F_SETFD, 0);
        for (const std::string& entry : extraEnvironment)
            putenv(const_cast<char*>(entry.c_str()));
        execvp(args[0], args.data());
        const int error = errno;
        (void)!write(report[1], &error, sizeof error);
        // _exit skips the exit hook, which in this forked copy would stop the other children in
        // the inherited table.
        _exit(127);
    }
    close(log);
    // The parent's own write end must go first, or the read below would never see the end of the
    // pipe. That read waits until exec closes the child's end (0 bytes) or an errno arrives.
    close(report[1]);
    int error = 0;
    const ssize_t got = read(report[0], &error, sizeof error);
    close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error)) {
        waitpid(pid, nullptr, 0);
        fail("cannot run " + argv[0] + ": " + std::strerror(error));
    }
    for (auto& slot : running) {
        if (slot == 0) {
            slot = pid;
            return pid;
        }
    }
    // With all 8 slots taken, the exit hook would not know this child, so it is ended here.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    fail("too many programs running");
}

bool childEnded(pid_t pid) {
    int status = 0;
    const pid_t got = waitpid(pid, &status, WNOHANG);
    // ECHILD means there is no such child left to wait for, which counts as ended.
    if (got == pid || (got < 0 && errno == ECHILD)) {
        forget(pid);
        return true;
    }
    return false;
}

void stopChild(pid_t pid) {
    if (childEnded(pid)) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (childEnded(pid)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    forget(pid);
}

void stopAllChildren() {
    // The programs under test first, the X server (started first) last.
    for (int i = kMaxChildren - 1; i >= 0; --i)
        if (running[i] > 0) stopChild(running[i]);
}
