/*
 * Lets one editor at a time change a small file that others use too. An edit settles the real
 * target of the path first, because the lock, the read and the write must all be on the same file.
 * It then holds a FileLock on that target until it returns, so the read, the caller's edit and the
 * write are one turn. As flock is advisory, this only orders programs that take the same lock.
 */
#include "files/SharedFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <thread>

#include "files/FileOps.h"
#include "files/FileWrite.h"

namespace cse {

namespace fs = std::filesystem;

namespace {
// Asks lstat, so a link that leads nowhere still counts as present, as does a name that fails with
// an error other than ENOENT.
bool absent(const std::string& file) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) != 0 && errno == ENOENT;
}
} // namespace

FileLock::FileLock(const std::string& file, std::chrono::milliseconds patience) {
    if (file.empty()) return;
    const std::string folder = fileops::folderOf(file);
    std::error_code ec;
    if (!fs::exists(folder, ec)) fs::create_directories(folder, ec);
    const auto end = std::chrono::steady_clock::now() + patience;
    for (;;) {
        bool onFolder = false;
        int candidate = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (candidate < 0 && errno == ENOENT) {
            candidate = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            onFolder = true;
        }
        if (candidate < 0) return;
        // Polled rather than blocking, so an editor that hangs while holding the lock cannot
        // hang this one.
        bool locked = false;
        while (!(locked = ::flock(candidate, LOCK_EX | LOCK_NB) == 0)) {
            // A busy lock or a signal is tried again. The first try comes before the look at the
            // clock, so even a patience of 0 gets one.
            if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= end)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!locked) {
            ::close(candidate);
            return;
        }
        // The editor that held it may have replaced the file, or made it.
        if (onFolder ? absent(file) : stillNamed(candidate, file)) {
            fd = candidate;
            return;
        }
        ::close(candidate);
        // `end` is set once, so opening the file again does not start the patience afresh.
        if (std::chrono::steady_clock::now() >= end) return;
    }
}

FileLock::~FileLock() {
    if (fd >= 0) ::close(fd);
}

SharedEdit editSharedFile(const std::string& path, std::size_t limit,
                          const std::function<std::optional<std::string>(const SmallFile&)>& edit) {
    SharedEdit result;
    if (path.empty()) return result;
    std::string target;
    if (auto refused = resolveWriteTarget(path, target)) {
        result.outcome = SharedEdit::Outcome::Failed;
        result.reason = *refused;
        return result;
    }
    const FileLock lock(target);
    if (!lock.held()) return result;
    // The edit is also called for a Missing, TooLarge or Failed read, so it must look at the
    // status before relying on the bytes.
    const auto text = edit(readSmallFile(target, limit));
    if (!text) {
        result.outcome = SharedEdit::Outcome::Unchanged;
        return result;
    }
    WriteRules rules;
    rules.newFileMode = 0600;
    if (auto failed = writeFile(target, *text, rules)) {
        result.outcome = SharedEdit::Outcome::Failed;
        result.reason = *failed;
        return result;
    }
    result.outcome = SharedEdit::Outcome::Written;
    return result;
}

} // namespace cse
