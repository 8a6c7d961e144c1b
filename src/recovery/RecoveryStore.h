#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "document/FileStamp.h"

// What a recovery set says besides the drawing: the file the drawing belongs to (empty for
// an untitled one), when it was written, and what its editor knew of that file.
struct RecoveryInfo {
    std::string originalPath;
    int64_t writtenAt = 0; // seconds since the epoch
    std::optional<FileStamp> original;
};

// A set left behind by an editor that is no longer running.
struct LeftRecovery {
    std::string id;
    RecoveryInfo info;
};

// The folder for recovery files: $XDG_STATE_HOME (when absolute, else ~/.local/state)
// followed by the program's own folder name.
std::string recoveryFolder();

// One running editor's recovery files: "<id>.lock", held locked (flock) for the editor's
// whole life, "<id>.cs", the drawing, and "<id>.info", the side file. Only names this
// store makes are ever written or removed, all inside a folder of the user's own with
// owner-only permissions; nothing read from a file decides where anything is written.
class RecoveryStore {
  public:
    explicit RecoveryStore(std::string folder);
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // Makes the folder (0700) and takes this editor's lock. The reason when it cannot.
    std::optional<std::string> open();
    bool isOpen() const { return lockFd >= 0; }
    const std::string& folder() const { return root; }
    const std::string& id() const { return ownId; }

    // Replaces this editor's drawing and side file, each through a temporary file renamed
    // over it, created 0600. The reason when it fails.
    std::optional<std::string> write(const std::string& text, const RecoveryInfo& info);
    // Removes this editor's drawing and side file; the lock stays.
    void discard();
    // The normal end: discards and gives up the lock file.
    void close();

    // The newest set whose lock nobody holds, claimed for this editor until it is removed
    // or this store ends; the others stay for later starts. Sets without a readable side
    // file are passed over.
    std::optional<LeftRecovery> claimNewestLeft();
    // The claimed set's drawing text; nothing when it is missing, not a plain file or
    // unreasonably large.
    std::optional<std::string> readLeft(const LeftRecovery& left) const;
    // Deletes a claimed set and lets its lock go.
    void removeLeft(const LeftRecovery& left);

  private:
    std::string pathOf(const std::string& id, const char* suffix) const;
    void releaseClaims();

    std::string root;
    std::string ownId;
    int lockFd = -1;
    std::map<std::string, int> claims; // id -> its lock, held
};

// The side file's text and its reading; a damaged one reads as nothing.
std::string formatRecoveryInfo(const RecoveryInfo& info);
std::optional<RecoveryInfo> parseRecoveryInfo(const std::string& text);
