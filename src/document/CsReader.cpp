#include "document/CsReader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <istream>
#include <string_view>

#include "model/Element.h"
#include "model/Rounding.h"
#include "view/Host.h"

std::string notFoundMessage(const std::string& fileName) {
    return "File '" + fileName + "' not found.";
}

std::string ioErrorMessage(int code) {
    return "File Load failed. IO error.  Invalid file or file name\rError code: " +
           std::to_string(code);
}

namespace {
constexpr int kEnd = -1;
constexpr int kNone = -2;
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

// The file as the reader sees it: 8-bit characters, one at a time with one of look-ahead,
// ending at the physical end or at the first Ctrl-Z, whichever comes first.
class CsText {
  public:
    explicit CsText(std::istream& in) : input(in) { probe(); }

    int peek() {
        if (nextChar == kNone) nextChar = fetch();
        return nextChar;
    }
    int get() {
        int c = peek();
        if (c != kEnd) nextChar = kNone;
        return c;
    }

  private:
    void probe() {
        errno = 0;
        input.read(head.data(), static_cast<std::streamsize>(head.size()));
        headSize = static_cast<std::size_t>(input.gcount());
        if (input.bad()) throw IoError{lastSystemError()};
        if (std::memchr(head.data(), '\0', headSize) != nullptr)
            throw IoError{kInvalidNumericFormat};
    }

    int fetch() {
        if (ended) return kEnd;
        int c;
        if (headPosition < headSize) {
            c = static_cast<unsigned char>(head[headPosition++]);
        } else {
            errno = 0;
            c = input.get();
            if (c == std::istream::traits_type::eof()) {
                if (input.bad()) throw IoError{lastSystemError()};
                ended = true;
                return kEnd;
            }
        }
        if (c == kCtrlZ) {
            ended = true;
            return kEnd;
        }
        if (c == 0) throw IoError{kInvalidNumericFormat};
        return c;
    }

    std::istream& input;
    // A buffer of its own rather than a string: most files are far shorter than the probe,
    // and a string would be allocated and zeroed over its whole length for every file read.
    std::array<char, kBinaryProbe> head;
    std::size_t headSize = 0;
    std::size_t headPosition = 0;
    int nextChar = kNone;
    bool ended = false;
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

std::size_t skipDigits(std::string_view s, std::size_t i) {
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i;
}

// Sign, digits with an optional period and fraction, an optional exponent: the whole
// token and nothing else. This keeps out what the C library would also take (inf, nan,
// hex floats), none of which a .cs file can mean.
bool isPlainReal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t intEnd = skipDigits(s, i);
    std::size_t mantissaDigits = intEnd - i;
    i = intEnd;
    if (i < s.size() && s[i] == '.') {
        std::size_t fracEnd = skipDigits(s, i + 1);
        mantissaDigits += fracEnd - (i + 1);
        i = fracEnd;
    }
    if (mantissaDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expEnd = skipDigits(s, i);
        if (expEnd == i) return false;
        i = expEnd;
    }
    return i == s.size();
}

// Takes the next token of an element line: everything up to the first blank (all of the
// rest when there is none), then drops the token and the blanks after it.
std::string_view nextToken(std::string_view& rest) {
    std::string_view token = rest.substr(0, rest.find(' '));
    rest.remove_prefix(token.size());
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    return token;
}

class Reader {
  public:
    Reader(ElementTable& drawing, std::string& longName, Host& window, std::istream& in)
        : drawing(drawing), longName(longName), window(window), text(in) {}

    ReadOutcome read() {
        longName = readLine();
        int32_t n = readInteger();
        int32_t m = readInteger();
        skipLine();
        int32_t read = readElements(n);
        bool linksValid = readConnections(m, read);
        updateConnections(drawing);
        return {linksValid, linksValid && !tooMany};
    }

  private:
    // A carriage return, a carriage return with a line feed, or a line feed alone ends a
    // line: files edited on any system load.
    template <class Sink> void takeLine(Sink sink) {
        int c;
        while ((c = text.get()) != kEnd && !isLineEnd(c))
            sink(static_cast<char>(c));
        if (c == '\r' && text.peek() == '\n') text.get();
    }
    std::string readLine() {
        std::string line;
        takeLine([&](char c) {
            if (line.size() == kLongestLine) throw IoError{kInvalidNumericFormat};
            line += c;
        });
        return line;
    }
    void skipLine() {
        takeLine([](char) {});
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
            for (int64_t k = kMaxElements + 1; k <= n && text.peek() != kEnd; ++k)
                skipLine();
            window.showMessage(kTooManyElementsMessage);
            tooMany = true;
        }
        return count;
    }

    void parseElementLine(Element& elem, std::string line) {
        if (!line.empty()) line.erase(0, 1);
        std::replace(line.begin(), line.end(), '(', ' ');
        std::replace(line.begin(), line.end(), ')', ' ');
        std::string_view rest = line;
        for (int k = 1; k <= 4; ++k) {
            int32_t x = parseCoordinate(std::string(nextToken(rest)));
            int32_t y = parseCoordinate(std::string(nextToken(rest)));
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
        window.showMessage(kInvalidConnectionMessage);
        return false;
    }

    ElementTable& drawing;
    std::string& longName;
    Host& window;
    CsText text;
    bool tooMany = false;
};
} // namespace

int32_t parseCoordinate(const std::string& token) {
    if (!isPlainReal(token)) return 0;
    const char* first = token.data();
    const char* last = first + token.size();
    if (*first == '+') ++first; // from_chars takes no plus sign
    long double value = 0;
    if (std::from_chars(first, last, value).ec != std::errc()) return 0; // beyond long double
    const long double units = std::nearbyintl(value * 100.0L);
    if (!(units >= static_cast<long double>(INT32_MIN) &&
          units <= static_cast<long double>(INT32_MAX)))
        return 0;
    return roundHalfEven(value * 100.0L);
}

ReadOutcome readCrossSection(ElementTable& drawing, std::string& longName, Host& window,
                             std::istream& in) {
    try {
        Reader reader(drawing, longName, window, in);
        return reader.read();
    } catch (const IoError& e) {
        // The links read so far stay marked, without the geometric check.
        window.showMessage(ioErrorMessage(e.code));
        return {true, false};
    } catch (const std::exception& e) {
        // Anything else (a stream that throws, memory running out) ends the reading the
        // same way: what was read stays, and the user is told.
        window.showMessage(std::string("File Load failed. ") + e.what());
        return {true, false};
    }
}
