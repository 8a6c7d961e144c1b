#pragma once
// What the file primitives share: the reasons, the stop point, whole writes and flushes.
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>

namespace cse {

namespace fileops {
// The system's words for an error code (EIO for none).
std::string reason(int code);

// One test stop point for a whole write: once it answered true, every later step answers
// false too, so the write ends where it stood.
class Steps {
  public:
    explicit Steps(const std::function<bool()>& stopHere) : stopHere(stopHere) {}
    // True to go on after an operation on a file.
    bool next() {
        if (!stopped && stopHere && stopHere()) stopped = true;
        return !stopped;
    }
    bool wasStopped() const { return stopped; }

  private:
    const std::function<bool()>& stopHere;
    bool stopped = false;
};

// Writes every byte at `offset` (or the file's position when negative); a write that
// makes no progress is a failure (ENOSPC), never a loop. Asks `steps` after each write.
// 0, or the error.
int writeAll(int fd, const char* bytes, std::size_t size, int64_t offset, Steps& steps);
// Flushes a folder, so that a rename or removal in it survives a power cut.
void syncFolder(const std::string& folder);
// The folder of a file name, "." for a bare name.
std::string folderOf(const std::string& file);
// Six letters or digits, for a new file's name.
std::string randomLetters();
// 64-bit FNV-1a, continued from `hash`.
uint64_t hashMore(uint64_t hash, const char* bytes, std::size_t count);
inline constexpr uint64_t kHashStart = 14695981039346656037ull;

// Writes `bytes` over the regular file `target` (whose state is `st`) in place, through a
// copy of its old content in inPlaceCopyFolder(). 0, or the error (ECANCELED when stopped).
int writeInPlace(const std::string& target, const struct stat& st, const std::string& bytes,
                 Steps& steps, std::string& why);
} // namespace fileops

} // namespace cse
