// Drives the whole editing core with arbitrary bytes read as a sequence of steps: pointer
// presses, moves and releases with modifier keys, whole clicks and drags, the draw tool, the
// rotation buttons, mirror, align, connect, disconnect, separate, delete, cut, copy, paste,
// insert, new, save to memory and load back, the grid switches, undo and redo. After every step it
// checks what the randomized soak checks (support/Invariants.h): at most one anchor, links
// symmetric and lying on each other, save then load gives the same drawing. A broken check,
// an exception (an out-of-range slot), a crash, a leak or undefined behaviour is a finding.
//
// Each step is one byte choosing the command, then one byte per parameter; a pixel byte b is
// the surface pixel b - 20, so a little off the 200 by 198 surface on every side. Missing
// bytes at the end read as 0. The state is built once and reset before every input.
//
// fuzz-seconds: 30
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <sstream>
#include <string>

#include "editor/ArrayCopies.h"
#include "editor/ClipboardCommands.h"
#include "editor/Commands.h"
#include "editor/CornerStack.h"
#include "editor/DocumentSession.h"
#include "editor/Duplicate.h"
#include "editor/Gestures.h"
#include "editor/NewElements.h"
#include "editor/Transform.h"
#include "editor/HistoryCommands.h"
#include "support/Invariants.h"
#include "view/ViewTransform.h"

namespace cse {

namespace {

// The input, read front to back.
class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : at(data), end(data + size) {}
    bool done() const { return at == end; }
    uint8_t next() { return at == end ? 0 : *at++; }
    Point pixel() {
        const int x = next() - 20;
        return {x, next() - 20};
    }

