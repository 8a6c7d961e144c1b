// Feeds arbitrary bytes to the .cs reader of a fresh editor state. Besides crashes, leaks,
// undefined behaviour and hangs, it checks that whatever was read saves as a text that
// reads back to the same drawing: writing, reading and writing again gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "editor/EditorState.h"

namespace {
std::string ReadThenWrite(const std::string& bytes) {
    EditorState state;
    state.appStarted = true;
    std::istringstream in(bytes);
    state.document.loadFrom(in, "fuzz.cs");
    std::ostringstream out;
    state.document.writeTo(out);
    return out.str();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string first = ReadThenWrite(std::string(reinterpret_cast<const char*>(data), size));
    if (ReadThenWrite(first) != first) std::abort();
    return 0;
}
