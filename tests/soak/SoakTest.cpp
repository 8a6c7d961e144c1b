// Random, seeded sequences of gestures and commands against the core, checking after every
// step what must always hold: at most one anchor; links that survive a re-check are
// symmetric and lie on opposite-running coinciding sides; a save and reload gives back the
// same elements and links; every undo gives back the drawing from before its step and
// redo the one after it, and undo then redo gives back the drawing. Any out-of-range slot access throws and counts as a failure.
// A failure prints the seed and the shortest sequence found that still fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "editor/DocumentSession.h"
#include "editor/ClipboardCommands.h"
#include "editor/Commands.h"
#include "editor/Gestures.h"
#include "editor/NewElements.h"
#include "support/FakeHost.h"
#include "support/Invariants.h"
#include "view/ViewTransform.h"
#include "editor/HistoryCommands.h"
#include "history/DrawingSnapshot.h"

namespace cse {

namespace {
enum class OpKind {
    click, CtrlClick, Band, Drag, CtrlDrag, ShiftDrag, Draw, Insert, rotateClockwise10Button, rotateClockwise15Button, rotateClockwise90Button, rotateCounterClockwise10Button,
    rotateCounterClockwise15Button, rotateCounterClockwise90Button, Align, Mirror, Connect, Disconnect, Separate, release, Cut, Copy, Paste, undo,
    clear, SaveLoad, SnapToggle, Spacing, Pair, redo, Count
};

const char* const kOpNames[] = {
    "click", "ctrl-click", "band", "drag", "ctrl-drag", "shift-drag", "draw", "insert", "cw10",
    "cw15", "cw90", "ccw10", "ccw15", "ccw90", "align", "mirror", "connect", "disconnect",
    "separate", "delete", "cut", "copy", "paste", "undo", "new", "save-load", "snap-toggle",
    "spacing", "pair", "redo"};

// An operation with its random parameters drawn up front, so a sequence replays exactly.
struct Op {
    OpKind kind;
    Point a, b; // pixels of press and release
    int value;   // spacing for Spacing
};

std::string Describe(const Op& op) {
    std::ostringstream s;
    s << kOpNames[int(op.kind)] << " (" << op.a.x << "," << op.a.y << ")->(" << op.b.x << ","
      << op.b.y << ") v=" << op.value;
    return s.str();
}

class Session {
public:
    Session() {
        state.program.appStarted = true;
        state.windowReady = true;
        state.attachHost(&host);
        updateScales(state.view, 200, 198);
    }

    void Apply(const Op& op) {
        switch (op.kind) {
        case OpKind::click: gesture(op.a, op.a, false, false); break;
        case OpKind::CtrlClick: gesture(op.a, op.a, true, false); break;
        case OpKind::Band: gesture(op.a, op.b, false, true); break;
        case OpKind::Drag: gesture(op.a, op.b, false, false); break;
        case OpKind::CtrlDrag: gesture(op.a, op.b, true, false); break;
        case OpKind::ShiftDrag: gesture(op.a, op.b, false, true); break;
        case OpKind::Draw:
            setDrawTool(state, true);
            gesture(op.a, op.b, false, false);
            setDrawTool(state, false);
            break;
        case OpKind::Insert: track([&] { insertNewElement(state); }); break;
        case OpKind::rotateClockwise10Button: track([&] { rotateClockwise10(state); }); break;
        case OpKind::rotateClockwise15Button: track([&] { rotateClockwise15(state); }); break;
        case OpKind::rotateClockwise90Button: track([&] { rotateClockwise90(state); }); break;
        case OpKind::rotateCounterClockwise10Button: track([&] { rotateCounterClockwise10(state); }); break;
        case OpKind::rotateCounterClockwise15Button: track([&] { rotateCounterClockwise15(state); }); break;
        case OpKind::rotateCounterClockwise90Button: track([&] { rotateCounterClockwise90(state); }); break;
        case OpKind::Align: track([&] { alignSelectionToAnchor(state); }); break;
        case OpKind::Mirror: track([&] { mirrorHorizontally(state); }); break;
        case OpKind::Connect: track([&] { connectElements(state); }); break;
        case OpKind::Disconnect: track([&] { disconnectElements(state); }); break;
        case OpKind::Separate: track([&] { separateVertices(state); }); break;
        case OpKind::release: track([&] { deleteSelectedElements(state); }); break;
        case OpKind::Cut: track([&] { cutToClipboard(state); }); break;
        case OpKind::Copy: track([&] { copyToClipboard(state); }); break;
        case OpKind::Paste: track([&] { pasteFromClipboard(state); }); break;
        case OpKind::undo: undoAndCheck(); break;
        case OpKind::redo: redoAndCheck(); break;
        case OpKind::clear: state.document.clear(); break;
        case OpKind::SaveLoad: {
            std::ostringstream out;
            state.document.writeTo(out);
            std::istringstream in(out.str());
            state.document.loadFrom(in, "soak.cs");
            break;
        }
        case OpKind::SnapToggle: state.program.settings.snapToGrid = !state.program.settings.snapToGrid; break;
        case OpKind::Spacing: state.program.settings.gridSpacing = op.value; break;
        case OpKind::Pair: DrawLinkedPair(op.a, op.value); break;
        case OpKind::Count: break;
        }
        // Clearing and loading empty the history.
        if (!canUndo(state) && !canRedo(state)) {
            steps.clear();
            applied = 0;
        }
        if (failure.empty() && (state.history.undoCount() != applied ||
                                state.history.redoCount() != int(steps.size()) - applied))
            failure = "history holds " + std::to_string(state.history.undoCount()) + "+" +
                      std::to_string(state.history.redoCount()) + " steps, expected " +
                      std::to_string(applied) + "+" + std::to_string(steps.size() - applied);
    }

