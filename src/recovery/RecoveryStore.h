#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "document/FileStamp.h"

namespace cse {

// What a recovery set says besides the drawing: the file the drawing belongs to (empty for
// an untitled one), when it was written, and what its editor knew of that file.
struct RecoveryInfo {
    std::string originalPath;
    int64_t writtenAt = 0; // seconds since the epoch
    std::optional<FileStamp> original;
    // The drawing is what the file held before a save that was killed part-way, not edits
    // of its own.
    bool previousContent = false;
};

// A set left behind by an editor that is no longer running.
struct LeftRecovery {
    // How the set is kept: one file (what this store writes), or the drawing and a side
    // file of an older editor, or such a drawing whose side file never got written.
    enum class Form { Set, Pair, DrawingOnly };
    std::string id;
    RecoveryInfo info;
    Form form = Form::Set;
};

// The folder for recovery files: "cross-section-editor" in the state folder (stateFolder():
// $XDG_STATE_HOME when absolute, else ~/.local/state). Empty when there is none.
std::string recoveryFolder();

// One running editor's recovery files (one window's, where an editor has several windows:
// each window is an editor of its own here, with its own id and lock, so that sets of
// several windows and of older editors are read and offered alike), in a folder of the user's own with owner-only
// permissions, each named after the editor's id:
//   "<id>.lock"          held locked (flock) for the editor's whole life, so the files of an
//                        editor still running are never offered, claimed or removed;
//   "<id>.recovery"      the set: the side information and the drawing in one file, so that
//                        one rename replaces both;
//   "<id>.recovery.tmp"  the next set while it is written;
//   "<id>.recovery.damaged" a set of a dead editor that could not be read (cut short by a
//                        full disk or a system crash): set aside, never read or removed.
// Older editors kept a set as a drawing "<id>.cs" and a side file "<id>.info" (each written
// through its ".tmp"); such sets are still offered and removed. Only names this store makes
// are ever written or removed; nothing read from a file decides where anything is written.
class RecoveryStore {
  public:
    explicit RecoveryStore(std::string folder);
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // Makes the folder (0700) and takes this editor's lock. The reason when it cannot.
    std::optional<std::string> open();
    bool isOpen() const { return lockFd >= 0 && !stopped; }
    const std::string& folder() const { return root; }
    const std::string& id() const { return ownId; }

    // Replaces this editor's set by renaming a complete temporary file (0600) over it, so
    // that at every moment the folder holds either the previous set or the new one, whole.
    // The reason when it fails.
    std::optional<std::string> write(const std::string& text, const RecoveryInfo& info);
    // Removes this editor's set; the lock stays.
    void discard();
    // The normal end: discards and gives up the lock file.
    void close();

    // Removes what editors that are gone left behind and no start can offer: temporary
    // files, and lock files without a set (an editor killed before its first autosave, or
    // whose set was recovered or discarded). Only files of editors whose lock nobody holds
    // are touched; sets that can be offered stay.
    void removeLeftovers();
    // The newest set whose lock nobody holds, claimed for this editor until it is removed
    // or this store ends; the others stay for later starts. A set that is there but cannot
    // be read as one is set aside, renamed (not removed) so that no start offers it again,
    // and its lock file goes.
    std::optional<LeftRecovery> claimNewestLeft();
    // Every set claimNewestLeft could claim, newest first, all claimed for this editor: for a
    // start that opens each lost drawing in a window of its own.
    std::vector<LeftRecovery> claimAllLeft();
    // Hands a claimed set over to `other`, which then reads, removes or lets go of it as its
    // own claim; the lock is held all along. False when this store has no such claim.
    bool handOver(const LeftRecovery& left, RecoveryStore& other);
    // The names the damaged sets were given by claimNewestLeft, to be told once.
    const std::vector<std::string>& setAside() const { return damagedSets; }
    // The claimed set's drawing text; nothing when it is missing, not a plain file or
    // unreasonably large.
    std::optional<std::string> readLeft(const LeftRecovery& left) const;
    // Deletes a claimed set, its temporary files and its lock file, and lets its lock go.
    void removeLeft(const LeftRecovery& left);

    // Keeps `text` as the set of a lost editor named `id`, offered, recovered and removed
    // by the calls above like any other: a drawing this start found outside the store. The
    // same id replaces what an earlier start kept under it. The reason when it cannot.
    std::optional<std::string> keepLeft(const std::string& id, const std::string& text,
                                        const RecoveryInfo& info);

    // For tests: `stopHere` is asked after each operation on the folder's files (a file
    // made, written, flushed, closed, renamed or removed). When it answers true the store
    // stops at that point as a killed editor would: nothing after it runs, nothing is
    // tidied, and every later call does nothing.
    void setStopPoint(std::function<bool()> stopHere) { stopPoint = std::move(stopHere); }

  private:
    struct EditorFiles {
        bool lock = false, set = false, drawing = false, info = false;
        std::vector<std::string> temporaries;
    };
    std::string pathOf(const std::string& id, const char* suffix) const;
    std::map<std::string, EditorFiles> filesByEditor() const;
    std::optional<LeftRecovery> readableSet(const std::string& id, const EditorFiles& files) const;
    int lockGoneEditor(const std::string& id) const;
    bool proceed();
    bool removeFile(const std::string& path);
    bool removeLockFile(const std::string& id, int fd);
    std::optional<std::string> writeOwnerOnly(const std::string& path, const std::string& bytes);
    void releaseClaims();
    void setAsideDamaged(const std::string& id, int lockFd);

    std::string root;
    std::string ownId;
    int lockFd = -1;
    std::map<std::string, int> claims; // id -> its lock, held
    std::vector<std::string> damagedSets;
    std::function<bool()> stopPoint;
    bool stopped = false;
};

// The set file's bytes and their reading; a damaged or cut one reads as nothing.
struct RecoverySet {
    RecoveryInfo info;
    std::string text;
};
std::string formatRecoverySet(const RecoveryInfo& info, const std::string& text);
std::optional<RecoverySet> parseRecoverySet(const std::string& bytes);

// An older editor's side file; a damaged one reads as nothing.
std::string formatRecoveryInfo(const RecoveryInfo& info);
std::optional<RecoveryInfo> parseRecoveryInfo(const std::string& text);

} // namespace cse
