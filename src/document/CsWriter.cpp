#include "document/CsWriter.h"

#include <charconv>
#include <iterator>
#include <ostream>
#include <vector>

#include "model/Element.h"

namespace {
constexpr const char* kLineEnd = "\r\n";
constexpr const char* kSideWords[] = {"left", "bottom", "right", "top"};

// A character that would end the line or the file when it is read back (or make the file
// look binary) cannot go into the long name's line; it is written as a blank instead, so
// that the counts stay on line 2 and the file reloads.
std::string longNameLine(std::string name) {
    for (char& c : name)
        if (c == '\r' || c == '\n' || c == '\x1a' || c == '\0') c = ' ';
    return name;
}

struct LinkLine {
    int32_t first, second;
    Side firstSide, secondSide;
};

// Slot number -> position among the slots in use (0 for a free slot).
std::vector<int32_t> positions(const ElementTable& drawing) {
    std::vector<int32_t> pos(kMaxElements + 1, 0);
    int32_t next = 0;
    for (int n = 1; n <= kMaxElements; ++n)
        if (drawing[n].used) pos[n] = ++next;
    return pos;
}

std::vector<LinkLine> linkLines(const ElementTable& drawing, const std::vector<int32_t>& pos) {
    std::vector<LinkLine> lines;
    for (int n = 1; n <= kMaxElements; ++n) {
        if (!drawing[n].used) continue;
        for (const auto& conn : drawing[n].connections) {
            // A partner outside the table or not in use has no position to write.
            if (!conn.connected || n >= conn.otherSlot || conn.otherSlot > kMaxElements ||
                pos[conn.otherSlot] == 0)
                continue;
            lines.push_back({pos[n], pos[conn.otherSlot], conn.side, conn.otherSide});
        }
    }
    return lines;
}
} // namespace

// Built in a buffer of its own: a file writes eight of these per element, and joining
// four temporary strings for each was most of the writing.
std::string formatCoordinate(int32_t units) {
    const int64_t v = units;
    const int64_t magnitude = v < 0 ? -v : v;
    const int64_t cents = magnitude % 100;
    char text[24]; // "-21474836.48" at most
    char* end = text;
    if (v < 0) *end++ = '-';
    end = std::to_chars(end, std::end(text), magnitude / 100).ptr;
    *end++ = '.';
    *end++ = static_cast<char>('0' + cents / 10);
    *end++ = static_cast<char>('0' + cents % 10);
    return std::string(text, end);
}

void writeCrossSection(const ElementTable& drawing, const std::string& longName,
                       std::ostream& out) {
    const auto pos = positions(drawing);
    const auto links = linkLines(drawing, pos);
    int32_t used = 0;
    for (const auto& elem : drawing)
        used += elem.used ? 1 : 0;

    out << longNameLine(longName) << kLineEnd;
    out << used << ' ' << links.size() << kLineEnd;
    for (const auto& elem : drawing) {
        if (!elem.used) continue;
        for (const auto& c : elem.corners)
            out << '(' << formatCoordinate(c.x) << ' ' << formatCoordinate(c.y) << ") ";
        out << kLineEnd;
    }
    for (const auto& l : links)
        out << l.first << ' ' << kSideWords[l.firstSide & 3] << ' ' << l.second << ' '
            << kSideWords[l.secondSide & 3] << kLineEnd;
}
