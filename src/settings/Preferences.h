#pragma once
#include <map>
#include <optional>
#include <string>

#include "files/SmallFile.h"

namespace cse {

// Where the editor keeps the choices that only this editor reads (new switches, key
// bindings, panels): its own file, $XDG_CONFIG_HOME/cross-section-editor/preferences (else
// ~/.config/...). VARNEL.INI stays as other tools expect it. Empty when there is no config
// folder.
std::string preferencesPath();

// The editor's own choices, one "key=value" line each, shared by every running editor. A
// change reads the file on disk first and writes it back at once, both under the file's lock
// (FileLock), so a choice another editor made meanwhile is kept; the file is replaced in one
// rename. A key is letters, digits and ".-_/"; a value is any text without a line break. A
// line that is not of that form is kept as it is when the file is written, and ignored when
// it is read; a UTF-8 byte order mark is skipped; a damaged file reads as no choices, never
// as an error. A file that cannot be read whole (unreadable, or larger than 256 KiB, whose
// whole lines within the limit are still read) is never written, and neither is one whose
// lock cannot be had: a change then holds in memory only, for this run, and `notKept` says
// why.
class Preferences {
  public:
    explicit Preferences(std::string file);

    std::optional<std::string> value(const std::string& key) const;
    // "1" and "0"; anything else, or nothing, is `fallback`.
    bool flag(const std::string& key, bool fallback) const;
    // Every key that starts with `prefix`, with its value.
    std::map<std::string, std::string> withPrefix(const std::string& prefix) const;

    // False, changing nothing, for a key or value that cannot be kept.
    bool set(const std::string& key, const std::string& value);
    bool setFlag(const std::string& key, bool on) { return set(key, on ? "1" : "0"); }
    void remove(const std::string& key);
    // Removes every key that starts with `prefix`.
    void removePrefix(const std::string& prefix);

    // Reads the file again.
    void load();

    static bool validKey(const std::string& key);

    // Why the last change did not reach the file; empty when it did (or there is no file to
    // keep it in).
    const std::string& notKept() const { return keptProblem; }
    const std::string& path() const { return file; }

  private:
    template <class Edit> void change(Edit&& edit);
    std::string text() const;
    void readFrom(const SmallFile& read);

    std::string file;
    std::map<std::string, std::string> values;
    // Lines of the file that are not a choice, kept so that writing loses nothing.
    std::string otherLines;
    std::string keptProblem;
};

} // namespace cse
