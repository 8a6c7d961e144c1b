#include "document/FileStamp.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace {
std::optional<struct stat> statFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return st;
}

int64_t modifiedNs(const struct stat& st) {
    return int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}
} // namespace

uint64_t hashBytes(const std::string& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::optional<FileStamp> stampFile(const std::string& path) {
    auto st = statFile(path);
    if (!st) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return FileStamp{uint64_t(bytes.str().size()), modifiedNs(*st), hashBytes(bytes.str())};
}

std::optional<FileStamp> stampWritten(const std::string& path, const std::string& bytes) {
    auto st = statFile(path);
    if (!st) return std::nullopt;
    return FileStamp{uint64_t(bytes.size()), modifiedNs(*st), hashBytes(bytes)};
}

bool changedOnDisk(const std::string& path, const std::optional<FileStamp>& known) {
    if (!known) return false;
    auto st = statFile(path);
    if (!st) return false;
    // Same size and time: taken as unchanged without reading the bytes.
    if (uint64_t(st->st_size) == known->size && modifiedNs(*st) == known->modifiedNs) return false;
    if (uint64_t(st->st_size) != known->size) return true;
    auto now = stampFile(path);
    return now && now->hash != known->hash;
}