  private:
    const uint8_t* at;
    const uint8_t* end;
};

using Keys = Modifiers;

Keys keys(Bytes& in) {
    const uint8_t b = in.next();
    return {.ctrl = (b & 1) != 0, .shift = (b & 2) != 0, .suspendSnapping = (b & 4) != 0,
            .alt = (b & 8) != 0};
}

// Press, three moves toward the release point, release: how a hand drags.
void drag(DocumentSession& state, Point a, Point b, Keys k) {
    surfaceMousePress(state, a, k);
    for (int i = 1; i <= 3; ++i)
        surfaceMouseMove(state, {a.x + (b.x - a.x) * i / 3, a.y + (b.y - a.y) * i / 3}, k);
    surfaceMouseRelease(state, b, k);
}

// Two elements drawn side by side on one shared pixel column, both selected and connected:
// the way most links come about, and a long way for a fuzzer to find on its own.
void drawLinkedPair(DocumentSession& state, Point topLeft, int size) {
    const int w = 12 + size % 40;
    setDrawTool(state, true);
    drag(state, topLeft, {topLeft.x + w, topLeft.y + w}, {});
    drag(state, {topLeft.x + 2 * w, topLeft.y + w}, {topLeft.x + w, topLeft.y}, {});
    setDrawTool(state, false);
    const Point first{topLeft.x + w / 2, topLeft.y + w / 2};
    drag(state, first, first, {});
    drag(state, {first.x + w, first.y}, {first.x + w, first.y}, {.ctrl = true, .shift = false, .suspendSnapping = false});
    connectElements(state);
}

void saveAndLoadBack(DocumentSession& state) {
    std::ostringstream out;
    state.document.writeTo(out);
    std::istringstream in(out.str());
    state.document.loadFrom(in, "fuzz.cs");
}

struct Command {
    const char* name;
    void (*run)(DocumentSession&, Bytes&);
};

const Command kCommands[] = {
    {"press", [](DocumentSession& s, Bytes& in) {
         const Point p = in.pixel();
         const Keys k = keys(in);
         surfaceMousePress(s, p, k);
     }},
    {"move", [](DocumentSession& s, Bytes& in) {
         const Point p = in.pixel();
         const Keys k = keys(in);
         surfaceMouseMove(s, p, k);
     }},
    {"release", [](DocumentSession& s, Bytes& in) {
         const Point p = in.pixel();
         const Keys k = keys(in);
         surfaceMouseRelease(s, p, k);
     }},
    {"click", [](DocumentSession& s, Bytes& in) {
         const Point p = in.pixel();
         drag(s, p, p, keys(in));
     }},
    {"drag", [](DocumentSession& s, Bytes& in) {
         const Point a = in.pixel();
         const Point b = in.pixel();
         drag(s, a, b, keys(in));
     }},
    {"draw", [](DocumentSession& s, Bytes& in) {
         const Point a = in.pixel();
         const Point b = in.pixel();
         setDrawTool(s, true);
         drag(s, a, b, {});
         setDrawTool(s, false);
     }},
    {"draw-tool", [](DocumentSession& s, Bytes& in) { setDrawTool(s, (in.next() & 1) != 0); }},
    {"cw10", [](DocumentSession& s, Bytes&) { rotateClockwise10(s); }},
    {"cw15", [](DocumentSession& s, Bytes&) { rotateClockwise15(s); }},
    {"cw90", [](DocumentSession& s, Bytes&) { rotateClockwise90(s); }},
    {"ccw10", [](DocumentSession& s, Bytes&) { rotateCounterClockwise10(s); }},
    {"ccw15", [](DocumentSession& s, Bytes&) { rotateCounterClockwise15(s); }},
    {"ccw90", [](DocumentSession& s, Bytes&) { rotateCounterClockwise90(s); }},
    {"mirror", [](DocumentSession& s, Bytes&) { mirrorHorizontally(s); }},
    {"align", [](DocumentSession& s, Bytes&) { alignSelectionToAnchor(s); }},
    {"connect", [](DocumentSession& s, Bytes&) { connectElements(s); }},
    {"disconnect", [](DocumentSession& s, Bytes&) { disconnectElements(s); }},
    {"separate", [](DocumentSession& s, Bytes&) { separateVertices(s); }},
    {"delete", [](DocumentSession& s, Bytes&) { deleteSelectedElements(s); }},
    {"cut", [](DocumentSession& s, Bytes&) { cutToClipboard(s); }},
    {"copy", [](DocumentSession& s, Bytes&) { copyToClipboard(s); }},
    {"paste", [](DocumentSession& s, Bytes&) { pasteFromClipboard(s); }},
    {"insert", [](DocumentSession& s, Bytes&) { insertNewElement(s); }},
    {"save-load", [](DocumentSession& s, Bytes&) { saveAndLoadBack(s); }},
    {"new", [](DocumentSession& s, Bytes&) { s.document.clear(); }},
    {"snap", [](DocumentSession& s, Bytes&) { s.program.settings.snapToGrid = !s.program.settings.snapToGrid; }},
    {"spacing", [](DocumentSession& s, Bytes& in) { s.program.settings.gridSpacing = in.next() % 34 - 3; }},
    {"pair", [](DocumentSession& s, Bytes& in) {
         const Point p = in.pixel();
         drawLinkedPair(s, p, in.next());
     }},
    // ---- Undo and redo --------------------------------------------------------------------
    // The history's undo and redo. New commands go after them, so that the corpus's step
    // bytes keep their meaning.
    {"undo", [](DocumentSession& s, Bytes&) { undoStep(s); }},
    {"redo", [](DocumentSession& s, Bytes&) { redoStep(s); }},
    // Stacked corners: the keyboard route through a stack, and Keep Links While Dragging.
    {"step-stack", [](DocumentSession& s, Bytes& in) {
         stepThroughCornersAt(s, screenToModel(s.view, in.pixel()));
     }},
    {"keep-links", [](DocumentSession& s, Bytes&) {
         s.program.keepLinksWhileDragging = !s.program.keepLinksWhileDragging;
     }},
    // Typed transforms and copies: angles in steps of 22.5°, factors from 0.5 to 1.25, every
    // pivot, rows of up to four copies.
    {"duplicate", [](DocumentSession& s, Bytes&) { duplicateSelection(s); }},
    {"transform", [](DocumentSession& s, Bytes& in) {
         TransformSpec spec;
         spec.degrees = (in.next() % 16) * 22.5 - 180;
         spec.scaleX = 0.5 + (in.next() % 4) * 0.25;
         spec.scaleY = 0.5 + (in.next() % 4) * 0.25;
         spec.pivot = {static_cast<PivotKind>(in.next() % 4), 3.5, -7};
         transformSelection(s, spec);
     }},
    {"array", [](DocumentSession& s, Bytes& in) {
         ArraySpec spec;
         spec.count = 1 + in.next() % 4;
         spec.offsetX = in.next() % 41 - 20;
         spec.offsetY = in.next() % 41 - 20;
         spec.degrees = (in.next() % 8) * 45;
         spec.pivot = {static_cast<PivotKind>(in.next() % 4), -10, 5};
         spec.linkTouching = (in.next() & 1) != 0;
         makeArray(s, spec);
     }},
    // ---------------------------------------------------------------------------------------
};
constexpr size_t kCommandCount = std::size(kCommands);

// A step sequence longer than this is cut: the checks after each step cost a save and a load.
constexpr int kMaxSteps = 64;

[[noreturn]] void fail(int step, const char* command, const std::string& why) {
    std::fprintf(stderr, "editing_fuzz: step %d (%s): %s\n", step, command, why.c_str());
    std::abort();
}

} // namespace

} // namespace cse

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cse;
    // Built once; the session's state is reset for each input, the other two are wholly
    // overwritten by every check.
    static ProgramSession program, scratchProgram, loadedProgram;
    static DocumentSession state{program}, scratch{scratchProgram}, loaded{loadedProgram};
    program.reset();
    state.reset();
    state.program.appStarted = true;
    state.windowReady = true;
    updateScales(state.view, 200, 198);
    scratch.program.appStarted = true;
    loaded.program.appStarted = true;

    Bytes in(data, size);
    for (int step = 1; step <= kMaxSteps && !in.done(); ++step) {
        const Command& command = kCommands[in.next() % kCommandCount];
        std::string why;
        try {
            command.run(state, in);
            why = CheckAnchors(state);
            if (why.empty()) {
                CloneTable(state, scratch);
                updateConnections(scratch.elements);
                why = CheckLinks(scratch);
                if (why.empty()) why = CheckRoundTrip(scratch, loaded);
            }
        } catch (const std::exception& e) {
            why = std::string("exception: ") + e.what();
        }
        if (!why.empty()) fail(step, command.name, why);
    }
    return 0;
}
