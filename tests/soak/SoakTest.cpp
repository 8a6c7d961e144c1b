// Random, seeded sequences of gestures and commands against the core, checking after every
// step what must always hold: at most one anchor; links that survive a re-check are
// symmetric and lie on opposite-running coinciding sides; a save and reload gives back the
// same elements and links. Any out-of-range slot access throws and counts as a failure.
// A failure prints the seed and the shortest sequence found that still fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/State.h"
#include "clipboard/Clipboard.h"
#include "edit/Commands.h"
#include "edit/Gestures.h"
#include "edit/NewElements.h"
#include "support/FakeHost.h"
#include "undo/Undo.h"
#include "view/core/Transform.h"

namespace {
enum class OpKind {
    Click, CtrlClick, Band, Drag, CtrlDrag, ShiftDrag, Draw, Insert, CW10, CW15, CW90, CCW10,
    CCW15, CCW90, Align, Mirror, Connect, Disconnect, Separate, Delete, Cut, Copy, Paste, Undo,
    New, SaveLoad, SnapToggle, Spacing, Pair, Count
};

const char* const kOpNames[] = {
    "click", "ctrl-click", "band", "drag", "ctrl-drag", "shift-drag", "draw", "insert", "cw10",
    "cw15", "cw90", "ccw10", "ccw15", "ccw90", "align", "mirror", "connect", "disconnect",
    "separate", "delete", "cut", "copy", "paste", "undo", "new", "save-load", "snap-toggle",
    "spacing", "pair"};

// An operation with its random parameters drawn up front, so a sequence replays exactly.
struct Op {
    OpKind kind;
    TPoint a, b; // pixels of press and release
    int value;   // spacing for Spacing
};

std::string Describe(const Op& op) {
    std::ostringstream s;
    s << kOpNames[int(op.kind)] << " (" << op.a.X << "," << op.a.Y << ")->(" << op.b.X << ","
      << op.b.Y << ") v=" << op.value;
    return s.str();
}

class Session {
public:
    Session() {
        state.AppStarted = true;
        state.MainFormReady = true;
        state.AttachHost(&host);
        UpdateScales(state, 200, 198);
    }

    void Apply(const Op& op) {
        switch (op.kind) {
        case OpKind::Click: Gesture(op.a, op.a, false, false); break;
        case OpKind::CtrlClick: Gesture(op.a, op.a, true, false); break;
        case OpKind::Band: Gesture(op.a, op.b, false, true); break;
        case OpKind::Drag: Gesture(op.a, op.b, false, false); break;
        case OpKind::CtrlDrag: Gesture(op.a, op.b, true, false); break;
        case OpKind::ShiftDrag: Gesture(op.a, op.b, false, true); break;
        case OpKind::Draw:
            DrawNewElement1Click(state, true);
            Gesture(op.a, op.b, false, false);
            DrawNewElement1Click(state, false);
            break;
        case OpKind::Insert: InsertElement1Click(state); break;
        case OpKind::CW10: CW10Click(state); break;
        case OpKind::CW15: CW15Click(state); break;
        case OpKind::CW90: CW90Click(state); break;
        case OpKind::CCW10: CCW10Click(state); break;
        case OpKind::CCW15: CCW15Click(state); break;
        case OpKind::CCW90: CCW90Click(state); break;
        case OpKind::Align: Alignto1Click(state); break;
        case OpKind::Mirror: SpeedButton5Click(state); break;
        case OpKind::Connect: ConnectElements1Click(state); break;
        case OpKind::Disconnect: DisconnectElements1Click(state); break;
        case OpKind::Separate: SeperateVerticies1Click(state); break;
        case OpKind::Delete: Deleteallselected1Click(state); break;
        case OpKind::Cut: Cut1Click(state); break;
        case OpKind::Copy: Copy1Click(state); break;
        case OpKind::Paste: Paste1Click(state); break;
        case OpKind::Undo: Undo1Click(state); break;
        case OpKind::New: state.Level.New(); break;
        case OpKind::SaveLoad: {
            std::ostringstream out;
            state.Level.WriteTo(out);
            std::istringstream in(out.str());
            state.Level.LoadFrom(in, "soak.cs");
            break;
        }
        case OpKind::SnapToggle: state.Settings.SnapToGrid = !state.Settings.SnapToGrid; break;
        case OpKind::Spacing: state.Settings.SizeValue = op.value; break;
        case OpKind::Pair: DrawLinkedPair(op.a, op.value); break;
        case OpKind::Count: break;
        }
    }

