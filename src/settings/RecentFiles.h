#pragma once
#include <string>
#include <vector>

// Where the recent-files list lives: its own file beside the settings file's folder,
// $XDG_CONFIG_HOME/cross-section-editor/recent-files (else ~/.config/...), so the settings
// file keeps its layout.
std::string recentFilesPath();

// The files opened or saved last, most recent first, kept in a list file of their own.
// Every change is written at once, so the list survives a crash. Only absolute paths
// without line breaks are kept: anything else in the file is passed over, and a damaged
// or unreadable file is an empty list, never an error.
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
    void save() const;

    std::string listFile;
    std::vector<std::string> list;
};
