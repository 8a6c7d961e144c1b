#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace cse {

// The UTF-8 byte order mark a small text file may start with; its readers pass over it.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The one reader of the editor's small files (the settings file, the preferences, the
// recent list, the recovery sets): one open, at most `limit` bytes kept, and never more than
// one byte past the limit read, so a file that keeps growing or a huge one costs no more
// than a small one. Only a regular file is read, opened without blocking, so a FIFO or a
// device in its place cannot hang the program.
struct SmallFile {
    enum class Status {
        Whole,    // `bytes` is the whole file
        Missing,  // nothing of that name (or a folder on the way is missing)
        TooLarge, // larger than the limit: `bytes` holds its first `limit` bytes
        Failed,   // not a regular file, not readable, or a read failed
    };
    Status status = Status::Missing;
    std::string bytes;

    bool whole() const { return status == Status::Whole; }
    // Whole, or nothing there: what a writer may replace knowing it loses nothing.
    bool known() const { return status == Status::Whole || status == Status::Missing; }
};

// With `followLinks` false, a symbolic link in the file's place is not read (Failed).
SmallFile readSmallFile(const std::string& path, std::size_t limit, bool followLinks = true);

// The bytes of a file read only in part, up to the end of the last whole line in them.
std::string wholeLines(const std::string& bytes);

} // namespace cse
