#include "settings/RecentFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string_view>

#include "files/SharedFile.h"
#include "settings/UserFolders.h"

namespace cse {

namespace fs = std::filesystem;

namespace {
constexpr const char* kHeader = "cross-section-editor recent files 1";
// A name may be longer than the system takes in one call (PATH_MAX) and still open; one far
// longer than any folder tree holds is not kept.
constexpr std::size_t kMaxNameLength = 32 * 1024;
// Eight of the longest names kept, with the header; a larger file is not ours.
constexpr std::size_t kMaxListSize = 8 * (kMaxNameLength + 1) + 1024;
static_assert(RecentFiles::kMaxFiles <= 8);

bool acceptable(const std::string& path) {
    return !path.empty() && path.size() <= kMaxNameLength && fs::path(path).is_absolute() &&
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
    readFrom(readSmallFile(listFile, kMaxListSize));
}

void RecentFiles::readFrom(const SmallFile& read) {
    list.clear();
    std::string_view text = read.bytes;
    auto nextLine = [&text, &read](std::string_view& line) {
        if (text.empty()) return false;
        const auto nl = text.find('\n');
        // A last line without its end was cut short.
        if (nl == std::string_view::npos && !read.whole()) return false;
        line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        return true;
    };
    std::string_view line;
    if (!nextLine(line) || line != kHeader) return;
    while (nextLine(line) && int(list.size()) < kMaxFiles) {
        const std::string file(line);
        if (acceptable(file) && std::find(list.begin(), list.end(), file) == list.end())
            list.push_back(file);
    }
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

// A list that cannot be written is only a convenience lost; one that cannot be read whole is
// never written, so nothing of it is lost either.
void RecentFiles::change(const std::function<void()>& edit) {
    // What other editors added since this one last looked comes first.
    reloadChangeAndSave(
        listFile, kMaxListSize, [&](const SmallFile& read) { readFrom(read); }, edit,
        [&] { return text(); });
}

std::string RecentFiles::text() const {
    std::ostringstream out;
    out << kHeader << '\n';
    for (const auto& file : list)
        out << file << '\n';
    return out.str();
}

} // namespace cse
