// Writing a file in place, where a rename would not keep what the file is, and putting back
// what such a write left when it was killed.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <vector>

#include "files/FileOps.h"
#include "files/FileWrite.h"

namespace cse {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kHeader = "cross-section-editor in-place copy 1";
constexpr const char* kCopyPrefix = "in-place-";
constexpr const char* kCopySuffix = ".copy";
// The head of a copy: its header line, the target's name (a long one at that), two sizes
// and a time.
constexpr std::size_t kMostHead = 64 * 1024;
constexpr std::size_t kBlock = 64 * 1024;
// A drawing's old content is offered up to this size; a drawing is a few kilobytes.
constexpr uint64_t kMostOffered = 512 * 1024;

// The copy's head: the target, the new content's size and hash, when the old content was
// last changed, the old content's size; the old content follows it.
std::string copyHead(const std::string& target, const std::string& bytes, const struct stat& old) {
    std::ostringstream s;
    s << kHeader << '\n'
      << "path " << target.size() << '\n'
      << target << '\n'
      << "new " << bytes.size() << ' ' << fileops::hashMore(fileops::kHashStart, bytes.data(), bytes.size())
      << '\n'
      << "time " << old.st_mtim.tv_sec << '\n'
      << "old " << old.st_size << '\n';
    return s.str();
}

struct CopyHead {
    std::string target;
    uint64_t newSize = 0, newHash = 0;
    uint64_t oldSize = 0;
    int64_t oldModified = 0; // seconds since the epoch; 0 in a copy that does not say
    std::size_t length = 0; // where the old content starts
};

std::optional<CopyHead> parseHead(std::string_view text) {
    CopyHead head;
    std::size_t at = 0;
    auto line = [&](std::string_view& out) {
        const auto nl = text.find('\n', at);
        if (nl == std::string_view::npos) return false;
        out = text.substr(at, nl - at);
        at = nl + 1;
        return true;
    };
    std::string_view l;
    if (!line(l) || l != kHeader || !line(l) || !l.starts_with("path ")) return std::nullopt;
    std::istringstream pathSize{std::string(l.substr(5))};
    std::size_t size = 0;
    if (!(pathSize >> size) || size == 0 || at + size + 1 > text.size()) return std::nullopt;
    head.target = std::string(text.substr(at, size));
    at += size;
    if (text[at++] != '\n' || !fs::path(head.target).is_absolute()) return std::nullopt;
    if (!line(l) || !l.starts_with("new ")) return std::nullopt;
    std::istringstream news{std::string(l.substr(4))};
    if (!(news >> head.newSize >> head.newHash)) return std::nullopt;
    if (!line(l)) return std::nullopt;
    if (l.starts_with("time ")) {
        std::istringstream time{std::string(l.substr(5))};
        if (!(time >> head.oldModified) || !line(l)) return std::nullopt;
    }
    if (!l.starts_with("old ")) return std::nullopt;
    std::istringstream olds{std::string(l.substr(4))};
    if (!(olds >> head.oldSize)) return std::nullopt;
    head.length = at;
    return head;
}

// Reads up to `size` bytes at `offset`; the count read, -1 on an error.
ssize_t readAt(int fd, char* into, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, into + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// Copies `size` bytes of `from` at `fromAt` to `to` at `toAt`. 0 or the error.
int copyBytes(int from, off_t fromAt, int to, off_t toAt, uint64_t size, fileops::Steps& steps) {
    std::vector<char> block(kBlock);
    for (uint64_t done = 0; done < size;) {
        const std::size_t want = static_cast<std::size_t>(std::min<uint64_t>(kBlock, size - done));
        const ssize_t n = readAt(from, block.data(), want, fromAt + static_cast<off_t>(done));
        if (n < 0) return errno;
        if (static_cast<std::size_t>(n) != want) return EAGAIN; // changed meanwhile
        if (int e = fileops::writeAll(to, block.data(), want, toAt + static_cast<off_t>(done), steps))
            return e;
        done += want;
    }
    return 0;
}

// Writes the old content from the copy back over the target. 0 or the error.
int putBack(int target, int copy, const CopyHead& head, fileops::Steps& steps) {
    if (int e = copyBytes(copy, static_cast<off_t>(head.length), target, 0, head.oldSize, steps))
        return e;
    if (::ftruncate(target, static_cast<off_t>(head.oldSize)) != 0 || ::fsync(target) != 0)
        return errno;
    return 0;
}

// Whether the open file holds exactly `size` bytes whose hash is `hash`.
bool holds(int fd, uint64_t size, uint64_t hash) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || static_cast<uint64_t>(st.st_size) != size) return false;
    std::vector<char> block(kBlock);
    uint64_t h = fileops::kHashStart, done = 0;
    for (ssize_t n; (n = readAt(fd, block.data(), kBlock, static_cast<off_t>(done))) > 0;) {
        h = fileops::hashMore(h, block.data(), static_cast<std::size_t>(n));
        done += static_cast<uint64_t>(n);
        if (static_cast<std::size_t>(n) < kBlock) break;
    }
    return done == size && h == hash;
}

