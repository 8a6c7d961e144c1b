#include "level/CsWriter.h"

#include <ostream>
#include <vector>

#include "app/core/State.h"

namespace {
constexpr const char* kLineEnd = "\r\n";
constexpr const char* kSideWords[] = {"left", "bottom", "right", "top"};

// A character that would end the line or the file when it is read back (or make the file
// look binary) cannot go into the long name's line; it is written as a blank instead, so
// that the counts stay on line 2 and the file reloads.
std::string LongNameLine(std::string name) {
    for (char& c : name)
        if (c == '\r' || c == '\n' || c == '\x1a' || c == '\0') c = ' ';
    return name;
}

struct LinkLine {
    int32_t first, second;
    TSide firstSide, secondSide;
};

// Slot number -> position among the slots in use (0 for a free slot).
std::vector<int32_t> Positions(const State& S) {
    std::vector<int32_t> pos(MaxElems + 1, 0);
    int32_t next = 0;
    for (int n = 1; n <= MaxElems; ++n)
        if (S.Elems[n].Used) pos[n] = ++next;
    return pos;
}

std::vector<LinkLine> LinkLines(const State& S, const std::vector<int32_t>& pos) {
    std::vector<LinkLine> lines;
    for (int n = 1; n <= MaxElems; ++n) {
        if (!S.Elems[n].Used) continue;
        for (const auto& conn : S.Elems[n].Connections) {
            // A partner outside the table or not in use has no position to write.
            if (!conn.Connected || n >= conn.OtherElem || conn.OtherElem > MaxElems ||
                pos[conn.OtherElem] == 0)
                continue;
            lines.push_back({pos[n], pos[conn.OtherElem], conn.Side, conn.OtherSide});
        }
    }
    return lines;
}
} // namespace

std::string FormatCoordinate(int32_t units) {
    const int64_t v = units;
    const int64_t magnitude = v < 0 ? -v : v;
    const int64_t cents = magnitude % 100;
    return std::string(v < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." +
           (cents < 10 ? "0" : "") + std::to_string(cents);
}

void WriteCrossSection(const State& S, std::ostream& out) {
    const auto pos = Positions(S);
    const auto links = LinkLines(S, pos);
    int32_t used = 0;
    for (const auto& elem : S.Elems) used += elem.Used ? 1 : 0;

    out << LongNameLine(S.Level.LongName) << kLineEnd;
    out << used << ' ' << links.size() << kLineEnd;
    for (const auto& elem : S.Elems) {
        if (!elem.Used) continue;
        for (const auto& c : elem.Corners)
            out << '(' << FormatCoordinate(c.X) << ' ' << FormatCoordinate(c.Y) << ") ";
        out << kLineEnd;
    }
    for (const auto& l : links)
        out << l.first << ' ' << kSideWords[l.firstSide & 3] << ' ' << l.second << ' '
            << kSideWords[l.secondSide & 3] << kLineEnd;
}
