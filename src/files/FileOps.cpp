/*
 * Small helpers for writing files: complete writes that can be cancelled, folder syncing, random
 * name parts and a running hash. Failures of `writeAll` come back as errno codes, which `reason`
 * puts into words.
 */
#include "files/FileOps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <system_error>

namespace cse {

namespace fileops {

std::string reason(int code) {
    return std::generic_category().message(code != 0 ? code : EIO);
}

// A negative `offset` writes at the descriptor's own position. Short writes are continued, and
// `steps` is asked after each one, the last included, so ECANCELED can come back with all bytes
// written.
int writeAll(int fd, const char* bytes, std::size_t size, int64_t offset, Steps& steps) {
    while (size > 0) {
        const ssize_t n = offset < 0 ? ::write(fd, bytes, size)
                                     : ::pwrite(fd, bytes, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // A write that takes nothing would take nothing the next time too.
        if (n == 0) return ENOSPC;
        bytes += n;
        size -= static_cast<std::size_t>(n);
        if (offset >= 0) offset += n;
        if (!steps.next()) return ECANCELED;
    }
    return 0;
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string folderOf(const std::string& file) {
    const std::filesystem::path p(file);
    // "a.cs" has no parent path and gives ".", a folder that can be opened.
    return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

std::string randomLetters() {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 engine(
        std::random_device{}() ^
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        static_cast<uint64_t>(::getpid()));
    // The array's size of 63 counts the closing zero, so the last index is 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string letters(6, ' ');
    for (char& c : letters)
        c = kLetters[pick(engine)];
    return letters;
}

uint64_t hashMore(uint64_t hash, const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // Unsigned, so that a byte above 127 does not spread its sign over the upper bits. Passing
        // the result back in continues the hash over the next piece.
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}
} // namespace fileops

} // namespace cse
