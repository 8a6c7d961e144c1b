// Feeds arbitrary bytes to the .cs reader. Besides crashes, leaks, undefined behaviour and
// hangs, it checks that whatever was read saves as a text that reads back to the same
// drawing: writing, reading and writing again gives the same bytes.
//
// It drives the reader and the writer on one element table, the way an open file does: the
// reader fills an empty table, the links whose sides no longer meet are ended, and the
// writer writes what is left. A whole editor state around it (its snapshot and clipboard
// tables, the document's bookkeeping) cost several times the reading and tests nothing the
// reader does. A fresh table is built once; before each read the working table is
// overwritten with it, every byte of every slot, which leaves nothing of the previous input
// behind and costs a copy instead of fifty creations. Coverage guides it through the reader
// and the writer only; the tables are built without it.
//
// Its comparisons are not traced: the reader compares bytes with characters and counts with
// small numbers, which mutation finds by itself. Traced, every byte of every number cost a
// few callbacks, a third of the time, and the same number of inputs reached the same edges.
//
// fuzz-covers: document
// fuzz-compares: untraced
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <streambuf>
#include <string>

#include "document/CsReader.h"
#include "document/CsWriter.h"
#include "model/Connection.h"
#include "model/Element.h"
#include "model/Grid.h"

namespace cse {

namespace {

// The grid and corner squares of a new editor after start-up: the reader puts corners onto
// the grid as the editor would.
struct Drawing {
    static constexpr CornerPoints kFreshCorners{{{-50, 50}, {-50, -50}, {50, -50}, {50, 50}}};
    int32_t spacing = 10;
    bool snapOn = true;
    bool started = true;
    Grid grid{spacing, snapOn, started};
    ElementTable table;
    ElementTable fresh = [] {
        ElementTable t;
        t.create(kFreshCorners);
        return t;
    }();
    std::string longName;

    // The text written, in `text`: the caller's strings keep their room from input to input.
    void readThenWrite(const char* bytes, std::size_t size, std::string& text) {
        table = fresh;
        longName.clear();
        InputBuffer buffer(bytes, size);
        std::istream in(&buffer);
        readCrossSection(table, grid, longName, in);
        // What saving does first: only links whose sides still meet are written.
        updateConnections(table);
        crossSectionTextInto(text, table, longName);
    }

  private:
    // The bytes as a stream, read where they lie rather than copied into one.
    struct InputBuffer : std::streambuf {
        InputBuffer(const char* bytes, std::size_t size) {
            char* first = const_cast<char*>(bytes); // only ever read
            setg(first, first, first + size);
        }
    };
};

} // namespace

} // namespace cse

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static cse::Drawing drawing;
    static std::string first, second;
    drawing.readThenWrite(reinterpret_cast<const char*>(data), size, first);
    drawing.readThenWrite(first.data(), first.size(), second);
    if (second != first) std::abort();
    return 0;
}
