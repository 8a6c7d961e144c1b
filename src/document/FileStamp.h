#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What the editor knew of a file when it last read or wrote it: enough to tell whether
// another program has changed it since. The hash settles what size and time cannot (a
// checkout that keeps the size and restores an old time), and the time spares reading a
// file whose size changed.
struct FileStamp {
    uint64_t size = 0;
    int64_t modifiedNs = 0; // the modification time, nanoseconds since the epoch
    uint64_t hash = 0;      // FNV-1a over every byte

    bool operator==(const FileStamp&) const = default;
};

// FNV-1a, 64 bits.
uint64_t hashBytes(const std::string& bytes);

// The stamp of the file as it is on disk now; nothing when it is missing or cannot be read.
std::optional<FileStamp> stampFile(const std::string& path);

// The stamp of bytes just written to path: the size and hash of the bytes, the file's time.
std::optional<FileStamp> stampWritten(const std::string& path, const std::string& bytes);

// Whether the file at path differs from what `known` says: a file that is gone counts as
// unchanged (writing it again loses nothing), and with nothing known there is nothing to
// compare, so it counts as unchanged as well.
bool changedOnDisk(const std::string& path, const std::optional<FileStamp>& known);
