/*
 * Keeps the hidden problems in memory as one text key each and mirrors them in a small file that
 * running editors share. Reading replaces the whole set, a lookup builds the same key and searches
 * for it, and a change is made on freshly read keys before they are written back. With an empty
 * path the set lives in memory alone.
 */
#include "problems/HiddenProblems.h"

#include <filesystem>
#include <string_view>

#include "files/SmallFile.h"
#include "files/UserFolders.h"

namespace cse {

namespace {
constexpr const char* kHeader = "cross-section-editor hidden problems 1";
constexpr std::size_t kMaxSize = 4 * 1024 * 1024;
constexpr std::size_t kMaxNameLength = 32 * 1024;

// One line of the file: the id, the place and the file's name, which comes last so that
// it may hold blanks and tabs.
std::string keyOf(const std::string& fileName, const Problem& problem) {
    // Neither slots nor parts enter the key, so two problems of one check at the same place in a
    // file are hidden together, and a problem whose place moves shows again. Near corners at (120,
    // -40) give near-corners, 120, -40 and the name, parted by tabs.
    return std::string(problemId(problem.check)) + '\t' + std::to_string(problem.place.x) + '\t' +
           std::to_string(problem.place.y) + '\t' + fileName;
}
} // namespace

std::string hiddenProblemsPath() {
    const std::string folder = stateFolder();
    if (folder.empty()) return {};
    return (std::filesystem::path(folder) / "cross-section-editor" / "hidden-problems").string();
}

HiddenProblems::HiddenProblems(std::string path) : path(std::move(path)) {
    reload();
}

// A line break in the name would split its key over two lines when read back. The length 3 is
// spelled out because a plain C string would end before the zero byte.
bool HiddenProblems::canHide(const std::string& fileName) {
    return !fileName.empty() && fileName.size() <= kMaxNameLength &&
           std::filesystem::path(fileName).is_absolute() &&
           fileName.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

bool HiddenProblems::isHidden(const std::string& fileName, const Problem& problem) const {
    return canHide(fileName) && keys.count(keyOf(fileName, problem)) != 0;
}

void HiddenProblems::reload() {
    if (path.empty()) return;
    readFrom(readSmallFile(path, kMaxSize));
}

void HiddenProblems::readFrom(const SmallFile& file) {
    keys.clear();
    std::string_view rest = file.bytes;
    bool first = true;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        // A last line without its end was cut short.
        if (end == std::string_view::npos && !file.whole()) break;
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (first) {
            // The keys are already cleared here, so a file with another header counts as holding
            // none.
            if (line != kHeader) return;
            first = false;
        } else if (!line.empty()) {
            keys.emplace(line);
        }
    }
}

std::string HiddenProblems::text() const {
    std::string all = std::string(kHeader) + '\n';
    for (const std::string& key : keys)
        all += key + '\n';
    return all;
}

SharedEdit HiddenProblems::setHidden(const std::string& fileName, const Problem& problem,
                                     bool hidden) {
    if (!canHide(fileName)) return {};
    const std::string key = keyOf(fileName, problem);
    const auto change = [&] {
        if (hidden)
            keys.insert(key);
        else
            keys.erase(key);
    };
    if (path.empty()) {
        change();
        return {};
    }
    return reloadChangeAndSave(
        path, kMaxSize, [&](const SmallFile& read) { readFrom(read); }, change,
        [&] { return text(); });
}

} // namespace cse
