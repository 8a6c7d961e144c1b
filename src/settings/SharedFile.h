#pragma once
#include <chrono>
#include <string>

// Small files that several running editors read, change and write: the settings file and
// the recent list. A change is read, made and written under an exclusive lock, so one
// editor's change never overwrites another's made meanwhile; the file itself is replaced in
// one rename, so a reader (or a kill at any moment) sees the old file or the new one whole.

// The file actually written for `path`: a symbolic link keeps pointing at the file it names,
// so its target is written; otherwise `path` itself.
std::string writeTarget(const std::string& path);

// Holds an exclusive lock (flock) on "<file>.lock" for its life, making the file's folder
// when missing. The lock file stays: removing it while another editor waits on it would let
// a third lock a new file of the same name at the same time. Waits at most `patience` for an
// editor that holds it; a lock not had (held too long, no folder, no permission) is not
// held, and the caller then leaves the file alone.
class FileLock {
  public:
    static constexpr std::chrono::milliseconds kPatience{2000};

    explicit FileLock(const std::string& file, std::chrono::milliseconds patience = kPatience);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd >= 0; }

  private:
    int fd = -1;
};

// Replaces `path` (a write target) with `bytes` through "<path>.tmp", created 0600 (or with
// the replaced file's permissions), written, flushed to disk and renamed over it. Called with
// the file's lock held: the temporary name is then this writer's alone, and a kill leaves at
// most that one file, which the next write replaces. False, leaving the file as it was and
// no temporary file, when it cannot.
bool replaceLockedFile(const std::string& path, const std::string& bytes);
