#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/SmallFile.h"

namespace cse {

// A small INI file layer that behaves like the classic private-profile functions: every call
// reads the file afresh and reads or writes one key, so other programs' sections, keys,
// comments and blank lines survive untouched.
//
// The file: a section starts at a line "[name]"; a key line is "name=value"; lines starting
// with ';' are comments. Section and key names match without regard to (ASCII) case and
// around blanks; values lose their surrounding blanks when read. The first matching section
// and the first matching key in it win.

// Where the settings file lives: VARNEL.INI in the config folder (configFolder():
// $XDG_CONFIG_HOME when that variable holds an absolute path, else ~/.config). Empty when
// there is no such folder. The folder is made by the first write.
std::string profilePath();

// The value of `key` in `section`, or `deflt` when the file, the section or the key is
// missing or the file cannot be read (a file larger than kMaxProfileSize is read as far as
// its first kMaxProfileSize bytes hold whole lines). The answer passes through a buffer of 1024 characters
// as it always did: at most 1023 characters come back, and a NUL ends the value.
std::string readProfileString(const std::string& section, const std::string& key,
                              const std::string& deflt, const std::string& path);

// Sets `key` in `section` to `value`: the key's line is replaced where it stands, a missing
// key goes after the last key of its section (right after the header when it has none, so
// blank lines and comments that lead into the next section stay with it), a missing section
// at the end of the file, after a blank line. The file keeps its line ends (LF for a new
// file) and is written through writeFile, so an interrupted write leaves the old file whole;
// it is read and written under its lock (see FileLock), so editors writing keys at the same
// moment keep each other's. Answers false, changing nothing, when the file cannot be read
// whole or written (a file the user may not write included), or when a name or the value
// could not be read back as written (a line break, a NUL, an '=' in a key, a ']' in a
// section, an empty name).
bool writeProfileString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& path);

// The settings file is read at most this far: a larger one is used as far as its first
// kMaxProfileSize bytes hold whole lines, and is never written.
inline constexpr std::size_t kMaxProfileSize = 1 << 20;
inline constexpr const char* kTooLargeProfile = "it is larger than 1 MiB and is kept as it is";

// The settings file read once, for reading many keys with readProfileText: a file larger than
// kMaxProfileSize as far as its first kMaxProfileSize bytes hold whole lines (TooLarge).
SmallFile readProfileFile(const std::string& path);

// Writes several keys in one read, change and write of the file under its lock, as
// writeProfileString writes one. Nothing when written; otherwise why not, empty when there
// is nothing more to say than that it could not be (kTooLargeProfile for a file too large).
struct ProfileEntry {
    std::string section, key, value;
};
std::optional<std::string> writeProfileEntries(const std::vector<ProfileEntry>& entries,
                                               const std::string& path);

// The same two on the file's text instead of the file: what readProfileString answers for a
// file holding `text`, and the text writeProfileString would leave in it (nothing when it
// would refuse the write). The settings fuzzer works on these, in memory.
std::string readProfileText(std::string_view text, const std::string& section,
                            const std::string& key, const std::string& deflt);
std::optional<std::string> writeProfileText(std::string_view text, const std::string& section,
                                            const std::string& key, const std::string& value);

} // namespace cse
