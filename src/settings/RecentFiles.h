#pragma once
#include <functional>
#include <string>
#include <vector>

#include "files/SmallFile.h"

namespace cse {

// Where the recent-files list lives: its own file in the editor's folder under the config
// folder (configFolder()), $XDG_CONFIG_HOME/cross-section-editor/recent-files (else
// ~/.config/...), so the settings file keeps its layout. Empty when there is no config folder.
std::string recentFilesPath();

// The files opened or saved last, most recent first, kept in a list file of their own that
// every running editor shares. A change reads the list on disk first and writes it back at
// once, both under the list's lock (see FileLock), so an entry another editor added is kept
// and two editors adding at the same moment both keep theirs; the file is replaced in one
// rename, so the list survives a crash. Only absolute paths without line breaks are kept:
// anything else in the file is passed over, and a damaged or unreadable file is an empty
// list, never an error. A list whose lock cannot be had (no folder, no permission), that
// cannot be read whole or that the user may not write changes in memory only, for this run,
// and the file stays as it is.
class RecentFiles {
  public:
    static constexpr int kMaxFiles = 8;

    explicit RecentFiles(std::string listFile);

    const std::vector<std::string>& files() const { return list; }
    // Puts the file on top, once.
    void add(const std::string& path);
    void remove(const std::string& path);
    // Reads the list file again.
    void load();

  private:
    void change(const std::function<void()>& edit);
    void readFrom(const SmallFile& read);
    std::string text() const;

    std::string listFile;
    std::vector<std::string> list;
};

} // namespace cse
