#pragma once
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cse {

// The one way the editor writes a file: documents, exports, the bitmap, the settings file,
// the preferences, the recent list and the recovery sets all go through writeFile. The
// file is never left half written, and it stays what it was: every name of it sees the new
// content, its owner and group stay, its mode stays without the set-id bits.
//
// - Usually the bytes go to a new file beside the target, created readable by the user
//   alone, given the target's owner, group and mode before anything is written, flushed,
//   and renamed over the target; the folder is flushed after.
// - Where a rename cannot keep what the file is (more than one link, an owner or group the
//   user cannot give, a folder the user may not write, a sticky folder where the file is
//   someone else's), the file is written in place instead: first a copy of the old content
//   in the user's own state folder (inPlaceCopyFolder()), flushed; then the new content in
//   place, flushed; then the copy removed. A copy left by a kill is put back over the
//   unfinished file by restoreInterruptedWrites at the next start.
// - Only a regular file is written. A symbolic link keeps the link and writes the file it
//   leads to (through a chain of links, relative targets taken from the folder of the link
//   that names them); one that leads to nothing creates the file it names when that file's
//   folder exists. In a world-writable sticky folder (/tmp) a link is followed only when the
//   user or the folder's owner owns it, as the kernel's protected-symlinks rule has it.
// - A file the user may not write is refused, although the folder's permission alone would
//   let a rename replace it.
// - The temporary file is ".NAME.cse-tmp-" and six letters or digits, beside the target,
//   locked while it is written; such files that no running write holds are what a killed
//   write left, and each write of that target removes them.
// Answers nothing on success, otherwise the reason, with the old file as it was.

// The reason given for a link that the sticky-folder rule refuses.
inline constexpr const char* kSharedFolderLinkRefusal =
    "a link in a shared folder that belongs to another user";

struct WriteRules {
    // False: `path` itself is the target, whatever is there (the recovery store's own files
    // in its private folder).
    bool followLinks = true;
    // A new file's mode, less the umask.
    mode_t newFileMode = 0666;
    // A fixed temporary name the caller alone writes (its own lock held); empty for the
    // usual random one.
    std::string temporary;
    // For tests: asked after each operation on a file (made, owned, given its mode, written,
    // flushed, renamed, removed). When it answers true the write stops there as a killed
    // program would: nothing after it runs and nothing is tidied.
    std::function<bool()> stopHere;
};

std::optional<std::string> writeFile(const std::string& path, const std::string& bytes,
                                     const WriteRules& rules = {});

// The file a write of `path` writes: the end of its chain of links (under the rules above),
// or `path` itself. The reason when no file may be written there.
std::optional<std::string> resolveWriteTarget(const std::string& path, std::string& target);

// Whether `name` (a bare file name) is a temporary name that a write of the file named
// `targetName` makes; and the target's name of such a temporary name.
bool isTemporaryNameFor(const std::string& name, const std::string& targetName);
std::optional<std::string> targetOfTemporaryName(const std::string& name);

// Whether `path` still names the file open as `fd` (no link followed).
bool stillNamed(int fd, const std::string& path);

// The folder for the copies of in-place writes: "cross-section-editor" in the state folder,
// the recovery files' folder. Empty when there is none.
std::string inPlaceCopyFolder();

// A drawing's content from before an in-place write that was killed part-way.
struct InterruptedWrite {
    std::string target;     // the file written, absolute
    std::string oldContent; // what it held before
    int64_t oldModified = 0; // when that was last changed, seconds since the epoch (0: unknown)
    bool putBack = false;   // whether the file holds it again; if not, the copy stays too
    std::string name;       // the copy's name without its ending, the same at every start
};

// Puts back what in-place writes killed part-way left: for each copy in `folder` whose write
// is not running, the old content over a file that does not hold the new content whole.
// One sentence for the user for each file put back or that could not be. The old content
// of a drawing (a ".cs" file) whose write was unfinished is also handed to `offer` before
// its copy goes, so that the user can be offered it as a drawing left by a lost editor.
std::vector<std::string> restoreInterruptedWrites(
    const std::string& folder, const std::function<void(const InterruptedWrite&)>& offer = {});

} // namespace cse