    // The first broken promise of the history, or empty.
    std::string failure;
    // Undos that took back a step this test had seen recorded, and were checked.
    long undosChecked = 0;

    ProgramSession program;
    DocumentSession state{program};
    FakeHost host;

private:
    // The steps as this test saw them recorded, drawings captured here, not by the history.
    struct SeenStep {
        DrawingSnapshot before, after;
    };
    std::vector<SeenStep> steps;
    int applied = 0;

    DrawingSnapshot capture() const {
        DrawingSnapshot s;
        s.capture(state.elements);
        return s;
    }

    // Runs one action and notes the step it recorded, if any.
    template <class Action> void track(Action&& action) {
        const DrawingSnapshot before = capture();
        const uint64_t recorded = state.history.recordedCount();
        action();
        const uint64_t made = state.history.recordedCount() - recorded;
        if (made == 0) return;
        if (made > 1 && failure.empty()) failure = "one action made several steps";
        steps.resize(size_t(applied));
        steps.push_back({before, capture()});
        if (int(steps.size()) > History::kDepth) steps.erase(steps.begin());
        applied = int(steps.size());
    }

    // Which slots are used, where every corner is and every link: what undo then redo must
    // give back even if clicks changed the selection since the step.
    static bool sameLayout(const DrawingSnapshot& a, const DrawingSnapshot& b) {
        for (size_t n = 0; n < a.elements.size(); ++n) {
            const ElementState &x = a.elements[n], &y = b.elements[n];
            if (x.used != y.used || x.links != y.links) return false;
            for (size_t k = 0; k < 4; ++k)
                if (x.corners[k].x != y.corners[k].x || x.corners[k].y != y.corners[k].y)
                    return false;
        }
        return true;
    }

    void undoAndCheck() {
        const DrawingSnapshot now = capture();
        if (applied == 0) {
            undoStep(state);
            if (!(capture() == now) && failure.empty()) failure = "undo with no step changed";
            return;
        }
        const SeenStep& step = steps[size_t(applied - 1)];
        undoStep(state);
        if (!(capture() == step.before) && failure.empty()) failure = "undo missed the step";
        redoStep(state);
        if (!(capture() == step.after) && failure.empty()) failure = "redo missed the step";
        if (!sameLayout(capture(), now) && failure.empty()) failure = "undo, redo changed";
        undoStep(state);
        --applied;
        ++undosChecked;
    }

    void redoAndCheck() {
        const DrawingSnapshot now = capture();
        redoStep(state);
        if (applied == int(steps.size())) {
            if (!(capture() == now) && failure.empty()) failure = "redo with no step changed";
            return;
        }
        if (!(capture() == steps[size_t(applied)].after) && failure.empty())
            failure = "redo missed the step";
        ++applied;
    }

    // Two elements drawn side by side on one shared pixel column, both selected by clicks on
    // their bodies and connected: the way most links come about.
    void DrawLinkedPair(Point topLeft, int width) {
        const int w = 12 + std::abs(width) * 2;
        const Point bottomMid{topLeft.x + w, topLeft.y + w};
        setDrawTool(state, true);
        gesture(topLeft, bottomMid, false, false);
        // Pressed away from the first element, whose corner would otherwise be dragged.
        gesture({topLeft.x + 2 * w, topLeft.y + w}, {topLeft.x + w, topLeft.y}, false, false);
        setDrawTool(state, false);
        const Point first{topLeft.x + w / 2, topLeft.y + w / 2};
        gesture(first, first, false, false);
        gesture({first.x + w, first.y}, {first.x + w, first.y}, true, false);
        track([&] { connectElements(state); });
    }