    State state;
    FakeHost host;

private:
    // Two elements drawn side by side on one shared pixel column, both selected by clicks on
    // their bodies and connected: the way most links come about.
    void DrawLinkedPair(TPoint topLeft, int width) {
        const int w = 12 + std::abs(width) * 2;
        const TPoint bottomMid{topLeft.X + w, topLeft.Y + w};
        DrawNewElement1Click(state, true);
        Gesture(topLeft, bottomMid, false, false);
        // Pressed away from the first element, whose corner would otherwise be dragged.
        Gesture({topLeft.X + 2 * w, topLeft.Y + w}, {topLeft.X + w, topLeft.Y}, false, false);
        DrawNewElement1Click(state, false);
        const TPoint first{topLeft.X + w / 2, topLeft.Y + w / 2};
        Gesture(first, first, false, false);
        Gesture({first.X + w, first.Y}, {first.X + w, first.Y}, true, false);
        ConnectElements1Click(state);
    }

    // Press, a few moves toward the release point, release.
    void Gesture(TPoint a, TPoint b, bool ctrl, bool shift) {
        ShowBoxMouseDown(state, a, ctrl, shift);
        for (int i = 1; i <= 3; ++i) {
            TPoint p{a.X + (b.X - a.X) * i / 3, a.Y + (b.Y - a.Y) * i / 3};
            ShowBoxMouseMove(state, p, ctrl, shift);
        }
        ShowBoxMouseUp(state, b, ctrl, shift);
        host.statusTexts.clear();
        host.events.clear();
    }
};

// Copies every field of the table, partners included, so the checks can re-check links
// and save without disturbing the session under test.
void CloneTable(const State& from, State& to) {
    for (int n = 1; n <= MaxElems; ++n) {
        const TElems& f = from.Elems[n];
        TElems& t = to.Elems[n];
        t.Used = f.Used;
        t.Selected = f.Selected;
        for (int k = 1; k <= 4; ++k) {
            const TCorner& fc = f.Corners[k];
            TCorner& tc = t.Corners[k];
            tc.X = fc.X, tc.Y = fc.Y, tc.BaseX = fc.BaseX, tc.BaseY = fc.BaseY;
            tc.DragX = fc.DragX, tc.DragY = fc.DragY, tc.RealX = fc.RealX, tc.RealY = fc.RealY;
            tc.Selected = fc.Selected, tc.Anchor = fc.Anchor;
            const TConnection& fl = f.Connections[k];
            TConnection& tl = t.Connections[k];
            tl.OtherElem = fl.OtherElem, tl.OtherSide = fl.OtherSide, tl.Connected = fl.Connected;
        }
    }
    to.Level.LongName = from.Level.LongName;
}

std::string CheckAnchors(const State& S) {
    int anchors = 0;
    for (const auto& e : S.Elems)
        for (const auto& c : e.Corners) anchors += c.Anchor;
    return anchors > 1 ? std::to_string(anchors) + " anchors" : "";
}

std::string CheckLinks(const State& S) {
    for (const auto& e : S.Elems) {
        for (const auto& c : e.Connections) {
            if (!c.Connected) continue;
            std::string where = "link " + std::to_string(e.ElemNo) + "/" + std::to_string(c.SideNo);
            if (!e.Used) return where + " on a free slot";
            if (c.OtherElem < 1 || c.OtherElem > MaxElems) return where + " to no slot";
            const TElems& o = S.Elems[c.OtherElem];
            const TConnection& back = o.Connections[c.OtherSide + 1];
            if (!o.Used || !back.Connected || back.OtherElem != e.ElemNo || back.OtherSide != c.Side)
                return where + " is one-sided";
            if (!c.IsClose(c.OtherElem, c.OtherSide, true)) return where + " sides apart";
        }
    }
    return "";
}

std::string CheckRoundTrip(State& scratch, State& loaded) {
    std::ostringstream out;
    scratch.Level.WriteTo(out);
    std::istringstream in(out.str());
    loaded.Level.LoadFrom(in, "x.cs");
    std::vector<int> slotAt{0}; // file position -> slot
    std::vector<int> posOf(MaxElems + 1, 0);
    for (const auto& e : scratch.Elems)
        if (e.Used) {
            posOf[e.ElemNo] = int(slotAt.size());
            slotAt.push_back(e.ElemNo);
        }
    for (int p = 1; p <= MaxElems; ++p) {
        bool expectUsed = p < int(slotAt.size());
        if (loaded.Elems[p].Used != expectUsed) return "reload: slot " + std::to_string(p) + " use";
        if (!expectUsed) continue;
        const TElems& o = scratch.Elems[slotAt[p]];
        const TElems& l = loaded.Elems[p];
        for (int k = 1; k <= 4; ++k) {
            if (!(o.Corners[k].Position() == l.Corners[k].Position()))
                return "reload: element " + std::to_string(p) + " corner " + std::to_string(k);
            const TConnection& oc = o.Connections[k];
            const TConnection& lc = l.Connections[k];
            if (oc.Connected != lc.Connected)
                return "reload: element " + std::to_string(p) + " side " + std::to_string(k);
            if (oc.Connected && (lc.OtherElem != posOf[oc.OtherElem] || lc.OtherSide != oc.OtherSide))
                return "reload: partner of element " + std::to_string(p);
        }
    }
    if (loaded.Level.LongName != scratch.Level.LongName) return "reload: long name";
    return "";
}

// How much of the model a run reached, printed so that a soak that exercises nothing shows.
struct Reach {
    long steps = 0;
    long stepsWithLinks = 0;
    int mostElements = 0;
};

// The first failure of a sequence as "step N: what", or empty when every step held.
std::string RunSequence(const std::vector<Op>& ops, Reach* reach = nullptr) {
    Session s;
    // Built once per sequence: the clone overwrites every field, the reload the whole table.
    State scratch, loaded;
    scratch.AppStarted = true;
    loaded.AppStarted = true;
    for (size_t i = 0; i < ops.size(); ++i) {
        std::string why;
        try {
            s.Apply(ops[i]);
            why = CheckAnchors(s.state);
            if (why.empty()) {
                CloneTable(s.state, scratch);
                UpdateConnections(scratch);
                why = CheckLinks(scratch);
                if (why.empty()) why = CheckRoundTrip(scratch, loaded);
            }
        } catch (const std::exception& e) {
            why = std::string("exception: ") + e.what();
        }
        if (!why.empty()) return "step " + std::to_string(i + 1) + ": " + why;
        if (reach) {
            ++reach->steps;
            reach->stepsWithLinks += scratch.Level.SideLinks > 0;
            reach->mostElements = std::max(reach->mostElements, scratch.Level.ElemCount);
        }
    }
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
    const TPoint hot[] = {{50, 49}, {150, 148}, {100, 99}, {60, 59}, {140, 138}, {20, 20}};
    std::uniform_int_distribution<int> pickHot(0, 5);
    std::bernoulli_distribution useHot(0.5);
    for (int i = 0; i < length; ++i) {
        Op op{OpKind(kind(rng)), {pixel(rng), pixel(rng)}, {pixel(rng), pixel(rng)}, spacing(rng)};
        if (useHot(rng)) {
            TPoint h = hot[pickHot(rng)];
            op.a = {h.X + near(rng), h.Y + near(rng)};
        }
        if (op.kind == OpKind::Click || op.kind == OpKind::CtrlClick) op.b = op.a;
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

TEST(Soak, RandomEditingSequencesKeepTheModelSound) {
    const int sequences = SequenceCount(), length = 40;
    Reach reach;
    for (int seed = 1; seed <= sequences; ++seed) {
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
    std::printf("soak: %d sequences, %ld steps, %ld with links, at most %d elements\n",
                sequences, reach.steps, reach.stepsWithLinks, reach.mostElements);
}
} // namespace
