#include "recovery/RecoveryStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <string_view>

#include "files/FileWrite.h"
#include "files/SmallFile.h"
#include "settings/UserFolders.h"

namespace cse {

namespace fs = std::filesystem;

namespace {
constexpr const char* kProgramFolder = "cross-section-editor";
// A drawing of 50 elements is a few kilobytes; anything far larger is not ours.
constexpr std::size_t kMaxTextSize = 1 << 20;

// The names a store makes, after "<id>".
constexpr const char* kLock = ".lock";
constexpr const char* kSet = ".recovery";
constexpr const char* kSetTemp = ".recovery.tmp";
// Not a name filesByEditor sorts: nothing reads, offers or removes it.
constexpr const char* kSetDamaged = ".recovery.damaged";
constexpr const char* kDrawing = ".cs";
constexpr const char* kInfo = ".info";
constexpr const char* kDrawingTemp = ".cs.tmp";
constexpr const char* kInfoTemp = ".info.tmp";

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
std::optional<std::string> readSetFile(const std::string& path) {
    SmallFile file = readSmallFile(path, kMaxTextSize, false);
    if (!file.whole()) return std::nullopt;
    return std::move(file.bytes);
}
} // namespace

std::string recoveryFolder() {
    const std::string state = stateFolder();
    return state.empty() ? std::string() : (fs::path(state) / kProgramFolder).string();
}

RecoveryStore::RecoveryStore(std::string folder) : root(std::move(folder)) {}

RecoveryStore::~RecoveryStore() {
    releaseClaims();
    if (lockFd >= 0) ::close(lockFd);
}

std::string RecoveryStore::pathOf(const std::string& id, const char* suffix) const {
    return (fs::path(root) / (id + suffix)).string();
}

bool RecoveryStore::proceed() {
    if (!stopped && stopPoint && stopPoint()) stopped = true;
    return !stopped;
}

bool RecoveryStore::removeFile(const std::string& path) {
    ::unlink(path.c_str());
    return proceed();
}

// Called with the lock held through `fd`: the file goes only while it is still the one
// locked, so a lock file another start has just made under the same name is never taken.
bool RecoveryStore::removeLockFile(const std::string& id, int fd) {
    const std::string path = pathOf(id, kLock);
    if (!stillNamed(fd, path)) return true;
    return removeFile(path);
}

std::optional<std::string> RecoveryStore::open() {
    if (stopped) return reason(ECANCELED);
    if (isOpen()) return std::nullopt;
    if (root.empty()) return std::string("no home folder was found");
    std::error_code ec;
    fs::create_directories(fs::path(root).parent_path(), ec);
    if (::mkdir(root.c_str(), 0700) != 0 && errno != EEXIST) return reason(errno);
    if (!proceed()) return reason(ECANCELED);
    // The folder must be a real folder of this user, not a link planted elsewhere.
    struct stat st {};
    if (::lstat(root.c_str(), &st) != 0) return reason(errno);
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return reason(ENOTDIR);
    if ((st.st_mode & 0777) != 0700 && ::chmod(root.c_str(), 0700) != 0) return reason(errno);
    int error = EEXIST;
    for (int i = 0; i < 10 && lockFd < 0; ++i) {
        ownId = newId();
        const std::string path = pathOf(ownId, kLock);
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            error = errno;
            if (error == EEXIST) continue;
            break;
        }
        if (!proceed()) {
            ::close(fd);
            return reason(ECANCELED);
        }
        // Between the making and the locking another start may have taken this new file
        // for a dead editor's (and be removing it): then it is not used, and goes.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, path)) {
            lockFd = fd;
            break;
        }
        error = EAGAIN;
        if (stillNamed(fd, path)) ::unlink(path.c_str());
        ::close(fd);
        if (!proceed()) return reason(ECANCELED);
    }
    if (lockFd < 0) return reason(error);
    return std::nullopt;
}

// Writes through "<path>.tmp", created 0600 and renamed over the target, with the store's
// stop point after each file operation.
std::optional<std::string> RecoveryStore::writeOwnerOnly(const std::string& path,
                                                         const std::string& bytes) {
    if (stopped) return reason(ECANCELED);
    WriteRules rules;
    rules.followLinks = false;
    rules.newFileMode = 0600;
    rules.temporary = path + ".tmp";
    rules.stopHere = [this] { return !proceed(); };
    return writeFile(path, bytes, rules);
}

