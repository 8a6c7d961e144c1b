// Feeds arbitrary bytes to the .cs reader. Besides crashes, leaks, undefined behaviour and
// hangs, it checks that whatever was read saves as a text that reads back to the same
// drawing: writing, reading and writing again gives the same bytes.
//
// One editor state serves the whole run and is reset before every read, which leaves it as
// a new one would be: building three fresh tables for each read cost more than the reading.
// Coverage guides it through the document layer, the reader and writer; the tables it resets
// and fills are built without it.
//
// fuzz-covers: document
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "editor/EditorState.h"

namespace {
std::string ReadThenWrite(EditorState& state, const std::string& bytes) {
    state.reset();
    state.appStarted = true;
    std::istringstream in(bytes);
    state.document.loadFrom(in, "fuzz.cs");
    std::ostringstream out;
    state.document.writeTo(out);
    return out.str();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static EditorState state;
    const std::string first =
        ReadThenWrite(state, std::string(reinterpret_cast<const char*>(data), size));
    if (ReadThenWrite(state, first) != first) std::abort();
    return 0;
}
