#include "document/CsReader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <exception>
#include <istream>
#include <optional>
#include <string_view>

#include "model/Element.h"
#include "model/Rounding.h"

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
constexpr int kEnd = -1;
constexpr int kCtrlZ = 26;
// Binary files are told apart from text the way version-control tools do it: a NUL byte
// near the start. The look goes past a Ctrl-Z, because formats such as PNG put one in
// their signature precisely so that text readers stop before the binary part.
constexpr std::size_t kBinaryProbe = 8000;

// Ends the reading at once; the number is what the user is told.
struct IoError {
    int code;
};

int lastSystemError() {
    return errno != 0 ? errno : EIO;
}

// How many characters a stream holds in its buffer, which are taken without another read.
// in_avail says the same while the buffer holds any, but when it is empty it answers what
// the source still has, and taking that many reads again. Only a class derived from the
// stream buffer may look at the ends of its buffer.
struct GetArea : std::streambuf {
    static std::streamsize held(const std::streambuf& source) {
        return (source.*&GetArea::egptr)() - (source.*&GetArea::gptr)();
    }
};

// The file as the reader sees it: 8-bit characters, ending at the physical end or at the
// first Ctrl-Z, whichever comes first. It is read in blocks, and a line is taken as one run
// up to its end rather than character by character: reading was most of the cost of a load.
class CsText {
  public:
    // `line` counts the lines as they are taken, from 1: where a problem is found is told by it.
    CsText(std::istream& in, int64_t& lineNumber) : input(in), lineNumber(lineNumber) {
        // The first block is read whole before anything is taken from it, and its error ends
        // the reading at once.
        fill();
        if (failed) throw IoError{failure};
        if (std::memchr(buffer.data(), '\0', size) != nullptr)
            throw IoError{kInvalidNumericFormat};
    }

    int peek() {
        if (ended || (position == size && !fill())) return kEnd;
        const int c = static_cast<unsigned char>(buffer[position]);
        if (c == kCtrlZ) {
            ended = true;
            return kEnd;
        }
        if (c == 0) throw IoError{kInvalidNumericFormat};
        return c;
    }
    int get() {
        const int c = peek();
        if (c == kEnd) return c;
        ++position;
        // A carriage return ends a line, and so does a line feed unless it ends a CR LF.
        if (c == '\n' ? !afterReturn : c == '\r') ++lineNumber;
        afterReturn = c == '\r';
        return c;
    }

    // Takes the rest of the line and its end: a carriage return, a carriage return with a
    // line feed, or a line feed alone, so that files edited on any system load. The
    // characters before the end go to `line` unless it is null; a line longer than `limit`
    // makes the file invalid.
    void takeLine(std::string* line, std::size_t limit) {
        for (;;) {
            if (ended || (position == size && !fill())) return;
            // The block ends in a NUL of its own, so the C library's scan stops there at the
            // latest; a NUL in the file stops it too and is reported below.
            const std::size_t run = std::strcspn(buffer.data() + position, "\r\n\x1a");
            if (line != nullptr) {
                if (run > limit - line->size()) throw IoError{kInvalidNumericFormat};
                line->append(buffer.data() + position, run);
            }
            position += run;
            if (run != 0) afterReturn = false;
            if (position < size) break;
        }
        const int c = get();
        if (c == '\r' && peek() == '\n') get();
    }

  private:
    // The next block of the file; false at its end. A block cut short by an error still
    // gives what it read: the error ends the reading only where it happened, with the
    // number the failing read set. Only the stream may read from the file, one read at a
    // time (the look at the next character): what its buffer then holds is copied out
    // without another read. A bulk read that fails part-way would not say how much it had
    // taken, and readsome asks the stream for more than it holds when its buffer is empty.
    bool fill() {
        if (failed) throw IoError{failure};
        size = 0;
        position = 0;
        while (size < kBinaryProbe) {
            errno = 0;
            if (input.peek() == std::istream::traits_type::eof()) break;
            const std::streamsize room = static_cast<std::streamsize>(kBinaryProbe - size);
            const std::streamsize held = std::min(GetArea::held(*input.rdbuf()), room);
            if (held > 0) {
                size += static_cast<std::size_t>(input.rdbuf()->sgetn(buffer.data() + size, held));
                continue;
            }
            // A stream without a buffer of its own gives the character alone.
            const auto c = input.get();
            if (c == std::istream::traits_type::eof()) break;
            buffer[size++] = static_cast<char>(c);
        }
        if (input.bad()) {
            failed = true;
            failure = lastSystemError();
        }
        buffer[size] = '\0';
        if (size == 0) {
            if (failed) throw IoError{failure};
            ended = true;
        }
        return size != 0;
    }

