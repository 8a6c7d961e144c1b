#include "history/DrawingSnapshot.h"

void DrawingSnapshot::capture(const ElementTable& table) {
    for (int n = 1; n <= kMaxElements; ++n) {
        const Element& elem = table[n];
        ElementState& out = elements[static_cast<std::size_t>(n - 1)];
        out.used = elem.used;
        out.selected = elem.selected;
        for (int k = 1; k <= 4; ++k) {
            const Corner& c = elem.corners[k];
            out.corners[static_cast<std::size_t>(k - 1)] = {
                c.x,     c.y,     c.baseX,    c.baseY,    c.dragX,
                c.dragY, c.realX, c.realY, c.cornerNo, c.selected, c.anchor};
            const Connection& l = elem.connections[k];
            out.links[static_cast<std::size_t>(k - 1)] = {l.sideNo, l.otherSlot, l.side,
                                                          l.otherSide, l.connected};
        }
    }
}

void DrawingSnapshot::restore(ElementTable& table) const {
    for (int n = 1; n <= kMaxElements; ++n) {
        Element& elem = table[n];
        const ElementState& in = elements[static_cast<std::size_t>(n - 1)];
        elem.used = in.used;
        elem.selected = in.selected;
        for (int k = 1; k <= 4; ++k) {
            Corner& c = elem.corners[k];
            const CornerState& s = in.corners[static_cast<std::size_t>(k - 1)];
            c.x = s.x;
            c.y = s.y;
            c.baseX = s.baseX;
            c.baseY = s.baseY;
            c.dragX = s.dragX;
            c.dragY = s.dragY;
            c.realX = s.realX;
            c.realY = s.realY;
            c.cornerNo = s.cornerNo;
            c.selected = s.selected;
            c.anchor = s.anchor;
            Connection& l = elem.connections[k];
            const LinkState& t = in.links[static_cast<std::size_t>(k - 1)];
            l.sideNo = t.sideNo;
            l.otherSlot = t.otherSlot;
            l.side = t.side;
            l.otherSide = t.otherSide;
            l.connected = t.connected;
        }
    }
}

bool DrawingSnapshot::holds(const ElementTable& table) const {
    for (int n = 1; n <= kMaxElements; ++n) {
        const Element& elem = table[n];
        const ElementState& s = elements[static_cast<std::size_t>(n - 1)];
        if (elem.used != s.used || elem.selected != s.selected) return false;
        for (int k = 1; k <= 4; ++k) {
            const Corner& c = elem.corners[k];
            const CornerState now{c.x,     c.y,     c.baseX,    c.baseY,    c.dragX,
                                  c.dragY, c.realX, c.realY, c.cornerNo, c.selected, c.anchor};
            if (!(now == s.corners[static_cast<std::size_t>(k - 1)])) return false;
            const Connection& l = elem.connections[k];
            const LinkState link{l.sideNo, l.otherSlot, l.side, l.otherSide, l.connected};
            if (!(link == s.links[static_cast<std::size_t>(k - 1)])) return false;
        }
    }
    return true;
}

bool DrawingSnapshot::sameDrawingAs(const ElementTable& table) const {
    for (int n = 1; n <= kMaxElements; ++n) {
        const Element& elem = table[n];
        const ElementState& s = elements[static_cast<std::size_t>(n - 1)];
        if (elem.used != s.used) return false;
        for (int k = 1; k <= 4; ++k) {
            const Corner& c = elem.corners[k];
            const CornerState& cs = s.corners[static_cast<std::size_t>(k - 1)];
            if (c.x != cs.x || c.y != cs.y) return false;
            const Connection& l = elem.connections[k];
            const LinkState& ls = s.links[static_cast<std::size_t>(k - 1)];
            if (l.connected != ls.connected || l.otherSlot != ls.otherSlot ||
                l.otherSide != ls.otherSide || l.side != ls.side || l.sideNo != ls.sideNo)
                return false;
        }
    }
    return true;
}
