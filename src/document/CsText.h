#pragma once
// The reader's view of a .cs file: blocks of 8-bit text taken line by line, with the line
// count that problems are told by. Only the reader uses it.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <string>

#include "document/CsReader.h"

namespace cse {

namespace cs_text {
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

inline int lastSystemError() {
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
} // namespace cs_text

} // namespace cse
