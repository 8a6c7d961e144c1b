#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace cse {

// Runs `work` in `count` processes that start it at one moment, as editors started together
// would, and waits for them all. `prepare` runs in each process before the start (building
// what a real editor builds first). True when every process exited with 0; `work` answers
// the exit status for its process number.
inline bool runAtOnce(int count, const std::function<int(int)>& work,
                      const std::function<void(int)>& prepare = {}) {
    int go[2];
    if (::pipe(go) != 0) return false;
    std::vector<pid_t> processes;
    for (int n = 0; n < count; ++n) {
        const pid_t pid = ::fork();
        if (pid < 0) break;
        if (pid == 0) {
            ::close(go[1]);
            if (prepare) prepare(n);
            char start;
            // Blocks until the pipe is closed below: all start at the same moment.
            if (::read(go[0], &start, 1) < 0) ::_exit(3);
            ::_exit(work(n));
        }
        processes.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    bool allWell = int(processes.size()) == count;
    for (pid_t pid : processes) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        allWell = allWell && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return allWell;
}

} // namespace cse
