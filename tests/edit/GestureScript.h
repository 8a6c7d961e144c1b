#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "edit/Gestures.h"
#include "support/StateFixture.h"
#include "view/core/Transform.h"

// Modifier keys as a mouse event carries them.
struct Mods {
    bool ctrl = false;
    bool shift = false;
};
inline constexpr Mods kNone{};
inline constexpr Mods kCtrl{true, false};
inline constexpr Mods kShift{false, true};

// One mouse event of a script, at a point given in model units (the fixture maps it to the
// surface pixel the window would report).
struct Ev {
    enum Kind { Down, Move, Up } kind;
    TPoint at;
    Mods mods;
};
inline Ev Down(int x, int y, Mods m = kNone) { return {Ev::Down, {x, y}, m}; }
inline Ev Move(int x, int y, Mods m = kNone) { return {Ev::Move, {x, y}, m}; }
inline Ev Up(int x, int y, Mods m = kNone) { return {Ev::Up, {x, y}, m}; }

// Runs gesture scripts against a fresh state and describes the selection as text:
// "E2" a selected element, "C2.1" a selected corner, "C2.1*" one that is also the anchor,
// "A2.1" an anchor mark left on a corner that is not selected. Elements come first, then
// corners, each in slot order.
class GestureFixture : public StateFixture {
protected:
    TPoint Px(TPoint model) const { return ModelToScreen(state, model); }

    void Play(const Ev& e) {
        const TPoint p = Px(e.at);
        switch (e.kind) {
        case Ev::Down: ShowBoxMouseDown(state, p, e.mods.ctrl, e.mods.shift); break;
        case Ev::Move: ShowBoxMouseMove(state, p, e.mods.ctrl, e.mods.shift); break;
        case Ev::Up: ShowBoxMouseUp(state, p, e.mods.ctrl, e.mods.shift); break;
        }
    }
    void Run(const std::vector<Ev>& script) {
        for (const Ev& e : script) Play(e);
    }

    void Select(const std::string& tokens) {
        std::istringstream in(tokens);
        std::string t;
        while (in >> t) {
            int n = 0, k = 0;
            char dot = 0;
            std::istringstream num(t.substr(1));
            num >> n >> dot >> k;
            if (t[0] == 'E') {
                state.Elems[n].Selected = true;
            } else {
                TCorner& c = state.Elems[n].Corners[k];
                c.Selected = t[0] == 'C';
                c.Anchor = t[0] == 'A' || t.back() == '*';
            }
        }
    }

    std::string Selection() const {
        std::string out;
        auto add = [&](const std::string& t) { out += (out.empty() ? "" : " ") + t; };
        for (const auto& e : state.Elems)
            if (e.Selected) add("E" + std::to_string(e.ElemNo));
        for (const auto& e : state.Elems)
            for (const auto& c : e.Corners) {
                const std::string id = std::to_string(e.ElemNo) + "." + std::to_string(c.CornerNo);
                if (c.Selected)
                    add("C" + id + (c.Anchor ? "*" : ""));
                else if (c.Anchor)
                    add("A" + id);
            }
        return out;
    }

    // Every corner position of the table, to find out later which corners moved.
    std::vector<TPoint> Positions() const {
        std::vector<TPoint> out;
        for (const auto& e : state.Elems)
            for (const auto& c : e.Corners) out.push_back(c.Position());
        return out;
    }
    // The corners whose position differs from `before`, as "1.1 2.3".
    std::string MovedSince(const std::vector<TPoint>& before) const {
        std::string out;
        size_t i = 0;
        for (const auto& e : state.Elems)
            for (const auto& c : e.Corners)
                if (!(c.Position() == before[i++]))
                    out += (out.empty() ? "" : " ") + std::to_string(e.ElemNo) + "." +
                           std::to_string(c.CornerNo);
        return out;
    }

    TPoint At(int n, int k) const { return state.Elems[n].Corners[k].Position(); }

    // The band calls the host saw, in order.
    std::vector<std::string> BandEvents() const {
        std::vector<std::string> out;
        for (const auto& e : host.events)
            if (e.rfind("band", 0) == 0) out.push_back(e);
        return out;
    }
};

// Internal linkage: other test files may print points their own way.
static inline std::ostream& operator<<(std::ostream& o, const TPoint& p) {
    return o << "(" << p.X << ", " << p.Y << ")";
}
