// The programs the latency watcher starts (the X server and the programs under test): each
// is run with its output sent to a log, and stopped again when the watcher ends, also when
// it fails or is interrupted.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Ends the watcher with a message on standard error and exit status 1, stopping every child.
[[noreturn]] void fail(const std::string& message);

// Sends the output of every child started after it to `path` (standard output and error).
void logChildrenTo(const std::string& path);

// Starts `argv` with `extraEnvironment` ("NAME=value" entries) set and the file descriptor
// `keep` (if not -1) left open in it. Fails with a clear message when the program cannot
// be run (not installed, not executable).
pid_t startChild(const std::vector<std::string>& argv,
                 const std::vector<std::string>& extraEnvironment = {}, int keep = -1);

// Whether the child has ended; an ended child is no longer stopped at exit.
bool childEnded(pid_t pid);

// Stops the child: SIGTERM, and SIGKILL after two seconds.
void stopChild(pid_t pid);

// Stops every child still running; run at exit and on SIGINT, SIGTERM, SIGHUP and SIGPIPE
// (output cut short, as by a pager that is quit).
void stopAllChildren();
