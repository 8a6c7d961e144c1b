/*
 * Reads a file into memory in one bounded pass and says how complete the result is. The buffer
 * starts at the size fstat gives and grows only if the file turns out longer, and the count of
 * bytes read then decides between Whole and TooLarge.
 */
#include "files/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace cse {

SmallFile readSmallFile(const std::string& path, std::size_t limit, bool followLinks) {
    SmallFile file;
    if (path.empty()) return file;
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        file.status = (errno == ENOENT || errno == ENOTDIR) ? SmallFile::Status::Missing
                                                            : SmallFile::Status::Failed;
        return file;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        file.status = SmallFile::Status::Failed;
        return file;
    }
    // Sized by what fstat says, within the limit and one byte past it, which tells a file
    // that grew meanwhile from one that did not.
    const std::size_t room = limit + 1;
    // The extra byte leaves room for the read that finds the end. With a limit of 100, a 40-byte
    // file gets 41 bytes and needs no growth; a 500-byte one gets 101, fills them, and is cut back
    // to 100 as TooLarge.
    const std::size_t expected = static_cast<std::size_t>(st.st_size) + 1;
    file.bytes.resize(expected < room ? expected : room);
    std::size_t done = 0;
    file.status = SmallFile::Status::Whole;
    while (done < room) {
        if (done == file.bytes.size()) file.bytes.resize(std::min(room, file.bytes.size() * 2));
        // The length asked for is never 0 here, so an answer of 0 can only mean the end of the
        // file.
        const ssize_t n = ::read(fd, file.bytes.data() + done, file.bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n == 0)
            break;
        else if (errno != EINTR) {
            file.status = SmallFile::Status::Failed;
            break;
        }
    }
    ::close(fd);
    if (file.status == SmallFile::Status::Failed) {
        file.bytes.clear();
        return file;
    }
    if (done > limit) {
        file.status = SmallFile::Status::TooLarge;
        done = limit;
    }
    file.bytes.resize(done);
    return file;
}

std::string wholeLines(const std::string& bytes) {
    // "ab\ncd" gives "ab\n"; bytes without a line end give an empty string.
    const auto nl = bytes.rfind('\n');
    return nl == std::string::npos ? std::string() : bytes.substr(0, nl + 1);
}

} // namespace cse
