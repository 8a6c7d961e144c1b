#include "recovery/RecoveryStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr const char* kProgramFolder = "cross-section-editor";
constexpr const char* kInfoHeader = "cross-section-editor recovery 1";
// A drawing of 50 elements is a few kilobytes; anything far larger is not ours.
constexpr off_t kMaxTextSize = 1 << 20;

std::string reason(int code) {
    return std::strerror(code != 0 ? code : EIO);
}

// Ids are letters, digits and '-' only, so a name found in the folder can never lead out of it.
bool validId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-')) return false;
    return true;
}

std::string newId() {
    std::random_device rd;
    std::ostringstream s;
    s << "editor-" << ::getpid() << '-' << std::hex << rd() << rd();
    return s.str();
}

// Reads a plain file (no link followed) of bounded size.
std::optional<std::string> readSmallFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> result;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxTextSize) {
        std::string bytes(size_t(st.st_size), '\0');
        ssize_t got = 0, n = 0;
        while (got < st.st_size && (n = ::read(fd, bytes.data() + got, bytes.size() - got)) > 0)
            got += n;
        if (n >= 0) result = bytes.substr(0, size_t(got));
    }
    ::close(fd);
    return result;
}

// Writes through a temporary file created 0600 and renamed over the target.
std::optional<std::string> writeOwnerOnly(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".tmp";
    ::unlink(temp.c_str()); // a leftover of ours from a crash mid-write
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return reason(errno);
    size_t done = 0;
    int error = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        done += size_t(n);
    }
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (!error) return std::nullopt;
    ::unlink(temp.c_str());
    return reason(error);
}

// Locks a lock file of the folder without waiting; -1 when another editor holds it.
int tryLock(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
} // namespace

std::string recoveryFolder() {
    const char* xdg = std::getenv("XDG_STATE_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / kProgramFolder).string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : "/nonexistent") / ".local" / "state" / kProgramFolder)
        .string();
}

std::string formatRecoveryInfo(const RecoveryInfo& info) {
    std::ostringstream s;
    s << kInfoHeader << '\n' << "time " << info.writtenAt << '\n';
    // A path with a line break cannot be kept on one line; the drawing is then kept untitled.
    if (info.originalPath.find_first_of("\r\n") == std::string::npos)
        s << "path " << info.originalPath << '\n';
    if (info.original)
        s << "stamp " << info.original->size << ' ' << info.original->modifiedNs << ' '
          << info.original->hash << '\n';
    return s.str();
}

std::optional<RecoveryInfo> parseRecoveryInfo(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kInfoHeader) return std::nullopt;
    RecoveryInfo info;
    bool haveTime = false;
    while (std::getline(in, line)) {
        if (line.rfind("time ", 0) == 0) {
            std::istringstream v(line.substr(5));
            haveTime = bool(v >> info.writtenAt);
        } else if (line.rfind("path ", 0) == 0) {
            info.originalPath = line.substr(5);
        } else if (line.rfind("stamp ", 0) == 0) {
            std::istringstream v(line.substr(6));
            FileStamp stamp;
            if (v >> stamp.size >> stamp.modifiedNs >> stamp.hash) info.original = stamp;
        }
    }
    // Only an absolute path names a file: anything else would depend on where the next
    // editor happens to start.
    if (!info.originalPath.empty() && !fs::path(info.originalPath).is_absolute()) {
        info.originalPath.clear();
        info.original.reset();
    }
    if (!haveTime) return std::nullopt;
    return info;
}

RecoveryStore::RecoveryStore(std::string folder) : root(std::move(folder)) {}

RecoveryStore::~RecoveryStore() {
    releaseClaims();
    if (lockFd >= 0) ::close(lockFd);
}

std::string RecoveryStore::pathOf(const std::string& id, const char* suffix) const {
    return (fs::path(root) / (id + suffix)).string();
}

std::optional<std::string> RecoveryStore::open() {
    if (isOpen()) return std::nullopt;
    std::error_code ec;
    fs::create_directories(fs::path(root).parent_path(), ec);
    if (::mkdir(root.c_str(), 0700) != 0 && errno != EEXIST) return reason(errno);
    // The folder must be a real folder of this user, not a link planted elsewhere.
    struct stat st {};
    if (::lstat(root.c_str(), &st) != 0) return reason(errno);
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return reason(ENOTDIR);
    if ((st.st_mode & 0777) != 0700 && ::chmod(root.c_str(), 0700) != 0) return reason(errno);
    for (int i = 0; i < 10 && lockFd < 0; ++i) {
        ownId = newId();
        lockFd = tryLock(pathOf(ownId, ".lock"), O_RDWR | O_CREAT | O_EXCL);
    }
    if (lockFd < 0) return reason(errno);
    return std::nullopt;
}

std::optional<std::string> RecoveryStore::write(const std::string& text, const RecoveryInfo& info) {
    if (!isOpen()) return reason(EBADF);
    if (auto failed = writeOwnerOnly(pathOf(ownId, ".cs"), text)) return failed;
    return writeOwnerOnly(pathOf(ownId, ".info"), formatRecoveryInfo(info));
}

void RecoveryStore::discard() {
    if (!isOpen()) return;
    ::unlink(pathOf(ownId, ".info").c_str());
    ::unlink(pathOf(ownId, ".cs").c_str());
}

void RecoveryStore::close() {
    if (!isOpen()) return;
    discard();
    ::unlink(pathOf(ownId, ".lock").c_str());
    ::close(lockFd);
    lockFd = -1;
}

void RecoveryStore::releaseClaims() {
    for (auto& [id, fd] : claims)
        ::close(fd);
    claims.clear();
}

std::optional<LeftRecovery> RecoveryStore::claimNewestLeft() {
    std::vector<LeftRecovery> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        const fs::path name = entry.path().filename();
        if (name.extension() != ".lock") continue;
        const std::string id = name.stem().string();
        if (!validId(id) || id == ownId || claims.count(id)) continue;
        int fd = tryLock(pathOf(id, ".lock"), O_RDWR);
        if (fd < 0) continue; // its editor is running
        auto infoText = readSmallFile(pathOf(id, ".info"));
        auto info = infoText ? parseRecoveryInfo(*infoText) : std::nullopt;
        if (!info) {
            ::close(fd);
            continue;
        }
        claims[id] = fd;
        found.push_back({id, *info});
    }
    if (found.empty()) return std::nullopt;
    const LeftRecovery* newest = &found.front();
    for (const auto& left : found)
        if (left.info.writtenAt > newest->info.writtenAt) newest = &left;
    LeftRecovery result = *newest;
    // The others wait, unclaimed, for a later start.
    for (const auto& left : found)
        if (left.id != result.id) {
            ::close(claims[left.id]);
            claims.erase(left.id);
        }
    return result;
}

std::optional<std::string> RecoveryStore::readLeft(const LeftRecovery& left) const {
    if (!claims.count(left.id)) return std::nullopt;
    return readSmallFile(pathOf(left.id, ".cs"));
}

void RecoveryStore::removeLeft(const LeftRecovery& left) {
    auto claim = claims.find(left.id);
    if (claim == claims.end()) return;
    ::unlink(pathOf(left.id, ".info").c_str());
    ::unlink(pathOf(left.id, ".cs").c_str());
    ::unlink(pathOf(left.id, ".lock").c_str());
    ::close(claim->second);
    claims.erase(claim);
}
