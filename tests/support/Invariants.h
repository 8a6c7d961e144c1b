#pragma once
// What must hold after every editing step, whatever the steps were: at most one anchor;
// links that survive a re-check join two elements, are symmetric and lie on opposite-running
// coinciding sides;
// a save and reload gives back the same elements and links. Each check answers what broke,
// or nothing. Shared by the randomized soak and the editing fuzzer.
#include <sstream>
#include <string>
#include <vector>

#include "editor/DocumentSession.h"

namespace cse {

// Copies every field of the table, partners included, so the checks can re-check links
// and save without disturbing the session under test.
inline void CloneTable(const DocumentSession& from, DocumentSession& to) {
    for (int n = 1; n <= kMaxElements; ++n) {
        const Element& f = from.elements[n];
        Element& t = to.elements[n];
        t.used = f.used;
        t.selected = f.selected;
        for (int k = 1; k <= 4; ++k) {
            const Corner& fc = f.corners[k];
            Corner& tc = t.corners[k];
            tc.x = fc.x, tc.y = fc.y, tc.baseX = fc.baseX, tc.baseY = fc.baseY;
            tc.dragX = fc.dragX, tc.dragY = fc.dragY;
            tc.setReals(fc.realX(), fc.realY());
            tc.selected = fc.selected, tc.anchor = fc.anchor;
            const Connection& fl = f.connections[k];
            Connection& tl = t.connections[k];
            tl.otherSlot = fl.otherSlot, tl.otherSide = fl.otherSide, tl.connected = fl.connected;
        }
    }
    to.document.longName = from.document.longName;
}

inline std::string CheckAnchors(const DocumentSession& state) {
    int anchors = 0;
    for (const auto& e : state.elements)
        for (const auto& c : e.corners) anchors += c.anchor;
    return anchors > 1 ? std::to_string(anchors) + " anchors" : "";
}

inline std::string CheckLinks(const DocumentSession& state) {
    for (const auto& e : state.elements) {
        for (const auto& c : e.connections) {
            if (!c.connected) continue;
            std::string where = "link " + std::to_string(e.slot) + "/" + std::to_string(c.sideNo);
            if (!e.used) return where + " on a free slot";
            if (c.otherSlot < 1 || c.otherSlot > kMaxElements) return where + " to no slot";
            // The file has no way to say it: a save drops it.
            if (c.otherSlot == e.slot) return where + " to its own element";
            const Element& o = state.elements[c.otherSlot];
            const Connection& back = o.connections[c.otherSide + 1];
            if (!o.used || !back.connected || back.otherSlot != e.slot || back.otherSide != c.side)
                return where + " is one-sided";
            if (!c.isClose(state.elements, c.otherSlot, c.otherSide, true)) return where + " sides apart";
        }
    }
    return "";
}

inline std::string CheckRoundTrip(DocumentSession& scratch, DocumentSession& loaded) {
    std::ostringstream out;
    scratch.document.writeTo(out);
    std::istringstream in(out.str());
    loaded.document.loadFrom(in, "x.cs");
    std::vector<int> slotAt{0}; // file position -> slot
    std::vector<int> posOf(kMaxElements + 1, 0);
    for (const auto& e : scratch.elements)
        if (e.used) {
            posOf[e.slot] = int(slotAt.size());
            slotAt.push_back(e.slot);
        }
    for (int p = 1; p <= kMaxElements; ++p) {
        bool expectUsed = p < int(slotAt.size());
        if (loaded.elements[p].used != expectUsed) return "reload: slot " + std::to_string(p) + " use";
        if (!expectUsed) continue;
        const Element& o = scratch.elements[slotAt[p]];
        const Element& l = loaded.elements[p];
        for (int k = 1; k <= 4; ++k) {
            if (!(o.corners[k].position() == l.corners[k].position()))
                return "reload: element " + std::to_string(p) + " corner " + std::to_string(k);
            const Connection& oc = o.connections[k];
            const Connection& lc = l.connections[k];
            if (oc.connected != lc.connected)
                return "reload: element " + std::to_string(p) + " side " + std::to_string(k);
            if (oc.connected && (lc.otherSlot != posOf[oc.otherSlot] || lc.otherSide != oc.otherSide))
                return "reload: partner of element " + std::to_string(p);
        }
    }
    if (loaded.document.longName != scratch.document.longName) return "reload: long name";
    return "";
}

} // namespace cse
