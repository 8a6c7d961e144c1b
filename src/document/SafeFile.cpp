#include "document/SafeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// As many links as the system itself follows in one path before it gives up.
constexpr int kMostLinks = 40;
// Enough tries to step past names that are taken.
constexpr int kTempNameTries = 100;
constexpr const char* kTempMark = ".cse-tmp-";
constexpr std::size_t kTempLetters = 6;
// The longest file name most file systems take; a temporary name shortens the target's
// name rather than fail on a long one.
constexpr std::size_t kLongestName = 255;
constexpr const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string reason(int code) {
    return std::generic_category().message(code != 0 ? code : EIO);
}

// The part of every temporary name for a target: ".NAME.cse-tmp-".
std::string tempPrefix(const std::string& targetName) {
    const std::size_t room = kLongestName - 1 - std::strlen(kTempMark) - kTempLetters;
    std::string prefix(1, '.');
    prefix.append(targetName, 0, room);
    prefix.append(kTempMark);
    return prefix;
}

bool isTempLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The file a write replaces, or creates when nothing is there yet.
struct Target {
    fs::path path;
    bool exists = false;
    mode_t mode = 0;
};

// The file a write of `path` replaces or creates: `path` itself, or the end of the chain of
// links that starts there; the system's reason when that is not a regular file. Nothing is
// resolved but the links at the end of the path: the folders on the way are left to the
// system, so that ".." in a link's target means what it means to every other program.
std::optional<std::string> findTarget(const fs::path& path, Target& target) {
    fs::path p = path;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) {
            if (errno != ENOENT) return reason(errno);
            // Nothing there yet: the file is created, in the folder the name says.
            if (!p.has_filename()) return reason(ENOENT);
            target = {p, false, 0};
            return std::nullopt;
        }
        if (S_ISDIR(st.st_mode)) return reason(EISDIR);
        if (S_ISREG(st.st_mode)) {
            target = {p, true, st.st_mode};
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) return std::string("Not a regular file");
        if (links == kMostLinks) return reason(ELOOP);
        std::error_code ec;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) return reason(ec.value());
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// A file that no running write holds, opened and locked; -1 otherwise. The lock is what
// tells a live write's temporary file from one whose write was killed.
int lockUnheld(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether `file` still names the file open as `fd`.
bool stillNamed(const fs::path& file, int fd) {
    struct stat named {}, open {};
    return ::lstat(file.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Removes the temporary files of earlier writes of the target that were killed part-way.
// Only our own names are looked at, only regular files are removed, and none that a
// running write holds locked.
void removeLeftTemps(const Target& target) {
    const std::string targetName = target.path.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(folderOf(target.path), ec), end; !ec && it != end;
         it.increment(ec)) {
        const fs::path file = it->path();
        if (!isTemporaryNameFor(file.filename().string(), targetName)) continue;
        const int fd = lockUnheld(file);
        if (fd < 0) continue;
        if (stillNamed(file, fd)) ::unlink(file.c_str());
        ::close(fd);
    }
}

std::string randomLetters() {
    thread_local std::mt19937_64 engine(
        std::random_device{}() ^
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        static_cast<uint64_t>(::getpid()));
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string letters(kTempLetters, ' ');
    for (char& c : letters)
        c = kLetters[pick(engine)];
    return letters;
}

// Creates a temporary file beside the target that did not exist before, so an unrelated
// file is never overwritten, and locks it for as long as it is open. -1 with `error` set
// when none could be made.
int createTemp(const Target& target, fs::path& temp, int& error) {
    const std::string prefix = tempPrefix(target.path.filename().string());
    for (int i = 0; i < kTempNameTries; ++i) {
        temp = folderOf(target.path) / (prefix + randomLetters());
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            error = errno;
            if (error == EEXIST) continue;
            return -1;
        }
        // Another write that is clearing up may have found the new file before the lock:
        // it removes it, and another name is taken.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(temp, fd)) return fd;
        ::close(fd);
    }
    error = EEXIST;
    return -1;
}

bool writeAll(int fd, const std::string& bytes, int& error) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = errno;
        return false;
    }
    return true;
}

// After the rename, the folder's new entry is flushed too, so that the new file, not the
// old, is what the disk holds after a power cut.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

bool isTemporaryNameFor(const std::string& name, const std::string& targetName) {
    const std::string prefix = tempPrefix(targetName);
    if (name.size() != prefix.size() + kTempLetters || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (!isTempLetter(name[i])) return false;
    return true;
}

std::optional<std::string> writeFileSafely(const std::string& path, const std::string& bytes) {
    Target target;
    if (auto refused = findTarget(path, target)) return refused;
    // The rename needs only the folder's permission; the file's own says whether the user
    // may change it.
    if (target.exists && ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
        return reason(errno);

    removeLeftTemps(target);
    fs::path temp;
    int error = 0;
    const int fd = createTemp(target, temp, error);
    if (fd < 0) return reason(error);

    bool written = writeAll(fd, bytes, error);
    if (written && target.exists && ::fchmod(fd, target.mode & 07777) != 0) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temp.c_str(), target.path.c_str()) == 0) {
        ::close(fd);
        syncFolder(folderOf(target.path));
        return std::nullopt;
    }
    if (written) error = errno;
    ::unlink(temp.c_str());
    ::close(fd);
    return reason(error);
}
