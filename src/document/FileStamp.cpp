#include "document/FileStamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cerrno>
#include <ios>
#include <system_error>

namespace cse {

namespace {
// Where a name is looked up from: the folder it is in, opened, and its last part, for a
// name longer than the system takes in one call (PATH_MAX); the current folder and the name
// itself for any other. The folders of a long name are opened a run at a time, each run
// short enough, so a file deep in a tree opens by its full name as by a relative one.
class NamePlace {
  public:
    explicit NamePlace(const std::string& path) {
        if (path.size() < PATH_MAX) {
            leaf = path.c_str();
            return;
        }
        const auto slash = path.rfind('/');
        if (slash == std::string::npos) {
            leaf = path.c_str(); // no folder to go through: the system refuses the name
            return;
        }
        leaf = path.c_str() + slash + 1;
        std::size_t at = 0;
        if (path[0] == '/' && (folder = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)) < 0) {
            leaf = nullptr;
            return;
        }
        for (;;) {
            // A run starting with a slash would be taken from the root, not from the folder.
            while (at < slash && path[at] == '/')
                ++at;
            if (at >= slash) break;
            // The longest run of whole parts that fits.
            std::size_t end = std::min(slash, at + PATH_MAX - 1);
            if (end < slash) end = path.rfind('/', end);
            if (end == std::string::npos || end <= at) {
                fail();
                return;
            }
            const std::string run = path.substr(at, end - at);
            const int next = ::openat(from(), run.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (folder >= 0) ::close(folder);
            folder = next;
            if (next < 0) {
                leaf = nullptr;
                return;
            }
            at = end + 1;
        }
    }
    ~NamePlace() {
        if (folder >= 0) ::close(folder);
    }
    NamePlace(const NamePlace&) = delete;
    NamePlace& operator=(const NamePlace&) = delete;

    // The folder to look the last part up from, and that part; nothing when a folder on the
    // way could not be opened.
    int from() const { return folder >= 0 ? folder : AT_FDCWD; }
    const char* name() const { return leaf; }

  private:
    void fail() {
        if (folder >= 0) ::close(folder);
        folder = -1;
        leaf = nullptr;
        errno = ENAMETOOLONG;
    }

    int folder = -1;
    const char* leaf = nullptr;
};

std::optional<struct stat> statFile(const std::string& path) {
    NamePlace place(path);
    struct stat st {};
    if (!place.name() || ::fstatat(place.from(), place.name(), &st, 0) != 0 ||
        !S_ISREG(st.st_mode))
        return std::nullopt;
    return st;
}

int64_t modifiedNs(const struct stat& st) {
    return int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Opens a regular file for reading, and nothing else: the name is looked at first, so that
// a FIFO or a device is never opened, and the file opened is looked at again, in case the
// name was given to something else in between (O_NONBLOCK keeps even that open from
// waiting for a FIFO's writer). Answers the descriptor and the file's status, or -1.
int openRegular(const std::string& path, struct stat& st) {
    NamePlace place(path);
    if (!place.name() || ::fstatat(place.from(), place.name(), &st, 0) != 0 ||
        !S_ISREG(st.st_mode))
        return -1;
    const int fd =
        ::openat(place.from(), place.name(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One read, past interruptions: the count, 0 at the end, -1 with errno on an error.
long readSome(int fd, char* into, std::size_t count) {
    for (;;) {
        const ssize_t n = ::read(fd, into, count);
        if (n >= 0 || errno != EINTR) return static_cast<long>(n);
    }
}
} // namespace

uint64_t hashMore(uint64_t hash, const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

uint64_t hashBytes(const std::string& bytes) {
    return hashMore(kHashStart, bytes.data(), bytes.size());
}

std::optional<FileStamp> stampFile(const std::string& path, uint64_t hashedAtMost) {
    StampingReader file(path);
    if (!file.isOpen()) return std::nullopt;
    return file.finishAfter(hashedAtMost);
}

std::optional<FileStamp> stampWritten(const std::string& path, const std::string& bytes) {
    auto st = statFile(path);
    if (!st) return std::nullopt;
    return FileStamp{uint64_t(bytes.size()), modifiedNs(*st), hashBytes(bytes),
                     uint64_t(bytes.size())};
}

bool changedOnDisk(const std::string& path, const std::optional<FileStamp>& known) {
    if (!known) return false;
    auto st = statFile(path);
    if (!st) return false;
    if (uint64_t(st->st_size) != known->size) return true;
    // Same size and time: taken as unchanged without reading the bytes.
    if (modifiedNs(*st) == known->modifiedNs) return false;
    if (known->hashed < known->size) return true;
    auto now = stampFile(path, known->hashed);
    return now && (now->hashed != known->hashed || now->hash != known->hash);
}

StampingReader::StampingReader(const std::string& path) {
    struct stat st {};
    fd = openRegular(path, st);
    if (fd >= 0) {
        openedNs = modifiedNs(st);
        openedSize = uint64_t(st.st_size);
    }
}

StampingReader::~StampingReader() {
    if (fd >= 0) ::close(fd);
}

long StampingReader::readBlock(std::size_t most) {
    if (!block) block.reset(new char[kFileBlock]);
    const long n = readSome(fd, block.get(), std::min(most, kFileBlock));
    if (n < 0) {
        failed = true;
        return n;
    }
    size += static_cast<uint64_t>(n);
    hash = hashMore(hash, block.get(), static_cast<std::size_t>(n));
    return n;
}

StampingReader::int_type StampingReader::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (fd < 0) return traits_type::eof();
    const long n = readBlock(kFileBlock);
    if (n < 0) {
        const int error = errno;
        std::ios_base::failure failure("read error", std::error_code(error, std::system_category()));
        errno = error;
        throw failure;
    }
    setg(block.get(), block.get(), block.get() + n);
    return n == 0 ? traits_type::eof() : traits_type::to_int_type(*gptr());
}

std::optional<FileStamp> StampingReader::finish() {
    if (fd < 0 || failed) return std::nullopt;
    return FileStamp{openedSize, openedNs, hash, size};
}

std::optional<FileStamp> StampingReader::finishAfter(uint64_t hashedAtMost) {
    if (fd < 0 || failed) return std::nullopt;
    setg(nullptr, nullptr, nullptr);
    while (size < hashedAtMost) {
        const uint64_t left = hashedAtMost - size;
        const long n = readBlock(left < kFileBlock ? std::size_t(left) : kFileBlock);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
    }
    return finish();
}

} // namespace cse
