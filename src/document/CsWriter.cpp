#include "document/CsWriter.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <iterator>
#include <ostream>
#include <string>

#include "model/Element.h"

namespace cse {

namespace {
constexpr const char* kLineEnd = "\r\n";
constexpr const char* kSideWords[] = {"left", "bottom", "right", "top"};

// A character that would end the line or the file when it is read back (or make the file
// look binary) cannot go into the long name's line; it is written as a blank instead, so
// that the counts stay on line 2 and the file reloads.
void putLongNameLine(std::string& text, const std::string& name) {
    text.assign(name);
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\x1a' || c == '\0') c = ' ';
}

struct LinkLine {
    int32_t first, second;
    Side firstSide, secondSide;
};

// At most one line per side of every slot, kept where it is built rather than on the heap.
struct LinkLines {
    std::array<LinkLine, 4 * kMaxElements> lines;
    std::size_t count = 0;

    void add(const LinkLine& line) { lines[count++] = line; }
    std::size_t size() const { return count; }
    auto begin() const { return lines.begin(); }
    auto end() const { return lines.begin() + static_cast<std::ptrdiff_t>(count); }
};

// Slot number -> position among the slots in use (0 for a free slot).
using Positions = std::array<int32_t, kMaxElements + 1>;

Positions positions(const ElementTable& drawing) {
    Positions pos{};
    int32_t next = 0;
    for (int n = 1; n <= kMaxElements; ++n)
        if (drawing[n].used) pos[n] = ++next;
    return pos;
}

LinkLines linkLines(const ElementTable& drawing, const Positions& pos) {
    LinkLines lines;
    for (int n = 1; n <= kMaxElements; ++n) {
        if (!drawing[n].used) continue;
        for (const auto& conn : drawing[n].connections) {
            // A partner outside the table or not in use has no position to write.
            if (!conn.connected || n >= conn.otherSlot || conn.otherSlot > kMaxElements ||
                pos[conn.otherSlot] == 0)
                continue;
            lines.add({pos[n], pos[conn.otherSlot], conn.side, conn.otherSide});
        }
    }
    return lines;
}

// Written straight into the caller's buffer: a file writes eight of these per element, and
// joining temporary strings for each was most of the writing. At most 12 characters
// ("-21474836.48").
char* putCoordinate(char* out, int32_t units) {
    const int64_t v = units;
    const int64_t magnitude = v < 0 ? -v : v;
    const int64_t cents = magnitude % 100;
    if (v < 0) *out++ = '-';
    out = std::to_chars(out, out + 11, magnitude / 100).ptr;
    *out++ = '.';
    *out++ = static_cast<char>('0' + cents / 10);
    *out++ = static_cast<char>('0' + cents % 10);
    return out;
}

void appendNumber(std::string& text, int64_t n) {
    char digits[24];
    text.append(digits, std::to_chars(digits, std::end(digits), n).ptr);
}
} // namespace

std::string formatCoordinate(int32_t units) {
    char text[12];
    return std::string(text, putCoordinate(text, units));
}

// The text is put together in one string: a stream insertion per field cost more than the
// formatting.
void crossSectionTextInto(std::string& text, const ElementTable& drawing,
                          const std::string& longName) {
    const auto pos = positions(drawing);
    const auto links = linkLines(drawing, pos);
    int32_t used = 0;
    for (const auto& elem : drawing)
        used += elem.used ? 1 : 0;

    putLongNameLine(text, longName);
    text.reserve(text.size() + 128 + static_cast<std::size_t>(used) * 104 + links.size() * 32);
    text += kLineEnd;
    appendNumber(text, used);
    text += ' ';
    appendNumber(text, static_cast<int64_t>(links.size()));
    text += kLineEnd;
    for (const auto& elem : drawing) {
        if (!elem.used) continue;
        char line[4 * 28 + 2]; // per corner "(" x " " y ") ", then the line end
        char* end = line;
        for (const auto& c : elem.corners) {
            *end++ = '(';
            end = putCoordinate(end, c.x);
            *end++ = ' ';
            end = putCoordinate(end, c.y);
            *end++ = ')';
            *end++ = ' ';
        }
        *end++ = '\r';
        *end++ = '\n';
        text.append(line, end);
    }
    for (const auto& l : links) {
        appendNumber(text, l.first);
        text += ' ';
        text += kSideWords[l.firstSide & 3];
        text += ' ';
        appendNumber(text, l.second);
        text += ' ';
        text += kSideWords[l.secondSide & 3];
        text += kLineEnd;
    }
}

std::string crossSectionText(const ElementTable& drawing, const std::string& longName) {
    std::string text;
    crossSectionTextInto(text, drawing, longName);
    return text;
}

void writeCrossSection(const ElementTable& drawing, const std::string& longName,
                       std::ostream& out) {
    const std::string text = crossSectionText(drawing, longName);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace cse