std::optional<std::string> RecoveryStore::write(const std::string& text, const RecoveryInfo& info) {
    if (!isOpen()) return reason(EBADF);
    return writeOwnerOnly(pathOf(ownId, kSet), formatRecoverySet(info, text));
}

std::optional<std::string> RecoveryStore::keepLeft(const std::string& id, const std::string& text,
                                                  const RecoveryInfo& info) {
    if (!isOpen()) return reason(EBADF);
    const std::string set = formatRecoverySet(info, text);
    if (!validId(id) || id == ownId || claims.count(id) || set.size() > kMaxTextSize)
        return reason(EINVAL);
    // Made as an editor makes its files, the lock first and held while the set is written,
    // so that no start takes the set for one without a lock or offers it half written.
    const std::string lockPath = pathOf(id, kLock);
    for (int i = 0; i < 10; ++i) {
        const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return reason(errno);
        if (!proceed()) {
            ::close(fd);
            return reason(ECANCELED);
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Another start holds it: that one has it, or is offering it.
            ::close(fd);
            return reason(EAGAIN);
        }
        if (!stillNamed(fd, lockPath)) {
            ::close(fd); // removed meanwhile by a start that took it for a leftover
            continue;
        }
        auto why = writeOwnerOnly(pathOf(id, kSet), set);
        ::close(fd);
        return why;
    }
    return reason(EAGAIN);
}

void RecoveryStore::discard() {
    if (!isOpen()) return;
    removeFile(pathOf(ownId, kSet));
}

void RecoveryStore::close() {
    if (!isOpen()) return;
    discard();
    if (!removeFile(pathOf(ownId, kSetTemp)) || !removeFile(pathOf(ownId, kLock))) return;
    ::close(lockFd);
    lockFd = -1;
}

void RecoveryStore::releaseClaims() {
    for (auto& [id, fd] : claims)
        ::close(fd);
    claims.clear();
}

std::map<std::string, RecoveryStore::EditorFiles> RecoveryStore::filesByEditor() const {
    std::map<std::string, EditorFiles> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        const std::string name = entry.path().filename().string();
        const auto dot = name.find('.');
        if (dot == std::string::npos) continue;
        const std::string id = name.substr(0, dot);
        const std::string suffix = name.substr(dot);
        if (!validId(id)) continue;
        EditorFiles& files = found[id];
        if (suffix == kLock)
            files.lock = true;
        else if (suffix == kSet)
            files.set = true;
        else if (suffix == kDrawing)
            files.drawing = true;
        else if (suffix == kInfo)
            files.info = true;
        else if (suffix == kSetTemp || suffix == kDrawingTemp || suffix == kInfoTemp)
            files.temporaries.push_back(entry.path().string());
    }
    return found;
}

