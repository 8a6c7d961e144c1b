#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "editor/Gestures.h"
#include "history/DrawingSnapshot.h"
#include "support/StateFixture.h"
#include "view/ViewTransform.h"

namespace cse {

// Modifier keys as a mouse event carries them; the window's Meta key suspends snapping.
using Mods = Modifiers;
inline constexpr Mods kNone{};
inline constexpr Mods kCtrl{.ctrl = true, .shift = false, .suspendSnapping = false};
inline constexpr Mods kShift{.ctrl = false, .shift = true, .suspendSnapping = false};
inline constexpr Mods kMeta{.ctrl = false, .shift = false, .suspendSnapping = true};

// One mouse event of a script, at a point given in model units (the fixture maps it to the
// surface pixel the window would report).
struct Ev {
    enum Kind { downButton, Move, upButton } kind;
    Point at;
    Mods mods;
};
inline Ev downButton(int x, int y, Mods m = kNone) { return {Ev::downButton, {x, y}, m}; }
inline Ev Move(int x, int y, Mods m = kNone) { return {Ev::Move, {x, y}, m}; }
inline Ev upButton(int x, int y, Mods m = kNone) { return {Ev::upButton, {x, y}, m}; }

// Sends one event of a script to the gestures, at the surface pixel the window would report.
// Selects by tokens, adding to what is selected: "E2" element 2, "C2.1" corner 1 of element
// 2, "C2.1*" also makes it the anchor, "A2.1" an anchor on a corner left unselected.
inline void selectByTokens(DocumentSession& state, const std::string& tokens) {
    std::istringstream in(tokens);
    std::string t;
    while (in >> t) {
        int n = 0, k = 0;
        char dot = 0;
        std::istringstream num(t.substr(1));
        num >> n >> dot >> k;
        if (t[0] == 'E') {
            state.elements[n].selected = true;
        } else {
            Corner& c = state.elements[n].corners[k];
            c.selected = t[0] == 'C';
            c.anchor = t[0] == 'A' || t.back() == '*';
        }
    }
}

inline void playEvent(DocumentSession& state, const Ev& e) {
    const Point p = modelToScreen(state.view, e.at);
    switch (e.kind) {
    case Ev::downButton: surfaceMousePress(state, p, e.mods); break;
    case Ev::Move: surfaceMouseMove(state, p, e.mods); break;
    case Ev::upButton: surfaceMouseRelease(state, p, e.mods); break;
    }
}

// A whole editor of its own, for tests that drive two side by side or one per table row;
// the test's own subclass sets the scene up.
struct ScriptedEditor {
    ProgramSession program;
    DocumentSession state{program};
    FakeHost host;

    ScriptedEditor() { startUp(state, host); }
    Element& place(int n, CornerPoints corners) { return placeElement(state, n, corners); }
    void play(const Ev& e) { playEvent(state, e); }
    // The drawing with its selection, to compare with another editor's or an earlier one.
    DrawingSnapshot drawing() const {
        DrawingSnapshot s;
        s.capture(state.elements);
        return s;
    }
};

// Runs gesture scripts against a fresh state and describes the selection as text:
// "E2" a selected element, "C2.1" a selected corner, "C2.1*" one that is also the anchor,
// "A2.1" an anchor mark left on a corner that is not selected. Elements come first, then
// corners, each in slot order.
class GestureFixture : public StateFixture {
protected:
    Point Px(Point model) const { return modelToScreen(state.view, model); }

    void Play(const Ev& e) { playEvent(state, e); }
    void Run(const std::vector<Ev>& script) {
        for (const Ev& e : script) Play(e);
    }

    void clearSelection() {
        for (auto& e : state.elements) {
            e.selected = false;
            for (auto& c : e.corners) c.selected = c.anchor = false;
        }
    }

    void select(const std::string& tokens) { selectByTokens(state, tokens); }

    std::string Selection() const {
        std::string out;
        auto add = [&](const std::string& t) { out += (out.empty() ? "" : " ") + t; };
        for (const auto& e : state.elements)
            if (e.selected) add("E" + std::to_string(e.slot));
        for (const auto& e : state.elements)
            for (const auto& c : e.corners) {
                const std::string id = std::to_string(e.slot) + "." + std::to_string(c.cornerNo);
                if (c.selected)
                    add("C" + id + (c.anchor ? "*" : ""));
                else if (c.anchor)
                    add("A" + id);
            }
        return out;
    }

    // Every corner position of the table, to find out later which corners moved.
    std::vector<Point> positions() const {
        std::vector<Point> out;
        for (const auto& e : state.elements)
            for (const auto& c : e.corners) out.push_back(c.position());
        return out;
    }
    // The corners whose position differs from `before`, as "1.1 2.3".
    std::string MovedSince(const std::vector<Point>& before) const {
        std::string out;
        size_t i = 0;
        for (const auto& e : state.elements)
            for (const auto& c : e.corners)
                if (!(c.position() == before[i++]))
                    out += (out.empty() ? "" : " ") + std::to_string(e.slot) + "." +
                           std::to_string(c.cornerNo);
        return out;
    }

    Point At(int n, int k) const { return state.elements[n].corners[k].position(); }

    // The band calls the host saw, in order.
    std::vector<std::string> BandEvents() const {
        std::vector<std::string> out;
        for (const auto& e : host.events)
            if (e.rfind("band", 0) == 0) out.push_back(e);
        return out;
    }
};

// Two 40-unit squares side by side and linked (1's right side on 2's left), and a small
// square apart from them, none selected and the drawing saved: the starting drawing of the
// typed moves and transforms.
class TwoLinkedAndOneApartFixture : public GestureFixture {
protected:
    void SetUp() override {
        Place(1, Square(-60, 40, 40)); // (-60,40) (-60,0) (-20,0) (-20,40)
        Place(2, Square(-20, 40, 40)); // (-20,40) (-20,0) (20,0) (20,40)
        Place(3, Square(43, -37, 20)); // (43,-37) (43,-57) (63,-57) (63,-37)
        link(1, RightSide, 2, LeftSide);
        state.document.modified = false;
    }
};

// Internal linkage: other test files may print points their own way.
static inline std::ostream& operator<<(std::ostream& o, const Point& p) {
    return o << "(" << p.x << ", " << p.y << ")";
}

} // namespace cse
