#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "files/SmallFile.h"

namespace cse {

// Small files that several running editors read, change and write: the settings file, the
// preferences and the recent list. A change is read, made and written under an exclusive
// lock, so one editor's change never overwrites another's made meanwhile; the file itself is
// written through writeFile, so a reader (or a kill at any moment) sees the old file or the
// new one whole.

// Holds an exclusive lock (flock) on the file itself for its life, or on its folder while
// there is no file yet, so that it needs nothing the user might not have (a lock file left by
// a run as another user would stop every write). A file replaced by a rename is a new file:
// the lock is taken again on whatever the name holds once it is had, until the lock is on
// what the name holds. Waits at most `patience` for an editor that holds it; a lock not had
// (held too long, no folder, no permission to read) is not held, and the caller then leaves
// the file alone. The file's folder is made when missing.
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

// What editSharedFile did.
struct SharedEdit {
    enum class Outcome {
        Written,   // the edit's text is in the file
        Unchanged, // the edit chose to write nothing
        NotLocked, // no lock was had (or there is no file name): the edit was not called
        Failed,    // the edit's text could not be written: `reason` says why
    };
    Outcome outcome = Outcome::NotLocked;
    std::string reason;
};

// The one lock-reload-edit-save of a small shared file: takes the lock of the file `path`
// writes (its links followed as writeFile follows them), reads it (at most `limit` bytes),
// hands that to `edit`, and writes what `edit` answers; nothing when it answers nothing.
// A new file is made readable by the user alone.
SharedEdit editSharedFile(const std::string& path, std::size_t limit,
                          const std::function<std::optional<std::string>(const SmallFile&)>& edit);

// The same for a file held in memory as a whole: what the file holds now is taken in first
// (`reload`, so that what other editors wrote since is kept), then `change` is made and the
// whole (`text`) written back. A file that was not read whole is never written, so the rest
// of it is not lost; the change is made all the same, so that it holds for this run.
template <class Reload, class Change, class Text>
SharedEdit reloadChangeAndSave(const std::string& path, std::size_t limit, Reload&& reload,
                               Change&& change, Text&& text) {
    bool changed = false;
    const SharedEdit outcome =
        editSharedFile(path, limit, [&](const SmallFile& read) -> std::optional<std::string> {
            if (read.known()) reload(read);
            change();
            changed = true;
            if (!read.known()) return std::nullopt;
            return text();
        });
    if (!changed) change();
    return outcome;
}

} // namespace cse
