#include "level/CsReader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <istream>
#include <string_view>

#include "app/core/State.h"
#include "model/Rounding.h"

std::string NotFoundMessage(const std::string& fileName) {
    return "File '" + fileName + "' not found.";
}

std::string IoErrorMessage(int code) {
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

int LastSystemError() { return errno != 0 ? errno : EIO; }

// The file as the reader sees it: 8-bit characters, one at a time with one of look-ahead,
// ending at the physical end or at the first Ctrl-Z, whichever comes first.
class CsText {
public:
    explicit CsText(std::istream& in) : in_(in) { Probe(); }

    int Peek() {
        if (next_ == kNone) next_ = Fetch();
        return next_;
    }
    int Get() {
        int c = Peek();
        if (c != kEnd) next_ = kNone;
        return c;
    }

private:
    void Probe() {
        errno = 0;
        probe_.resize(kBinaryProbe);
        in_.read(probe_.data(), static_cast<std::streamsize>(probe_.size()));
        probe_.resize(static_cast<std::size_t>(in_.gcount()));
        if (in_.bad()) throw IoError{LastSystemError()};
        if (probe_.find('\0') != std::string::npos) throw IoError{kInvalidNumericFormat};
    }

    int Fetch() {
        if (ended_) return kEnd;
        int c;
        if (probePos_ < probe_.size()) {
            c = static_cast<unsigned char>(probe_[probePos_++]);
        } else {
            errno = 0;
            c = in_.get();
            if (c == std::istream::traits_type::eof()) {
                if (in_.bad()) throw IoError{LastSystemError()};
                ended_ = true;
                return kEnd;
            }
        }
        if (c == kCtrlZ) {
            ended_ = true;
            return kEnd;
        }
        if (c == 0) throw IoError{kInvalidNumericFormat};
        return c;
    }

    std::istream& in_;
    std::string probe_;
    std::size_t probePos_ = 0;
    int next_ = kNone;
    bool ended_ = false;
};

bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

// A blank, a tab, a line end or any other control character: what the integer reads skip.
bool IsSpace(int c) { return c != kEnd && c <= ' '; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view s, std::size_t i) {
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i;
}

// Sign, digits with an optional period and fraction, an optional exponent: the whole
// token and nothing else. This keeps out what the C library would also take (inf, nan,
// hex floats), none of which a .cs file can mean.
bool IsPlainReal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t intEnd = SkipDigits(s, i);
    std::size_t mantissaDigits = intEnd - i;
    i = intEnd;
    if (i < s.size() && s[i] == '.') {
        std::size_t fracEnd = SkipDigits(s, i + 1);
        mantissaDigits += fracEnd - (i + 1);
        i = fracEnd;
    }
    if (mantissaDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expEnd = SkipDigits(s, i);
        if (expEnd == i) return false;
        i = expEnd;
    }
    return i == s.size();
}

// Takes the next token of an element line: everything up to the first blank (all of the
// rest when there is none), then drops the token and the blanks after it.
std::string_view NextToken(std::string_view& rest) {
    std::string_view token = rest.substr(0, rest.find(' '));
    rest.remove_prefix(token.size());
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    return token;
}

class Reader {
public:
    Reader(State& state, std::istream& in) : S(state), text_(in) {}

    bool Read() {
        S.Level.LongName = ReadLine();
        int32_t n = ReadInteger();
        int32_t m = ReadInteger();
        SkipLine();
        int32_t read = ReadElements(n);
        bool result = ReadConnections(m, read);
        UpdateConnections(S);
        return result;
    }

private:
    // A carriage return, a carriage return with a line feed, or a line feed alone ends a
    // line: files edited on any system load.
    template <class Sink>
    void TakeLine(Sink sink) {
        int c;
        while ((c = text_.Get()) != kEnd && !IsLineEnd(c)) sink(static_cast<char>(c));
        if (c == '\r' && text_.Peek() == '\n') text_.Get();
    }
    std::string ReadLine() {
        std::string line;
        TakeLine([&](char c) { line += c; });
        return line;
    }
    void SkipLine() {
        TakeLine([](char) {});
    }

