#include "settings/Profile.h"

#include "files/SharedFile.h"
#include "files/SmallFile.h"
#include "settings/UserFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

namespace cse {

namespace {

constexpr std::size_t kValueBuffer = 1024;
constexpr std::string_view kBlanks = " \t\r\v\f";

constexpr std::array<bool, 256> kBlankChars = [] {
    std::array<bool, 256> blanks{};
    for (char c : kBlanks)
        blanks[static_cast<unsigned char>(c)] = true;
    return blanks;
}();

bool isBlank(char c) {
    return kBlankChars[static_cast<unsigned char>(c)];
}

// Every line of the file is looked at for every key a load reads or a save writes, so the
// blanks are skipped here directly rather than through the library's search for each
// character.
std::string_view trimStart(std::string_view s) {
    const char* first = s.data();
    const char* const last = first + s.size();
    while (first != last && isBlank(*first))
        ++first;
    return {first, static_cast<std::size_t>(last - first)};
}

std::string_view trim(std::string_view s) {
    s = trimStart(s);
    const char* last = s.data() + s.size();
    while (last != s.data() && isBlank(last[-1]))
        --last;
    return {s.data(), static_cast<std::size_t>(last - s.data())};
}

// The part of `s` before the first `c`, or nothing when `c` is not in it.
std::optional<std::string_view> before(std::string_view s, char c) {
    const void* at = std::memchr(s.data(), c, s.size());
    if (at == nullptr) return std::nullopt;
    return std::string_view(s.data(), static_cast<std::size_t>(static_cast<const char*>(at) - s.data()));
}

// ASCII only: the result must not depend on the user's locale.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// What comes back through the caller's fixed buffer: the text up to a NUL, at most 1023
// characters of it.
std::string buffered(std::string_view s) {
    s = s.substr(0, s.find('\0'));
    return std::string(s.substr(0, kValueBuffer - 1));
}

// One line of the file with its own line end ("\r\n", "\n", or "" for a last line without
// one), so that lines we do not change are written back byte for byte. Both are views into
// the file's text: a load reads a dozen keys from the same small file, so no line is copied
// just to be looked at.
struct Line {
    std::string_view text;
    std::string_view end;
};

// The line starting at `start`, which moves on to the next one: its text, and its end
// ("\r\n", "\n", or "" for a last line without one). A carriage return not followed by a
// line feed belongs to the text.
Line nextLine(std::string_view bytes, std::size_t& start) {
    const auto nl = bytes.find('\n', start);
    if (nl == std::string_view::npos) {
        const Line last{bytes.substr(start), ""};
        start = bytes.size();
        return last;
    }
    const bool crlf = nl > start && bytes[nl - 1] == '\r';
    const Line line{bytes.substr(start, (crlf ? nl - 1 : nl) - start), crlf ? "\r\n" : "\n"};
    start = nl + 1;
    return line;
}

// The start of the first line at or after `from` (itself a line start) whose first character
// that is not blank is '[': the only lines that can be headers. Lines without one are passed
// over by the library's byte search instead of one by one: outside the section a read or a
// write looks for, nothing else matters. The end of the text when there is none.
std::size_t nextHeaderLine(std::string_view bytes, std::size_t from) {
    for (std::size_t at = from; (at = bytes.find('[', at)) != std::string_view::npos; ++at) {
        std::size_t lineStart = at;
        while (lineStart > from && isBlank(bytes[lineStart - 1]))
            --lineStart;
        if (lineStart == from || bytes[lineStart - 1] == '\n') return lineStart;
        // A '[' within a line: go on from the next line.
        at = bytes.find('\n', at);
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    return bytes.size();
}

enum class Kind { Other, Section, Key };

struct Parsed {
    Kind kind = Kind::Other;
    std::string_view name;     // the section's or the key's name, trimmed
    std::string_view rawValue; // a key's value as it stands: trim it to use it
};

// What a line is, told by its first character that is not blank: nothing (a blank line, a
// comment), a header, or a key line. The blanks at the line's end never matter: neither a
// header's name nor a key's name reaches them, and a value is trimmed where it is used.
// A '[' line without ']' is no header: it stays in the section it is in, as no key.
Parsed classify(std::string_view line) {
    const auto t = trimStart(line);
    if (t.empty() || t.front() == ';') return {};
    if (t.front() == '[') {
        const auto name = before(t.substr(1), ']');
        if (!name) return {};
        return {Kind::Section, trim(*name), {}};
    }
    const auto name = before(t, '=');
    if (!name) return {};
    const auto trimmedName = trim(*name);
    if (trimmedName.empty()) return {};
    return {Kind::Key, trimmedName, t.substr(name->size() + 1)};
}

// Whether the line holds anything: not blank, not a comment.
bool hasContent(std::string_view line) {
    const auto t = trimStart(line);
    return !t.empty() && t.front() != ';';
}

bool hasAny(std::string_view s, std::string_view chars) {
    return s.find_first_of(chars) != std::string_view::npos;
}

// Names and values that the reader would not give back as they were written.
bool writable(std::string_view section, std::string_view key, std::string_view value) {
    using namespace std::string_view_literals;
    const auto breaks = "\r\n\0"sv;
    return !section.empty() && !key.empty() && !hasAny(section, breaks) && !hasAny(section, "]") &&
           !hasAny(key, breaks) && !hasAny(key, "=") && key.front() != '[' && key.front() != ';' &&
           !hasAny(value, breaks);
}

} // namespace

std::string profilePath() {
    const std::string folder = configFolder();
    return folder.empty() ? std::string() : (std::filesystem::path(folder) / "VARNEL.INI").string();
}

namespace {
// Where a key is in a file's text (after its byte-order mark), or where it would go, found in
// one pass over its headers and the lines of its section, without keeping a list of lines: a
// load reads and a save writes a dozen keys in the same file.
struct KeyPlace {
    // The line end new lines get: that of the file's first ended line, LF for a new file.
    std::string_view eol = "\n";
    // The first line of the section, if there is one. A new key goes after its last content
    // line (not blank, not a comment), or right after the header when it has none.
    bool sectionFound = false;
    std::size_t insertAt = 0;       // the offset just past that line and its end
    bool insertAfterUnended = false; // that line is the last and has no end
    // The first matching key line in the section: where its text starts, how long it is,
    // the key's name as the file spells it and its value as it stands.
    std::optional<std::size_t> keyAt;
    std::size_t keyLength = 0;
    std::string_view keyName;
    std::string_view rawValue;
};

KeyPlace findKey(std::string_view bytes, std::string_view section, std::string_view key) {
    KeyPlace place;
    if (const auto nl = bytes.find('\n'); nl != std::string_view::npos)
        place.eol = nl > 0 && bytes[nl - 1] == '\r' ? "\r\n" : "\n";
    bool inSection = false;
    for (std::size_t start = 0; start < bytes.size();) {
        // Outside the section only its header counts.
        if (!inSection) start = nextHeaderLine(bytes, start);
        if (start == bytes.size()) break;
        const std::size_t lineStart = start;
        const Line line = nextLine(bytes, start);
        const Parsed p = classify(line.text);
        if (p.kind == Kind::Section) {
            if (inSection) break;
            if (sameName(p.name, section)) {
                inSection = place.sectionFound = true;
                place.insertAt = start;
                place.insertAfterUnended = line.end.empty();
            }
            continue;
        }
        if (!inSection) continue;
        if (p.kind == Kind::Key && !place.keyAt && sameName(p.name, key)) {
            place.keyAt = lineStart;
            place.keyLength = line.text.size();
            place.keyName = p.name;
            place.rawValue = p.rawValue;
        }
        if (hasContent(line.text)) {
            place.insertAt = start;
            place.insertAfterUnended = line.end.empty();
        }
    }
    return place;
}
} // namespace

// The text is spliced where the write goes; every other byte stays as it was.
std::optional<std::string> writeProfileText(std::string_view text, const std::string& section,
                                            const std::string& key, const std::string& value) {
    const auto sec = trim(section);
    const auto name = trim(key);
    if (!writable(sec, name, value)) return std::nullopt;
    std::string_view bytes = text;
    if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
    const std::size_t bomSize = text.size() - bytes.size();
    const KeyPlace place = findKey(bytes, sec, name);
    const std::string_view eol = place.eol;

    std::string out;
    out.reserve(text.size() + sec.size() + name.size() + value.size() + 16);
    if (place.keyAt) {
        // The key's line is replaced where it stands, in the file's spelling of the name.
        const std::size_t at = bomSize + *place.keyAt;
        out.append(text.substr(0, at)).append(place.keyName).append("=").append(value);
        out.append(text.substr(at + place.keyLength));
    } else if (place.sectionFound) {
        const std::size_t at = bomSize + place.insertAt;
        out.append(text.substr(0, at));
        if (place.insertAfterUnended) out.append(eol);
        out.append(name).append("=").append(value).append(eol);
        out.append(text.substr(at));
    } else {
        // A new section goes at the end, after a blank line unless the file ends in one. The
        // last line's own "\r" of a CR LF end is a blank, so it may stay in the line looked at.
        out.append(text);
        if (!bytes.empty()) {
            const bool ended = bytes.back() == '\n';
            const auto body = bytes.substr(0, bytes.size() - (ended ? 1 : 0));
            const auto nl = body.rfind('\n');
            if (!ended) out.append(eol);
            if (!trim(body.substr(nl == std::string_view::npos ? 0 : nl + 1)).empty())
                out.append(eol);
        }
        out.append("[").append(sec).append("]").append(eol);
        out.append(name).append("=").append(value).append(eol);
    }
    return out;
}

std::string readProfileText(std::string_view text, const std::string& section,
                            const std::string& key, const std::string& deflt) {
    if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    const KeyPlace place = findKey(text, trim(section), trim(key));
    return buffered(place.keyAt ? trim(place.rawValue) : std::string_view(deflt));
}

SmallFile readProfileFile(const std::string& path) {
    SmallFile file = readSmallFile(path, kMaxProfileSize);
    if (file.status == SmallFile::Status::TooLarge) file.bytes = wholeLines(file.bytes);
    return file;
}

std::string readProfileString(const std::string& section, const std::string& key,
                              const std::string& deflt, const std::string& path) {
    return readProfileText(readProfileFile(path).bytes, section, key, deflt);
}

std::optional<std::string> writeProfileEntries(const std::vector<ProfileEntry>& entries,
                                               const std::string& path) {
    // A write the reader could not give back is refused before the file is even read.
    for (const auto& e : entries)
        if (!writable(trim(e.section), trim(e.key), e.value)) return std::string();
    if (path.empty()) return std::string();
    // Read, changed and written under the file's lock: a key another editor writes at the
    // same moment is read before these are added, never overwritten by an older copy. A
    // file not read whole is never written: the rest of it would be lost.
    std::optional<std::string> problem;
    const SharedEdit edit =
        editSharedFile(path, kMaxProfileSize, [&](const SmallFile& file) -> std::optional<std::string> {
            if (file.status == SmallFile::Status::TooLarge) {
                problem = kTooLargeProfile;
                return std::nullopt;
            }
            if (!file.known()) return std::nullopt;
            std::string text = file.bytes;
            for (const auto& e : entries) {
                auto next = writeProfileText(text, e.section, e.key, e.value);
                if (!next) return std::nullopt;
                text = std::move(*next);
            }
            return text;
        });
    if (edit.outcome == SharedEdit::Outcome::Written) return std::nullopt;
    return problem.value_or(std::string());
}

bool writeProfileString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& path) {
    return !writeProfileEntries({{section, key, value}}, path);
}

} // namespace cse
