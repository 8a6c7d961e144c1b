#include "settings/Profile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kValueBuffer = 1024;
constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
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
// one), so that lines we do not change are written back byte for byte. Both are views: into
// the file's text, or into the new line a write makes, which outlives them. A load reads a
// dozen keys from the same small file, so no line is copied just to be looked at.
struct Line {
    std::string_view text;
    std::string_view end;
};

// A byte-order mark at the start marks the encoding and belongs to no line: it is set aside
// and written back as it was.
struct FileText {
    std::string_view bom;
    std::vector<Line> lines;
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

FileText splitLines(std::string_view bytes) {
    FileText file;
    if (bytes.starts_with(kUtf8Bom)) {
        file.bom = kUtf8Bom;
        bytes.remove_prefix(kUtf8Bom.size());
    }
    auto& lines = file.lines;
    // Counted with the library's byte search rather than byte by byte: a save splits the same
    // file a dozen times, and under a fuzzer's checks a loop over every byte costs the most.
    std::size_t lineCount = 1;
    for (auto nl = bytes.find('\n'); nl != std::string_view::npos; nl = bytes.find('\n', nl + 1))
        ++lineCount;
    lines.reserve(lineCount);
    for (std::size_t start = 0; start < bytes.size();) lines.push_back(nextLine(bytes, start));
    return file;
}

// The line end new lines get: that of the file's first ended line, LF for a new file.
std::string_view fileLineEnd(const std::vector<Line>& lines) {
    for (const auto& l : lines)
        if (!l.end.empty()) return l.end;
    return "\n";
}

enum class Kind { Other, Section, Key };

struct Parsed {
    Kind kind = Kind::Other;
    std::string_view name;  // the section's or the key's name, trimmed
    std::string_view value; // a key's value, trimmed
};

// A '[' line without ']' is no header: it stays in the section it is in, as no key.
Parsed classify(std::string_view text) {
    const auto t = trim(text);
    if (t.empty() || t.front() == ';') return {};
    if (t.front() == '[') {
        const auto close = t.find(']');
        if (close == std::string_view::npos) return {};
        return {Kind::Section, trim(t.substr(1, close - 1)), {}};
    }
    const auto eq = t.find('=');
    if (eq == std::string_view::npos) return {};
    const auto name = trim(t.substr(0, eq));
    if (name.empty()) return {};
    return {Kind::Key, name, trim(t.substr(eq + 1))};
}

// What a write needs of a section: the line after its last content line (not blank, not a
// comment), where a new key goes, and the first matching key, if any.
struct SectionSpan {
    std::size_t insertAt = 0;
    std::optional<std::size_t> key;
};

std::optional<SectionSpan> findSection(const std::vector<Line>& lines, std::string_view section,
                                       std::string_view key) {
    std::optional<SectionSpan> span;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Parsed p = classify(lines[i].text);
        if (p.kind == Kind::Section) {
            if (span) break;
            if (sameName(p.name, section)) span = SectionSpan{i + 1, std::nullopt};
            continue;
        }
        if (!span) continue;
        if (p.kind == Kind::Key && !span->key && sameName(p.name, key)) span->key = i;
        const auto t = trim(lines[i].text);
        if (!t.empty() && t.front() != ';') span->insertAt = i + 1;
    }
    return span;
}

enum class ReadStatus { Ok, Missing, Failed };

// Reads only regular files, and opens without blocking, so a FIFO or a device in the file's
// place cannot hang the program.
ReadStatus readWholeFile(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
    struct stat st {};
    ReadStatus status = ReadStatus::Ok;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) status = ReadStatus::Failed;
    // Read straight into the string, sized by what fstat says and grown if the file grows
    // meanwhile: a settings file is a few hundred bytes, and a large buffer on the stack for
    // each of the many reads of a load cost more than the reading.
    std::size_t done = 0;
    if (status == ReadStatus::Ok) bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    while (status == ReadStatus::Ok) {
        if (done == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n == 0)
            break;
        else if (errno != EINTR)
            status = ReadStatus::Failed;
    }
    bytes.resize(done);
    ::close(fd);
    return status;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the whole new content to a temporary file in the same folder and renames it over