// Locks the lock file of an editor that is gone; -1 when it is running (or the file went
// meanwhile).
int RecoveryStore::lockGoneEditor(const std::string& id) const {
    const std::string path = pathOf(id, kLock);
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !stillNamed(fd, path)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<LeftRecovery> RecoveryStore::readableSet(const std::string& id,
                                                       const EditorFiles& files) const {
    if (files.set) {
        auto bytes = readSetFile(pathOf(id, kSet));
        auto set = bytes ? parseRecoverySet(*bytes) : std::nullopt;
        if (!set) return std::nullopt;
        return LeftRecovery{id, set->info, LeftRecovery::Form::Set};
    }
    if (!files.drawing) return std::nullopt;
    const std::string drawing = pathOf(id, kDrawing);
    struct stat st {};
    if (::lstat(drawing.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    if (files.info)
        if (auto text = readSetFile(pathOf(id, kInfo)))
            if (auto info = parseRecoveryInfo(*text))
                return LeftRecovery{id, *info, LeftRecovery::Form::Pair};
    // An older editor killed between its drawing and its side file: the drawing is all
    // there is, untitled, as of when it was written.
    RecoveryInfo info;
    info.writtenAt = st.st_mtim.tv_sec;
    return LeftRecovery{id, info, LeftRecovery::Form::DrawingOnly};
}

void RecoveryStore::removeLeftovers() {
    if (!isOpen()) return;
    for (const auto& [id, files] : filesByEditor()) {
        if (id == ownId || claims.count(id)) continue;
        // An editor always makes its lock before anything else and removes it last: files
        // without one belong to no running editor.
        int fd = -1;
        if (files.lock && (fd = lockGoneEditor(id)) < 0) continue;
        bool going = true;
        for (const auto& temp : files.temporaries)
            going = going && removeFile(temp);
        if (fd >= 0 && going && !files.set && !files.drawing) {
            // Nothing to offer: a side file alone has no drawing.
            if (files.info) going = removeFile(pathOf(id, kInfo));
            if (going) removeLockFile(id, fd);
        }
        if (fd >= 0) ::close(fd);
        if (!going) return;
    }
}

std::optional<LeftRecovery> RecoveryStore::claimNewestLeft() {
    std::vector<LeftRecovery> found = claimAllLeft();
    if (found.empty()) return std::nullopt;
    LeftRecovery result = found.front();
    // The others wait, unclaimed, for a later start.
    for (const auto& left : found)
        if (left.id != result.id) {
            ::close(claims[left.id]);
            claims.erase(left.id);
        }
    return result;
}

bool RecoveryStore::handOver(const LeftRecovery& left, RecoveryStore& other) {
    const auto claim = claims.find(left.id);
    if (claim == claims.end() || &other == this || other.claims.count(left.id)) return false;
    other.claims[left.id] = claim->second;
    claims.erase(claim);
    return true;
}

std::vector<LeftRecovery> RecoveryStore::claimAllLeft() {
    if (!isOpen()) return {};
    std::vector<LeftRecovery> found;
    for (const auto& [id, files] : filesByEditor()) {
        if (id == ownId || claims.count(id) || !files.lock) continue;
        if (!files.set && !files.drawing) continue;
        const int fd = lockGoneEditor(id);
        if (fd < 0) continue; // its editor is running
        auto left = readableSet(id, files);
        if (!left) {
            if (files.set) setAsideDamaged(id, fd);
            ::close(fd);
            continue;
        }
        claims[id] = fd;
        found.push_back(std::move(*left));
    }
    // Newest first; of two written in the same second, the one found first, as before.
    std::stable_sort(found.begin(), found.end(), [](const LeftRecovery& a, const LeftRecovery& b) {
        return a.info.writtenAt > b.info.writtenAt;
    });
    return found;
}

// Called with the dead editor's lock held. Only a plain file is renamed, and never over
// another: what the rename cannot do leaves the set where it was.
void RecoveryStore::setAsideDamaged(const std::string& id, int fd) {
    const std::string set = pathOf(id, kSet), aside = pathOf(id, kSetDamaged);
    struct stat st {};
    if (::lstat(set.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    if (::renameat2(AT_FDCWD, set.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) != 0)
        return;
    damagedSets.push_back(aside);
    if (proceed()) removeLockFile(id, fd);
}

std::optional<std::string> RecoveryStore::readLeft(const LeftRecovery& left) const {
    if (stopped || !claims.count(left.id)) return std::nullopt;
    if (left.form != LeftRecovery::Form::Set) return readSetFile(pathOf(left.id, kDrawing));
    auto bytes = readSetFile(pathOf(left.id, kSet));
    auto set = bytes ? parseRecoverySet(*bytes) : std::nullopt;
    if (!set) return std::nullopt;
    return std::move(set->text);
}

void RecoveryStore::removeLeft(const LeftRecovery& left) {
    if (stopped) return;
    auto claim = claims.find(left.id);
    if (claim == claims.end()) return;
    // The drawing before its side file: a side file alone is never offered again.
    bool going = true;
    for (const char* suffix : {kSet, kDrawing, kInfo, kSetTemp, kDrawingTemp, kInfoTemp})
        going = going && removeFile(pathOf(left.id, suffix));
    if (going) removeLockFile(left.id, claim->second);
    ::close(claim->second);
    claims.erase(claim);
}

} // namespace cse