    std::istream& input;
    int64_t& lineNumber;
    bool afterReturn = false;
    // A buffer of its own rather than a string: most files are far shorter than one block,
    // and a string would be allocated and zeroed over its whole length for every file read.
    // The first block is also where a NUL byte marks the file as binary. One more byte holds
    // the NUL that ends the block.
    std::array<char, kBinaryProbe + 1> buffer;
    std::size_t size = 0;
    std::size_t position = 0;
    bool ended = false;
    bool failed = false;
    int failure = 0;
};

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

const char* skipDigits(const char* p, const char* end) {
    while (p != end && isDigit(*p))
        ++p;
    return p;
}

// Sign, digits with an optional period and fraction, an optional exponent: the whole
// token and nothing else. This keeps out what the C library would also take (inf, nan,
// hex floats), none of which a .cs file can mean.
bool isPlainReal(std::string_view s) {
    const char* p = s.data();
    const char* const end = p + s.size();
    if (p != end && (*p == '+' || *p == '-')) ++p;
    const char* intEnd = skipDigits(p, end);
    bool mantissa = intEnd != p;
    p = intEnd;
    if (p != end && *p == '.') {
        const char* fracEnd = skipDigits(p + 1, end);
        mantissa = mantissa || fracEnd != p + 1;
        p = fracEnd;
    }
    if (!mantissa) return false;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p != end && (*p == '+' || *p == '-')) ++p;
        const char* expEnd = skipDigits(p, end);
        if (expEnd == p) return false;
        p = expEnd;
    }
    return p == end;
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
    Reader(ElementTable& drawing, std::string& longName, std::istream& in, ReadReport& report,
           const ProblemListener& told, int64_t& lineNumber)
        : drawing(drawing), longName(longName), text(in, lineNumber), report(report),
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
    void skipLine() {
        text.takeLine(nullptr, 0);
    }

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
            elem.corners[k].setPosition({x, y}, true);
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
    std::string& longName;
    CsText text;
    ReadReport& report;
    const ProblemListener& told;
    int64_t& lineNumber;
    std::string line;
    bool tooMany = false;
};
} // namespace

namespace {
// The form nearly every coordinate has: a sign, at most 16 significant digits before the
// period, at most two after it, nothing else. Its units are an exact integer, the one the general
// path below also rounds to, got without the C library's conversion, which was the cost of
// reading an element line. Nothing when the token has another form.
std::optional<int64_t> exactUnits(std::string_view token) {
    const char* p = token.data();
    const char* const end = p + token.size();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* const first = p;
    while (p != end && *p == '0')
        ++p;
    const char* const significant = p;
    // Up to 16 digits are taken; a 17th sends the token down the general path.
    const char* const last = significant + std::min<std::ptrdiff_t>(end - significant, 16);
    int64_t units = 0;
    for (; p != last && isDigit(*p); ++p)
        units = units * 10 + (*p - '0');
    if (p != end && isDigit(*p)) return std::nullopt;
    bool digits = p != first;
    int scale = 2;
    if (p != end && *p == '.') {
        for (++p; scale > 0 && p != end; --scale, ++p) {
            if (!isDigit(*p)) return std::nullopt;
            units = units * 10 + (*p - '0');
            digits = true;
        }
    }
    if (p != end || !digits) return std::nullopt;
    for (; scale > 0; --scale)
        units *= 10;
    return negative ? -units : units;
}
} // namespace

int32_t parseCoordinate(std::string_view token) {
    if (const auto units = exactUnits(token))
        return *units >= INT32_MIN && *units <= INT32_MAX ? static_cast<int32_t>(*units) : 0;
    if (!isPlainReal(token)) return 0;
    const char* first = token.data();
    const char* last = first + token.size();
    if (*first == '+') ++first; // from_chars takes no plus sign
    long double value = 0;
    if (std::from_chars(first, last, value).ec != std::errc()) return 0; // beyond long double
    // The units are the value rounded half to even, so exactly the values in
    // [INT32_MIN - 0.5, INT32_MAX + 0.5) round into 32 bits; both bounds are exact in a
    // long double.
    const long double units = value * 100.0L;
    if (!(units >= -2147483648.5L && units < 2147483647.5L)) return 0;
    return roundHalfEven(units);
}

ReadOutcome readCrossSection(ElementTable& drawing, std::string& longName, std::istream& in,
                             const ProblemListener& told) {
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
        Reader reader(drawing, longName, in, report, told, lineNumber);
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
