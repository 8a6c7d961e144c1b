#include "settings/RecentFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "settings/SharedFile.h"
#include "settings/UserFolders.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kHeader = "cross-section-editor recent files 1";
// A list of eight paths is small; a larger file is not ours.
constexpr std::uintmax_t kMaxListSize = 64 * 1024;

bool acceptable(const std::string& path) {
    return !path.empty() && fs::path(path).is_absolute() &&
           path.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}
} // namespace

std::string recentFilesPath() {
    const std::string folder = configFolder();
    if (folder.empty()) return {};
    return (fs::path(folder) / "cross-section-editor" / "recent-files").string();
}

RecentFiles::RecentFiles(std::string listFile) : listFile(std::move(listFile)) {
    load();
}

void RecentFiles::load() {
    list.clear();
    std::error_code ec;
    if (!fs::is_regular_file(listFile, ec) || fs::file_size(listFile, ec) > kMaxListSize) return;
    std::ifstream in(listFile, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return;
    while (std::getline(in, line) && int(list.size()) < kMaxFiles)
        if (acceptable(line) && std::find(list.begin(), list.end(), line) == list.end())
            list.push_back(line);
}

void RecentFiles::add(const std::string& path) {
    if (!acceptable(path)) return;
    change([&] {
        list.erase(std::remove(list.begin(), list.end(), path), list.end());
        list.insert(list.begin(), path);
        if (int(list.size()) > kMaxFiles) list.resize(kMaxFiles);
    });
}

void RecentFiles::remove(const std::string& path) {
    change([&] { list.erase(std::remove(list.begin(), list.end(), path), list.end()); });
}

void RecentFiles::change(const std::function<void()>& edit) {
    const std::string target = listFile.empty() ? std::string() : writeTarget(listFile);
    std::optional<FileLock> lock;
    if (!target.empty()) lock.emplace(target);
    // What other editors added since this one last looked comes first.
    if (lock && lock->held()) load();
    edit();
    if (lock && lock->held()) save();
}

void RecentFiles::save() const {
    std::ostringstream out;
    out << kHeader << '\n';
    for (const auto& file : list)
        out << file << '\n';
    // A list that cannot be written is only a convenience lost.
    replaceLockedFile(writeTarget(listFile), out.str());
}
