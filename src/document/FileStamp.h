#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>

namespace cse {

// What the editor knew of a file when it last read or wrote it: enough to tell whether
// another program has changed it since. The size and the time notice a change anywhere in
// the file; the hash, of the bytes the reader took (every byte of a file written here),
// settles what they cannot: a file only touched, or a checkout that keeps the size and
// restores an old time. A file is never hashed past what its reader needed, so one that
// keeps growing, or gigabytes after a valid drawing, cost no more than the drawing.
struct FileStamp {
    uint64_t size = 0;
    int64_t modifiedNs = 0; // the modification time, nanoseconds since the epoch
    uint64_t hash = 0;      // FNV-1a over the first `hashed` bytes
    uint64_t hashed = 0;    // how many bytes from the start the hash covers

    bool operator==(const FileStamp&) const = default;
};

// FNV-1a, 64 bits: of bytes, and of a file taken in pieces, each piece going on from the
// hash of those before it (the hash of nothing is kHashStart).
inline constexpr uint64_t kHashStart = 14695981039346656037ull;
uint64_t hashBytes(const std::string& bytes);
uint64_t hashMore(uint64_t hash, const char* bytes, std::size_t count);

// How much of a file is held at a time while it is stamped or read.
inline constexpr std::size_t kFileBlock = 64 * 1024;

// The stamp of the file as it is on disk now, its first `hashedAtMost` bytes hashed a block
// at a time (a stamp to hold against one known takes that one's `hashed`); nothing when it
// is missing, not a regular file, or cannot be read.
std::optional<FileStamp> stampFile(const std::string& path, uint64_t hashedAtMost);

// The stamp of bytes just written to path: the size and hash of the bytes, the file's time.
std::optional<FileStamp> stampWritten(const std::string& path, const std::string& bytes);

// Whether the file at path differs from what `known` says: a file that is gone counts as
// unchanged (writing it again loses nothing), and with nothing known there is nothing to
// compare, so it counts as unchanged as well. A new time over the same size is a change
// unless the hash of the same bytes shows none, which only a stamp of the whole file can:
// where only a part was read, the rest may be what changed.
bool changedOnDisk(const std::string& path, const std::optional<FileStamp>& known);

// A regular file opened for reading, as a stream buffer that hashes each block as it reads
// it: the file's stamp then costs no second pass over what was read, and nothing after what
// the reader took is ever read. The size and time are those the file had when it was
// opened, so a change made while it is read shows as a change later. Read errors are thrown
// as the stream library's failure, with errno left as the failing read set it.
class StampingReader : public std::streambuf {
  public:
    // Opens path when it is a regular file (a link to one included); nothing else is opened,
    // so a FIFO or a device never blocks or wakes.
    explicit StampingReader(const std::string& path);
    ~StampingReader() override;
    StampingReader(const StampingReader&) = delete;
    StampingReader& operator=(const StampingReader&) = delete;

    bool isOpen() const { return fd >= 0; }
    // The stamp of the file as read: its size and time when opened, the hash of the blocks
    // taken. Nothing when a read failed.
    std::optional<FileStamp> finish();
    // The same with the hash carried on to `hashedAtMost` bytes from the start, or to the
    // file's end if it comes first, reading here what was not taken yet.
    std::optional<FileStamp> finishAfter(uint64_t hashedAtMost);

  protected:
    int_type underflow() override;

  private:
    // Reads the next block, of at most `most` bytes, into the buffer: its size, 0 at the
    // end, -1 on an error.
    long readBlock(std::size_t most);

    int fd = -1;
    int64_t openedNs = 0;
    uint64_t openedSize = 0;
    uint64_t size = 0;
    uint64_t hash = kHashStart;
    bool failed = false;
    // Taken at the first read, and left unset: most files are far shorter than a block.
    std::unique_ptr<char[]> block;
};

} // namespace cse
