/*
 * Keeps key=value settings in memory and in one text file that other editors may change too.
 * readFrom fills the map from the file's bytes, and lookups read only that map. set, remove and
 * removePrefix go through change, which supplies the reread, the edit and the new text for one
 * shared save. When that save does not succeed, keptProblem holds the reason.
 */
#include "settings/Preferences.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <string_view>

#include "files/SharedFile.h"
#include "files/SmallFile.h"
#include "settings/UserFolders.h"

namespace cse {

namespace fs = std::filesystem;

namespace {
// A few hundred short lines at most; a larger file is not ours.
constexpr std::size_t kMaxFileSize = 256 * 1024;

// '=' is not among them, so the first '=' of a line ends its key.
bool keyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '.' || c == '-' || c == '_' || c == '/';
}

// Why a file that cannot be read whole is not written.
const char* const kNotWhole = "it cannot be read whole";

bool validValue(const std::string& value) {
    // The length 3 keeps the NUL in the searched set; without it the string would end before it.
    return value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}
} // namespace

std::string preferencesPath() {
    const std::string folder = configFolder();
    if (folder.empty()) return {};
    return (fs::path(folder) / "cross-section-editor" / "preferences").string();
}

bool Preferences::validKey(const std::string& key) {
    if (key.empty() || key.size() > 200) return false;
    for (char c : key)
        if (!keyChar(c)) return false;
    return true;
}

Preferences::Preferences(std::string file) : file(std::move(file)) {
    load();
}

void Preferences::load() {
    readFrom(readSmallFile(file, kMaxFileSize));
}

void Preferences::readFrom(const SmallFile& read) {
    // Rereading replaces the map, so a key another editor removed does not linger here.
    values.clear();
    otherLines.clear();
    if (file.empty()) return;
    // A file larger than the limit is used as far as it holds whole lines.
    std::string_view text = read.status == SmallFile::Status::TooLarge
                                ? std::string_view(read.bytes).substr(0, wholeLines(read.bytes).size())
                                : std::string_view(read.bytes);
    // Left in place, the mark would make the first line's key invalid.
    if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    while (!text.empty()) {
        const auto nl = text.find('\n');
        std::string line(text.substr(0, nl));
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // A line ending in CRLF would otherwise fail validValue because of its '\r'.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only the first '=' splits: "a=b=c" gives key "a" and value "b=c".
        const auto equals = line.find('=');
        const std::string key = line.substr(0, equals);
        if (equals == std::string::npos || !validKey(key) || !validValue(line)) {
            // Lines that are not settings are kept for text() to write back; blank ones are
            // dropped.
            if (!line.empty()) otherLines += line + '\n';
            continue;
        }
        // Of a repeated key the last line wins, and the next save writes it once.
        values[key] = line.substr(equals + 1);
    }
}

std::optional<std::string> Preferences::value(const std::string& key) const {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

bool Preferences::flag(const std::string& key, bool fallback) const {
    const auto v = value(key);
    // A missing key equals neither string, so it gets the fallback, as does a value such as
    // "true".
    if (v == "1") return true;
    if (v == "0") return false;
    return fallback;
}

std::map<std::string, std::string> Preferences::withPrefix(const std::string& prefix) const {
    std::map<std::string, std::string> found;
    // The map is sorted, so keys sharing a prefix stand together from lower_bound on; an empty
    // prefix matches them all.
    for (auto it = values.lower_bound(prefix);
         it != values.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        found.insert(*it);
    return found;
}

bool Preferences::set(const std::string& key, const std::string& value) {
    // Checked before change, so a refused pair touches neither the map nor the file.
    if (!validKey(key) || !validValue(value)) return false;
    change([&] { values[key] = value; });
    return true;
}

void Preferences::remove(const std::string& key) {
    change([&] { values.erase(key); });
}

void Preferences::removePrefix(const std::string& prefix) {
    change([&] {
        // erase returns the next entry, which keeps the loop valid while it removes.
        for (auto it = values.lower_bound(prefix);
             it != values.end() && it->first.compare(0, prefix.size(), prefix) == 0;)
            it = values.erase(it);
    });
}

template <class Edit> void Preferences::change(Edit&& edit) {
    // What other editors chose since this one last looked comes first; the choice holds
    // for this run at least.
    const SharedEdit outcome = reloadChangeAndSave(
        file, kMaxFileSize, [&](const SmallFile& read) { readFrom(read); }, edit,
        [&] { return text(); });
    switch (outcome.outcome) {
    case SharedEdit::Outcome::Written: keptProblem.clear(); break;
    case SharedEdit::Outcome::Unchanged: keptProblem = kNotWhole; break;
    case SharedEdit::Outcome::Failed: keptProblem = outcome.reason; break;
    case SharedEdit::Outcome::NotLocked:
        // Without a path there is nothing to save to, so no problem is reported.
        keptProblem = file.empty() ? std::string() : "another program holds it or it cannot be opened";
        break;
    }
}

std::string Preferences::text() const {
    std::ostringstream out;
    // Each kept line ends in a line break, so the first setting starts on its own line.
    out << otherLines;
    for (const auto& [key, value] : values)
        out << key << '=' << value << '\n';
    return out.str();
}

} // namespace cse
