#include "files/FileWrite.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "files/FileOps.h"
#include "files/UserFolders.h"

namespace cse {

namespace fs = std::filesystem;
using fileops::reason;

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
    std::string path;
    bool exists = false;
    struct stat st {};
};

// A link in a world-writable sticky folder is followed only when its owner is the user or
// the folder's: anyone may plant a link there, pointing at one of the user's files.
bool mayFollow(const fs::path& link, const struct stat& linkStat) {
    struct stat folder {};
    if (::stat(fileops::folderOf(link.string()).c_str(), &folder) != 0) return true;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || linkStat.st_uid == ::geteuid() || linkStat.st_uid == folder.st_uid;
}

// Nothing is resolved but the links at the end of the path: the folders on the way are left
// to the system, so that ".." in a link's target means what it means to every other program.
std::optional<std::string> findTarget(const fs::path& path, bool followLinks, Target& target) {
    fs::path p = path;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) {
            if (errno != ENOENT) return reason(errno);
            // Nothing there yet: the file is created, in the folder the name says.
            if (!p.has_filename()) return reason(ENOENT);
            target = {p.string(), false, {}};
            return std::nullopt;
        }
        if (S_ISREG(st.st_mode) || (!followLinks && S_ISLNK(st.st_mode))) {
            target = {p.string(), S_ISREG(st.st_mode), st};
            return std::nullopt;
        }
        if (S_ISDIR(st.st_mode)) return reason(EISDIR);
        if (!S_ISLNK(st.st_mode)) return std::string("Not a regular file");
        if (links == kMostLinks) return reason(ELOOP);
        if (!mayFollow(p, st)) return std::string(kSharedFolderLinkRefusal);
        std::error_code ec;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) return reason(ec.value());
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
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

// Removes the temporary files of earlier writes of the target that were killed part-way.
// Only our own names are looked at, only regular files are removed, and none that a
// running write holds locked.
bool removeLeftTemps(const Target& target, fileops::Steps& steps) {
    const std::string targetName = fs::path(target.path).filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(fileops::folderOf(target.path), ec), end; !ec && it != end;
         it.increment(ec)) {
        const fs::path file = it->path();
        if (!isTemporaryNameFor(file.filename().string(), targetName)) continue;
        const int fd = lockUnheld(file);
        if (fd < 0) continue;
        const bool named = stillNamed(fd, file.string());
        if (named) ::unlink(file.c_str());
        ::close(fd);
        if (named && !steps.next()) return false;
    }
    return true;
}

// Creates a temporary file beside the target that did not exist before, readable by the
// user alone, so an unrelated file is never overwritten and nothing is shown early; locked
// for as long as it is open. -1 with `error` set when none could be made.
int createTemp(const Target& target, const WriteRules& rules, std::string& temp, int& error,
               fileops::Steps& steps) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    if (!rules.temporary.empty()) {
        temp = rules.temporary;
        // A leftover of ours from a write that failed half-way.
        ::unlink(temp.c_str());
        if (!steps.next()) return error = ECANCELED, -1;
        const int fd = ::open(temp.c_str(), flags, 0600);
        if (fd < 0) error = errno;
        return fd;
    }
    const std::string prefix = tempPrefix(fs::path(target.path).filename().string());
    const std::string folder = fileops::folderOf(target.path);
    for (int i = 0; i < kTempNameTries; ++i) {
        temp = (fs::path(folder) / (prefix + fileops::randomLetters())).string();
        const int fd = ::open(temp.c_str(), flags, 0600);
        if (fd < 0) {
            error = errno;
            if (error == EEXIST) continue;
            return -1;
        }
        // Another write that is clearing up may have found the new file before the lock:
        // it removes it, and another name is taken.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, temp)) return fd;
        ::close(fd);
    }
    error = EEXIST;
    return -1;
}

// The umask, read without changing it (another thread may be making a file meanwhile).
mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "Umask:" && status >> word) return static_cast<mode_t>(std::stoul(word, nullptr, 8));
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

bool inGroup(gid_t gid) {
    if (gid == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<std::size_t>(i)] == gid) return true;
    return false;
}

