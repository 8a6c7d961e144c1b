// The recovery files' text: the side information (the original file, when the drawing was
// written, what was known of the file) and, in a set, the drawing after it.
#include <filesystem>
#include <sstream>
#include <string_view>

#include "recovery/RecoveryStore.h"

namespace cse {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kInfoHeader = "cross-section-editor recovery 1";
constexpr std::string_view kSetHeader = "cross-section-editor recovery 2";
constexpr std::string_view kDrawingKey = "drawing ";

void putInfoLines(std::ostringstream& s, const RecoveryInfo& info) {
    s << "time " << info.writtenAt << '\n';
    // A path with a line break cannot be kept on one line; the drawing is then kept untitled.
    if (info.originalPath.find_first_of("\r\n") == std::string::npos)
        s << "path " << info.originalPath << '\n';
    if (info.previousContent) s << "previous\n";
    if (info.original)
        s << "stamp " << info.original->size << ' ' << info.original->modifiedNs << ' '
          << info.original->hash << ' ' << info.original->hashed << '\n';
}

// Reads the side information after `header`'s line. With `drawing`, the lines end at one
// "drawing <size>", and `drawing` gets what follows it, which must be exactly that size.
std::optional<RecoveryInfo> parseInfo(std::string_view text, std::string_view header,
                                      std::string_view* drawing) {
    auto nextLine = [&text](std::string_view& line) {
        if (text.empty()) return false;
        const auto end = text.find('\n');
        line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        return true;
    };
    std::string_view line;
    if (!nextLine(line) || line != header) return std::nullopt;
    RecoveryInfo info;
    bool haveTime = false;
    bool haveDrawing = false;
    while (!haveDrawing && nextLine(line)) {
        const std::string value(line.substr(line.find(' ') == std::string_view::npos
                                                ? line.size()
                                                : line.find(' ') + 1));
        if (line.starts_with("time ")) {
            std::istringstream v(value);
            haveTime = bool(v >> info.writtenAt);
        } else if (line == "previous") {
            info.previousContent = true;
        } else if (line.starts_with("path ")) {
            info.originalPath = value;
        } else if (line.starts_with("stamp ")) {
            std::istringstream v(value);
            FileStamp stamp;
            if (v >> stamp.size >> stamp.modifiedNs >> stamp.hash) {
                // Older sets hashed the whole file and say nothing of how much.
                if (!(v >> stamp.hashed)) stamp.hashed = stamp.size;
                info.original = stamp;
            }
        } else if (drawing && line.starts_with(kDrawingKey)) {
            std::istringstream v(value);
            std::size_t size = 0;
            if (!(v >> size) || !v.eof() || size != text.size()) return std::nullopt;
            *drawing = text;
            haveDrawing = true;
        }
    }
    if (!haveTime || (drawing && !haveDrawing)) return std::nullopt;
    // Only an absolute path names a file: anything else would depend on where the next
    // editor happens to start.
    if (!info.originalPath.empty() && !fs::path(info.originalPath).is_absolute()) {
        info.originalPath.clear();
        info.original.reset();
    }
    return info;
}
} // namespace

std::string formatRecoveryInfo(const RecoveryInfo& info) {
    std::ostringstream s;
    s << kInfoHeader << '\n';
    putInfoLines(s, info);
    return s.str();
}

std::optional<RecoveryInfo> parseRecoveryInfo(const std::string& text) {
    return parseInfo(text, kInfoHeader, nullptr);
}

std::string formatRecoverySet(const RecoveryInfo& info, const std::string& text) {
    std::ostringstream s;
    s << kSetHeader << '\n';
    putInfoLines(s, info);
    s << kDrawingKey << text.size() << '\n' << text;
    return s.str();
}

std::optional<RecoverySet> parseRecoverySet(const std::string& bytes) {
    std::string_view drawing;
    auto info = parseInfo(bytes, kSetHeader, &drawing);
    if (!info) return std::nullopt;
    return RecoverySet{std::move(*info), std::string(drawing)};
}

} // namespace cse