// the target only once it is complete and on disk: a crash or a full disk leaves either the
// old file or the new one, never half of each. A symbolic link keeps pointing at the file it
// names, and an existing file keeps its permissions.
bool replaceFile(const std::string& path, const std::string& bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        target = fs::weakly_canonical(target, ec);
        if (ec) return false;
    }
    if (target.has_parent_path() && !fs::exists(target.parent_path(), ec)) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return false;
    }
    std::string temp = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    struct stat st {};
    bool ok = true;
    if (::stat(target.c_str(), &st) == 0) ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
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

std::string join(const FileText& file) {
    std::size_t size = file.bom.size();
    for (const auto& l : file.lines)
        size += l.text.size() + l.end.size();
    std::string out;
    out.reserve(size);
    out.append(file.bom);
    for (const auto& l : file.lines)
        out.append(l.text).append(l.end);
    return out;
}

// A new line goes after `lines[at - 1]`, which then needs a line end if it was the last.
void insertLine(std::vector<Line>& lines, std::size_t at, std::string_view text,
                std::string_view eol) {
    if (at > 0 && lines[at - 1].end.empty()) lines[at - 1].end = eol;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), Line{text, eol});
}

} // namespace

std::string profilePath() {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid by its own rules and would depend on the
    // current directory, so it is ignored like an empty one.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "VARNEL.INI").string();
    const char* home = std::getenv("HOME");
    std::string base = home && *home ? home : "";
    if (base.empty())
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) base = pw->pw_dir;
    return (fs::path(base) / ".config" / "VARNEL.INI").string();
}

namespace {
// The value of the first matching key in the first matching section, found in one pass over
// the text with the lines cut as a write cuts them: a load reads a dozen keys, and a read
// needs no list of the file's lines.
std::optional<std::string_view> findValue(std::string_view bytes, std::string_view section,
                                          std::string_view key) {
    if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
    bool inSection = false;
    for (std::size_t start = 0; start < bytes.size();) {
        const Parsed p = classify(nextLine(bytes, start).text);
        if (p.kind == Kind::Section) {
            if (inSection) return std::nullopt;
            inSection = sameName(p.name, section);
            continue;
        }
        if (inSection && p.kind == Kind::Key && sameName(p.name, key)) return p.value;
    }
    return std::nullopt;
}
} // namespace

std::string readProfileText(std::string_view text, const std::string& section,
                            const std::string& key, const std::string& deflt) {
    const auto value = findValue(text, trim(section), trim(key));
    return buffered(value ? *value : std::string_view(deflt));
}

std::optional<std::string> writeProfileText(std::string_view text, const std::string& section,
                                            const std::string& key, const std::string& value) {
    const auto sec = trim(section);
    const auto name = trim(key);
    if (!writable(sec, name, value)) return std::nullopt;
    auto file = splitLines(text);
    auto& lines = file.lines;
    const std::string_view eol = fileLineEnd(lines);
    const auto span = findSection(lines, sec, name);
    // The lines a write makes; the views in `lines` point into them until the join.
    std::string keyLine, header;
    if (span && span->key) {
        auto& line = lines[*span->key];
        keyLine = std::string(classify(line.text).name) + "=" + value;
        line.text = keyLine;
    } else if (span) {
        keyLine = std::string(name) + "=" + value;
        insertLine(lines, span->insertAt, keyLine, eol);
    } else {
        if (!lines.empty() && !trim(lines.back().text).empty())
            insertLine(lines, lines.size(), "", eol);
        header = std::string("[").append(sec).append("]");
        keyLine = std::string(name) + "=" + value;
        insertLine(lines, lines.size(), header, eol);
        insertLine(lines, lines.size(), keyLine, eol);
    }
    return join(file);
}

std::string readProfileString(const std::string& section, const std::string& key,
                              const std::string& deflt, const std::string& path) {
    std::string bytes;
    if (readWholeFile(path, bytes) != ReadStatus::Ok) return buffered(deflt);
    return readProfileText(bytes, section, key, deflt);
}

bool writeProfileString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& path) {
    // A write the reader could not give back is refused before the file is even read.
    if (!writable(trim(section), trim(key), value)) return false;
    std::string bytes;
    if (readWholeFile(path, bytes) == ReadStatus::Failed) return false;
    const auto text = writeProfileText(bytes, section, key, value);
    return text && replaceFile(path, *text);
}

bool replaceWholeFile(const std::string& path, const std::string& bytes) {
    return replaceFile(path, bytes);
}