// Whether a rename would not keep what the file is, or could not be done at all.
bool needsInPlace(const Target& target) {
    const struct stat& st = target.st;
    if (st.st_nlink > 1) return true;
    const std::string folder = fileops::folderOf(target.path);
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return true;
    const uid_t me = ::geteuid();
    if (me == 0) return false; // root gives any owner and passes the sticky rule
    struct stat folderStat {};
    if (::stat(folder.c_str(), &folderStat) == 0 && (folderStat.st_mode & S_ISVTX) &&
        st.st_uid != me && folderStat.st_uid != me)
        return true;
    return st.st_uid != me || !inGroup(st.st_gid);
}

std::optional<std::string> writeByRename(const Target& target, const std::string& bytes,
                                         const WriteRules& rules, fileops::Steps& steps) {
    const std::string stop = reason(ECANCELED);
    if (rules.temporary.empty() && !removeLeftTemps(target, steps)) return stop;
    std::string temp;
    int error = 0;
    const int fd = createTemp(target, rules, temp, error, steps);
    if (fd < 0) return reason(error);
    auto fail = [&](int code) -> std::optional<std::string> {
        if (code == ECANCELED && steps.wasStopped()) return stop; // killed: nothing tidied
        ::unlink(temp.c_str());
        ::close(fd);
        return reason(code);
    };
    if (!steps.next()) return fail(ECANCELED);
    if (target.exists && (target.st.st_uid != ::geteuid() || target.st.st_gid != ::getegid())) {
        if (::fchown(fd, target.st.st_uid, target.st.st_gid) != 0) return fail(errno);
        if (!steps.next()) return fail(ECANCELED);
    }
    // The set-id bits are not given to new content.
    const mode_t mode = target.exists ? (target.st.st_mode & 01777)
                                      : (rules.newFileMode & 0777 & ~currentUmask());
    if (::fchmod(fd, mode) != 0) return fail(errno);
    if (!steps.next()) return fail(ECANCELED);
    if (int e = fileops::writeAll(fd, bytes.data(), bytes.size(), -1, steps)) return fail(e);
    if (::fsync(fd) != 0) return fail(errno);
    if (!steps.next()) return fail(ECANCELED);
    if (::rename(temp.c_str(), target.path.c_str()) != 0) return fail(errno);
    ::close(fd);
    if (!steps.next()) return stop;
    fileops::syncFolder(fileops::folderOf(target.path));
    return std::nullopt;
}
} // namespace

bool stillNamed(int fd, const std::string& path) {
    struct stat named {}, open {};
    return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

bool isTemporaryNameFor(const std::string& name, const std::string& targetName) {
    const std::string prefix = tempPrefix(targetName);
    if (name.size() != prefix.size() + kTempLetters || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (!isTempLetter(name[i])) return false;
    return true;
}

std::optional<std::string> targetOfTemporaryName(const std::string& name) {
    const std::size_t markSize = std::strlen(kTempMark);
    if (name.size() < 1 + markSize + kTempLetters || name[0] != '.') return std::nullopt;
    const std::size_t mark = name.size() - kTempLetters - markSize;
    if (name.compare(mark, markSize, kTempMark) != 0) return std::nullopt;
    std::string target = name.substr(1, mark - 1);
    if (!isTemporaryNameFor(name, target)) return std::nullopt;
    return target;
}

std::optional<std::string> resolveWriteTarget(const std::string& path, std::string& resolved) {
    Target target;
    if (auto refused = findTarget(path, true, target)) return refused;
    resolved = target.path;
    return std::nullopt;
}

std::string inPlaceCopyFolder() {
    const std::string state = stateFolder();
    return state.empty() ? std::string() : (fs::path(state) / "cross-section-editor").string();
}

std::optional<std::string> writeFile(const std::string& path, const std::string& bytes,
                                     const WriteRules& rules) {
    fileops::Steps steps(rules.stopHere);
    Target target;
    if (auto refused = findTarget(path, rules.followLinks, target)) return refused;
    if (!target.exists) return writeByRename(target, bytes, rules, steps);
    // The rename needs only the folder's permission; the file's own says whether the user
    // may change it.
    if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) return reason(errno);
    if (!needsInPlace(target)) return writeByRename(target, bytes, rules, steps);
    std::string why;
    if (int error = fileops::writeInPlace(target.path, target.st, bytes, steps, why))
        return why.empty() ? reason(error) : why;
    return std::nullopt;
}

} // namespace cse
