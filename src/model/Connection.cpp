#include "model/Connection.h"

#include "model/Element.h"

void Connection::init(int32_t ownSlot, int32_t partnerSlot, int32_t number, Side ownSide,
                      Side partnerSide) {
    slot = ownSlot;
    otherSlot = partnerSlot;
    sideNo = number;
    side = ownSide;
    otherSide = partnerSide;
    connected = false;
}

void Connection::copyTo(Connection& dest) const {
    dest.side = side;
    dest.otherSide = otherSide;
    dest.connected = connected;
}

bool Connection::isClose(int32_t partnerSlot, Side partnerSide, bool force) const {
    if (!connected && !force) return false;
    // A partner number that names no slot (only a damaged file can bring one) is never close.
    if (partnerSlot < 1 || partnerSlot > kMaxElements || partnerSide > TopSide) return false;
    const Element& other = (*drawing)[partnerSlot];
    const Element& own = (*drawing)[slot];
    if (!other.used || !own.used) return false;
    // Exact equality, running in opposite directions: own first on other's second and
    // own second on other's first.
    Point a1 = own.corners[firstCornerOf(side)].position();
    Point a2 = own.corners[secondCornerOf(side)].position();
    Point b1 = other.corners[firstCornerOf(partnerSide)].position();
    Point b2 = other.corners[secondCornerOf(partnerSide)].position();
    return a1 == b2 && a2 == b1;
}

void Connection::update() {
    connected = isClose(otherSlot, otherSide, false);
}

void updateConnections(ElementTable& table) {
    // A side not linked stays unlinked: only the links there are need a look.
    for (auto& elem : table)
        for (auto& conn : elem.connections)
            if (conn.connected) conn.update();
}