    // Press, a few moves toward the release point, release.
    void gesture(Point a, Point b, bool ctrl, bool shift) {
        track([&] {
            const Modifiers keys{.ctrl = ctrl, .shift = shift, .suspendSnapping = false};
            surfaceMousePress(state, a, keys);
            for (int i = 1; i <= 3; ++i) {
                Point p{a.x + (b.x - a.x) * i / 3, a.y + (b.y - a.y) * i / 3};
                surfaceMouseMove(state, p, keys);
            }
            surfaceMouseRelease(state, b, keys);
        });
        host.statusTexts.clear();
        host.events.clear();
    }
};

// How much of the model a run reached, printed so that a soak that exercises nothing shows.
struct Reach {
    long steps = 0;
    long stepsWithLinks = 0;
    int mostElements = 0;
    long undosChecked = 0;
};

// The first failure of a sequence as "step N: what", or empty when every step held.
std::string RunSequence(const std::vector<Op>& ops, Reach* reach = nullptr) {
    Session s;
    // Built once per sequence: the clone overwrites every field, the reload the whole table.
    ProgramSession scratchProgram, loadedProgram;
    DocumentSession scratch{scratchProgram}, loaded{loadedProgram};
    scratch.program.appStarted = true;
    loaded.program.appStarted = true;
    for (size_t i = 0; i < ops.size(); ++i) {
        std::string why;
        try {
            s.Apply(ops[i]);
            why = s.failure;
            if (why.empty()) why = CheckAnchors(s.state);
            if (why.empty()) {
                CloneTable(s.state, scratch);
                updateConnections(scratch.elements);
                why = CheckLinks(scratch);
                if (why.empty()) why = CheckRoundTrip(scratch, loaded);
            }
        } catch (const std::exception& e) {
            why = std::string("exception: ") + e.what();
        }
        if (!why.empty()) return "step " + std::to_string(i + 1) + ": " + why;
        if (reach) {
            ++reach->steps;
            reach->stepsWithLinks += scratch.document.sideLinks > 0;
            reach->mostElements = std::max(reach->mostElements, scratch.document.elementCount);
        }
    }
    if (reach) reach->undosChecked += s.undosChecked;
    return "";
}

std::vector<Op> RandomSequence(std::mt19937& rng, int length) {
    std::uniform_int_distribution<int> kind(0, int(OpKind::Count) - 1);
    std::uniform_int_distribution<int> pixel(-20, 220);
    std::uniform_int_distribution<int> near(-6, 6);
    std::uniform_int_distribution<int> spacing(-3, 30);
    std::vector<Op> ops;
    // Presses land near a few fixed points often, so that they hit corners and bodies of the
    // elements that drawing and inserting keep putting there.
    const Point hot[] = {{50, 49}, {150, 148}, {100, 99}, {60, 59}, {140, 138}, {20, 20}};
    std::uniform_int_distribution<int> pickHot(0, 5);
    std::bernoulli_distribution useHot(0.5);
    for (int i = 0; i < length; ++i) {
        Op op{OpKind(kind(rng)), {pixel(rng), pixel(rng)}, {pixel(rng), pixel(rng)}, spacing(rng)};
        if (useHot(rng)) {
            Point h = hot[pickHot(rng)];
            op.a = {h.x + near(rng), h.y + near(rng)};
        }
        if (op.kind == OpKind::click || op.kind == OpKind::CtrlClick) op.b = op.a;
        ops.push_back(op);
    }
    return ops;
}

// Drops operations one at a time, from the end, while the sequence still fails.
std::vector<Op> Shorten(std::vector<Op> ops) {
    for (size_t i = ops.size(); i-- > 0;) {
        std::vector<Op> shorter = ops;
        shorter.erase(shorter.begin() + long(i));
        if (!RunSequence(shorter).empty()) ops = shorter;
    }
    return ops;
}

// SOAK_SEQUENCES shortens the run for quick local checks.
int SequenceCount() {
    const char* env = std::getenv("SOAK_SEQUENCES");
    return env ? std::max(1, std::atoi(env)) : 3000;
}

// The seeds are dealt round to kShards tests, each run as a process of its own, so that the
// soak is spread over the test run's jobs; together they run every seed once.
constexpr int kShards = 8;

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, RandomEditingSequencesKeepTheModelSound) {
    const int sequences = SequenceCount(), length = 40, shard = GetParam();
    Reach reach;
    int run = 0;
    for (int seed = 1 + shard; seed <= sequences; seed += kShards, ++run) {
        std::mt19937 rng(static_cast<unsigned>(seed));
        std::vector<Op> ops = RandomSequence(rng, length);
        std::string failure = RunSequence(ops, &reach);
        if (failure.empty()) continue;
        std::vector<Op> shortest = Shorten(ops);
        std::ostringstream report;
        report << "seed " << seed << " failed at " << failure << "\nshortest failing sequence ("
               << RunSequence(shortest) << "):\n";
        for (const Op& op : shortest) report << "  " << Describe(op) << "\n";
        FAIL() << report.str();
    }
    std::printf("soak shard %d of %d: %d sequences, %ld steps, %ld with links, at most %d "
                "elements, %ld undos checked\n",
                shard + 1, kShards, run, reach.steps, reach.stepsWithLinks, reach.mostElements,
                reach.undosChecked);
}

INSTANTIATE_TEST_SUITE_P(Shard, Soak, ::testing::Range(0, kShards));
} // namespace

} // namespace cse