    // Skips blanks and line ends, then takes the run of characters above blank as a
    // signed decimal integer. At the end of the file the integer reads as 0.
    int32_t ReadInteger() {
        while (IsSpace(text_.Peek())) text_.Get();
        if (text_.Peek() == kEnd) return 0;
        bool negative = false, digits = false, valid = true, first = true;
        int64_t value = 0;
        for (int c = text_.Peek(); c != kEnd && !IsSpace(c); c = text_.Peek(), first = false) {
            text_.Get();
            if (first && (c == '+' || c == '-')) {
                negative = c == '-';
            } else if (IsDigit(static_cast<char>(c))) {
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
    TSide ReadSideWord() {
        static constexpr std::string_view kWords[] = {"LEFT", "BOTTOM", "RIGHT", "TOP"};
        constexpr std::size_t kLongest = 6;
        text_.Get();
        std::string word;
        int c;
        while ((c = text_.Get()) != kEnd && c != ' ' && !IsLineEnd(c)) {
            // Only the first few letters can matter; a longer word matches nothing.
            if (word.size() <= kLongest)
                word += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
        for (int s = 0; s < 4; ++s)
            if (word == kWords[s]) return TSide(s);
        return sdLeft;
    }

    // Element line k goes into slot k. Only 50 slots exist: further declared lines are
    // skipped so that the links after them are still found. Answers how many were read.
    int32_t ReadElements(int32_t n) {
        const int32_t count = std::clamp(n, 0, MaxElems);
        for (int k = 1; k <= count; ++k) {
            ParseElementLine(S.Elems[k], ReadLine());
            S.Elems[k].Used = true;
        }
        if (n > MaxElems) {
            for (int64_t k = MaxElems + 1; k <= n && text_.Peek() != kEnd; ++k) SkipLine();
            S.host().showMessage(kTooManyElementsMessage);
        }
        return count;
    }

    void ParseElementLine(TElems& elem, std::string line) {
        if (!line.empty()) line.erase(0, 1);
        std::replace(line.begin(), line.end(), '(', ' ');
        std::replace(line.begin(), line.end(), ')', ' ');
        std::string_view rest = line;
        for (int k = 1; k <= 4; ++k) {
            int32_t x = ParseCoordinate(std::string(NextToken(rest)));
            int32_t y = ParseCoordinate(std::string(NextToken(rest)));
            elem.Corners[k].SetPosition({x, y}, true);
        }
    }

    // Links name elements by their line among the element lines; both halves are set.
    bool ReadConnections(int32_t m, int32_t elemsRead) {
        auto valid = [&](int32_t e) { return e >= 1 && e <= elemsRead; };
        for (int64_t c = 1; c <= m; ++c) {
            int32_t i = ReadInteger();
            if (!valid(i)) return InvalidConnection();
            TSide s1 = ReadSideWord();
            int32_t j = ReadInteger();
            if (!valid(j)) return InvalidConnection();
            TSide s2 = ReadSideWord();
            Link(S.Elems[i].Connections[s1 + 1], j, s2);
            Link(S.Elems[j].Connections[s2 + 1], i, s1);
        }
        return true;
    }
    static void Link(TConnection& conn, int32_t otherElem, TSide otherSide) {
        conn.OtherElem = otherElem;
        conn.OtherSide = otherSide;
        conn.Connected = true;
    }
    bool InvalidConnection() {
        S.host().showMessage(kInvalidConnectionMessage);
        return false;
    }

    State& S;
    CsText text_;
};
} // namespace

int32_t ParseCoordinate(const std::string& token) {
    if (!IsPlainReal(token)) return 0;
    const char* first = token.data();
    const char* last = first + token.size();
    if (*first == '+') ++first; // from_chars takes no plus sign
    long double value = 0;
    if (std::from_chars(first, last, value).ec != std::errc()) return 0; // beyond long double
    const long double units = std::nearbyintl(value * 100.0L);
    if (!(units >= static_cast<long double>(INT32_MIN) &&
          units <= static_cast<long double>(INT32_MAX)))
        return 0;
    return RoundHalfEven(value * 100.0L);
}

bool ReadCrossSection(State& S, std::istream& in) {
    try {
        Reader reader(S, in);
        return reader.Read();
    } catch (const IoError& e) {
        // The links read so far stay marked, without the geometric check.
        S.host().showMessage(IoErrorMessage(e.code));
        return true;
    }
}
