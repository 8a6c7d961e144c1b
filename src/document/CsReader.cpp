#include "document/CsReader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <exception>
#include <istream>
#include <string_view>

#include "document/CsText.h"
#include "model/Element.h"

namespace cse {

std::string notFoundMessage(const std::string& fileName) {
    return "File '" + fileName + "' not found.";
}

std::string ioErrorMessage(int code) {
    return "File Load failed. IO error.  Invalid file or file name\rError code: " +
           std::to_string(code);
}

ReadProblem notFoundProblem(const std::string& fileName) {
    return {ProblemKind::NotFound, ProblemSeverity::Unreadable, 0, notFoundMessage(fileName), 0};
}

namespace {
using cs_text::CsText;
using cs_text::IoError;
using cs_text::kEnd;

bool isLineEnd(int c) {
    return c == '\r' || c == '\n';
}

// A blank, a tab, a line end or any other control character: what the integer reads skip.
bool isSpace(int c) {
    return c != kEnd && c <= ' ';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Takes the next token of an element line: everything up to the first blank or parenthesis
// (all of the rest when there is none), then moves `rest` past the token and those after it.
// `rest` points into a line that ends in a NUL and holds none before it.
std::string_view nextToken(const char*& rest) {
    constexpr const char* kBreaks = " ()";
    const std::string_view token(rest, std::strcspn(rest, kBreaks));
    rest += token.size();
    rest += std::strspn(rest, kBreaks);
    return token;
}

class Reader {
  public:
    Reader(ElementTable& drawing, const Grid& grid, std::string& longName, std::istream& in,
           ReadReport& report, const ProblemListener& told, int64_t& lineNumber)
        : drawing(drawing), grid(grid), longName(longName), text(in, lineNumber), report(report),
          told(told), lineNumber(lineNumber) {}

    ReadOutcome read() {
        longName = readLine();
        int32_t n = readInteger();
        int32_t m = readInteger();
        skipLine();
        int32_t read = readElements(n);
        bool linksValid = readConnections(m, read);
        checkLinks(read);
        return {linksValid, linksValid && !tooMany, {}};
    }

  private:
    // The line read last, kept until the next: one buffer serves every line of the file.
    const std::string& readLine() {
        line.clear();
        // Room for an element line as the editor writes it, so that one allocation serves.
        line.reserve(128);
        text.takeLine(&line, kLongestLine);
        return line;
    }
    void skipLine() { text.takeLine(nullptr, 0); }

    // Skips blanks and line ends, then takes the run of characters above blank as a
    // signed decimal integer. At the end of the file the integer reads as 0.
    int32_t readInteger() {
        while (isSpace(text.peek()))
            text.get();
        if (text.peek() == kEnd) return 0;
        bool negative = false, digits = false, valid = true, first = true;
        int64_t value = 0;
        for (int c = text.peek(); c != kEnd && !isSpace(c); c = text.peek(), first = false) {
            text.get();
            if (first && (c == '+' || c == '-')) {
                negative = c == '-';
            } else if (isDigit(static_cast<char>(c))) {
                digits = true;
                // Past 2^31 the value is out of range anyway; stop growing it.
                if (value <= int64_t{INT32_MAX} + 1) value = value * 10 + (c - '0');
            } else {
                valid = false;
            }
        }
        if (negative) value = -value;
        if (!valid || !digits || value < INT32_MIN || value > INT32_MAX)
            throw IoError{kInvalidNumericFormat};
        return static_cast<int32_t>(value);
    }

    // The side word after a number: one character (the blank) is skipped, the word runs to
    // the next blank or line end, which is consumed. Unknown words, and none, mean left.
    Side readSideWord() {
        static constexpr std::string_view kWords[] = {"LEFT", "BOTTOM", "RIGHT", "TOP"};
        constexpr std::size_t kLongest = 6;
        text.get();
        std::string word;
        int c;
        while ((c = text.get()) != kEnd && c != ' ' && !isLineEnd(c)) {
            // Only the first few letters can matter; a longer word matches nothing.
            if (word.size() <= kLongest)
                word += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
        for (int s = 0; s < 4; ++s)
            if (word == kWords[s]) return Side(s);
        return LeftSide;
    }

    // Element line k goes into slot k. Only 50 slots exist: further declared lines are
    // skipped so that the links after them are still found. Answers how many were read.
    int32_t readElements(int32_t n) {
        const int32_t count = std::clamp(n, 0, kMaxElements);
        for (int k = 1; k <= count; ++k) {
            parseElementLine(drawing[k], readLine());
            drawing[k].used = true;
        }
        if (n > kMaxElements) {
            const int64_t firstSkipped = lineNumber;
            for (int64_t k = kMaxElements + 1; k <= n && text.peek() != kEnd; ++k) {
                skipLine();
                ++report.skippedElementLines;
            }
            tell({ProblemKind::TooManyElements, ProblemSeverity::PartLoaded, firstSkipped,
                  kTooManyElementsMessage, 0});
            tooMany = true;
        }
        return count;
    }

    // The first character is dropped, then the line is cut at blanks and parentheses.
    void parseElementLine(Element& elem, const std::string& line) {
        const char* rest = line.c_str();
        if (!line.empty()) ++rest;
        for (int k = 1; k <= 4; ++k) {
            int32_t x = parseCoordinate(nextToken(rest));
            int32_t y = parseCoordinate(nextToken(rest));
            elem.corners[k].setPosition({x, y}, grid);
        }
    }

    // Links name elements by their line among the element lines; both halves are set.
    bool readConnections(int32_t m, int32_t elemsRead) {
        auto valid = [&](int32_t e) { return e >= 1 && e <= elemsRead; };
        for (int64_t c = 1; c <= m; ++c) {
            int32_t i = readInteger();
            if (!valid(i)) return invalidConnection();
            Side s1 = readSideWord();
            int32_t j = readInteger();
            if (!valid(j)) return invalidConnection();
            Side s2 = readSideWord();
            link(drawing[i].connections[s1 + 1], j, s2);
            link(drawing[j].connections[s2 + 1], i, s1);
        }
        return true;
    }
    static void link(Connection& conn, int32_t otherElem, Side otherSide) {
        conn.otherSlot = otherElem;
        conn.otherSide = otherSide;
        conn.connected = true;
    }
    bool invalidConnection() {
        tell({ProblemKind::InvalidConnection, ProblemSeverity::PartLoaded, lineNumber,
              kInvalidConnectionMessage, 0});
        return false;
    }

    // Only links whose sides coincide are kept; those the check ends are the file's links
    // that do not hold, each told once, by its first half in the table's order.
    void checkLinks(int32_t elemsRead) {
        std::array<std::array<bool, 4>, kMaxElements + 1> before{};
        for (int32_t e = 1; e <= elemsRead; ++e)
            for (int s = 0; s < 4; ++s)
                before[e][s] = drawing[e].connections[s + 1].connected;
        updateConnections(drawing);
        const auto dropped = [&](int32_t e, int s) {
            return before[e][s] && !drawing[e].connections[s + 1].connected;
        };
        for (int32_t e = 1; e <= elemsRead; ++e) {
            for (int s = 0; s < 4; ++s) {
                if (!dropped(e, s)) continue;
                const Connection& half = drawing[e].connections[s + 1];
                const int32_t other = half.otherSlot;
                const int otherSide = half.otherSide;
                const bool otherHalfFirst =
                    (other < e || (other == e && otherSide < s)) && other >= 1 &&
                    other <= elemsRead && dropped(other, otherSide) &&
                    drawing[other].connections[otherSide + 1].otherSlot == e &&
                    drawing[other].connections[otherSide + 1].otherSide == s;
                if (!otherHalfFirst)
                    report.droppedLinks.push_back({e, Side(s), other, Side(otherSide)});
            }
        }
    }

    void tell(const ReadProblem& problem) {
        report.problems.push_back(problem);
        if (told) told(problem);
    }

    ElementTable& drawing;
    const Grid& grid;
    std::string& longName;
    CsText text;
    ReadReport& report;
    const ProblemListener& told;
    int64_t& lineNumber;
    std::string line;
    bool tooMany = false;
};
} // namespace

ReadOutcome readCrossSection(ElementTable& drawing, const Grid& grid, std::string& longName,
                             std::istream& in, const ProblemListener& told) {
    ReadReport report;
    int64_t lineNumber = 1;
    const auto stopped = [&](ReadProblem problem) {
        problem.line = lineNumber;
        report.problems.push_back(problem);
        if (told) told(problem);
        // The links read so far stay marked, without the geometric check.
        return ReadOutcome{true, false, std::move(report)};
    };
    try {
        Reader reader(drawing, grid, longName, in, report, told, lineNumber);
        ReadOutcome outcome = reader.read();
        outcome.report = std::move(report);
        return outcome;
    } catch (const IoError& e) {
        return stopped({ProblemKind::ReadFailed, ProblemSeverity::Unreadable, 0,
                        ioErrorMessage(e.code), e.code});
    } catch (const std::exception& e) {
        // Anything else (a stream that throws, memory running out) ends the reading the
        // same way: what was read stays, and the user is told.
        return stopped({ProblemKind::Failed, ProblemSeverity::Unreadable, 0,
                        std::string("File Load failed. ") + e.what(), 0});
    }
}

} // namespace cse