// The copies' folder, made when missing: a folder of the user's own, owner-only.
bool copyFolderReady(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(fs::path(folder).parent_path(), ec);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

// A new copy file, locked while its write runs: a start meanwhile leaves it alone.
int createCopy(const std::string& folder, std::string& copy) {
    for (int i = 0; i < 100; ++i) {
        copy = (fs::path(folder) / (kCopyPrefix + fileops::randomLetters() + fileops::randomLetters() +
                                    kCopySuffix))
                   .string();
        const int fd = ::open(copy.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::unlink(copy.c_str());
            ::close(fd);
            continue;
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}
} // namespace

namespace fileops {
int writeInPlace(const std::string& path, const struct stat& st, const std::string& bytes,
                 Steps& steps, std::string& why) {
    const std::string folder = inPlaceCopyFolder();
    if (folder.empty() || !copyFolderReady(folder)) {
        why = "no folder of the user's own for a copy of the old content";
        return EIO;
    }
    // The target is absolute in the copy, so a start anywhere finds it.
    std::error_code ec;
    const std::string target = fs::absolute(path, ec).lexically_normal().string();
    if (ec) return ec.value();
    const int fd = ::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat now {};
    if (::fstat(fd, &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino) {
        ::close(fd);
        return EAGAIN;
    }
    std::string copy;
    const int copyFd = createCopy(folder, copy);
    if (copyFd < 0) {
        const int e = errno;
        ::close(fd);
        return e;
    }
    int error = steps.next() ? 0 : ECANCELED;
    const std::string head = copyHead(target, bytes, now);
    const CopyHead parsed{target, 0, 0, static_cast<uint64_t>(now.st_size), 0, head.size()};
    if (!error) error = writeAll(copyFd, head.data(), head.size(), 0, steps);
    if (!error) error = copyBytes(fd, 0, copyFd, static_cast<off_t>(head.size()),
                                  static_cast<uint64_t>(now.st_size), steps);
    if (!error && ::fsync(copyFd) != 0) error = errno;
    if (!error && !steps.next()) error = ECANCELED;
    if (!error) syncFolder(folder);
    // Only now is the file touched.
    bool touched = false;
    if (!error) {
        touched = true;
        error = writeAll(fd, bytes.data(), bytes.size(), 0, steps);
    }
    if (!error && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
    if (!error && !steps.next()) error = ECANCELED;
    if (!error && ::fsync(fd) != 0) error = errno;
    if (!error && !steps.next()) error = ECANCELED;
    // The set-id bits are not given to new content (a write by another user has already
    // dropped them).
    if (!error && (now.st_mode & 06000)) ::fchmod(fd, now.st_mode & 01777);
    if (error == ECANCELED && steps.wasStopped()) {
        ::close(copyFd);
        ::close(fd);
        return error;
    }
    // A write that failed part-way puts the old content back at once.
    if (error && touched && putBack(fd, copyFd, parsed, steps) != 0) {
        ::close(copyFd);
        ::close(fd);
        why = reason(error) + "; the old content is kept in " + copy;
        return error;
    }
    ::unlink(copy.c_str());
    ::close(copyFd);
    ::close(fd);
    if (!error && !steps.next()) return ECANCELED;
    syncFolder(folder);
    return error;
}
} // namespace fileops

namespace {
// Whether the target is a drawing, whose old content is worth offering.
bool isDocument(const std::string& target) {
    std::string name = fs::path(target).filename().string();
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.size() > 3 && name.ends_with(".cs");
}

// Hands a document's old content, read from its copy, to `offer`.
void offerOldContent(int copy, const std::string& copyName, const CopyHead& head, bool putBack,
                     const std::function<void(const InterruptedWrite&)>& offer) {
    if (!offer || !isDocument(head.target) || head.oldSize > kMostOffered) return;
    InterruptedWrite left{head.target, std::string(static_cast<std::size_t>(head.oldSize), '\0'),
                          head.oldModified, putBack,
                          copyName.substr(0, copyName.size() - std::strlen(kCopySuffix))};
    if (readAt(copy, left.oldContent.data(), left.oldContent.size(),
               static_cast<off_t>(head.length)) != static_cast<ssize_t>(left.oldContent.size()))
        return;
    offer(left);
}
} // namespace

std::vector<std::string> restoreInterruptedWrites(
    const std::string& folder, const std::function<void(const InterruptedWrite&)>& offer) {
    std::vector<std::string> notes;
    if (folder.empty()) return notes;
    std::error_code ec;
    const std::function<bool()> never;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kCopyPrefix) || !name.ends_with(kCopySuffix)) continue;
        const std::string copy = it->path().string();
        const int fd = ::open(copy.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // A copy whose write is still running is locked.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
            ::flock(fd, LOCK_EX | LOCK_NB) != 0 || !stillNamed(fd, copy)) {
            ::close(fd);
            continue;
        }
        std::string text(std::min<std::size_t>(kMostHead, static_cast<std::size_t>(st.st_size)), '\0');
        const ssize_t got = readAt(fd, text.data(), text.size(), 0);
        auto head = got >= 0 ? parseHead(std::string_view(text.data(), static_cast<std::size_t>(got)))
                             : std::nullopt;
        // A copy cut short was killed before the file was touched: there is nothing to put back.
        if (!head || static_cast<uint64_t>(st.st_size) != head->length + head->oldSize) {
            ::unlink(copy.c_str());
            ::close(fd);
            continue;
        }
        const int target = ::open(head->target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat targetStat {};
        if (target < 0 || ::fstat(target, &targetStat) != 0 || !S_ISREG(targetStat.st_mode)) {
            if (target >= 0) ::close(target);
            offerOldContent(fd, name, *head, false, offer);
            notes.push_back("The editor stopped while writing " + head->target +
                            ", which it cannot open now; its previous content is kept in " + copy + ".");
            ::close(fd);
            continue;
        }
        fileops::Steps steps(never);
        if (!holds(target, head->newSize, head->newHash)) {
            if (putBack(target, fd, *head, steps) != 0) {
                offerOldContent(fd, name, *head, false, offer);
                notes.push_back("The editor stopped while writing " + head->target +
                                " and could not put its previous content back; it is kept in " +
                                copy + ".");
                ::close(target);
                ::close(fd);
                continue;
            }
            notes.push_back("The editor stopped while writing " + head->target +
                            "; its previous content has been put back.");
            // Offered before the copy goes, so that a kill in between loses no offer.
            offerOldContent(fd, name, *head, true, offer);
        }
        ::close(target);
        ::unlink(copy.c_str());
        ::close(fd);
    }
    if (!notes.empty()) fileops::syncFolder(folder);
    return notes;
}

} // namespace cse
