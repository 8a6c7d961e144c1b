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

namespace {
// Whether side `side` of `own` runs exactly along side `otherSide` of `other` the other way:
// own first on other's second and own second on other's first.
bool sidesMeet(const Element& own, unsigned side, const Element& other, unsigned otherSide) {
    const auto& a = own.corners.items;
    const auto& b = other.corners.items;
    const Corner& a1 = a[side];
    const Corner& a2 = a[(side + 1) & 3];
    const Corner& b1 = b[otherSide];
    const Corner& b2 = b[(otherSide + 1) & 3];
    return ((a1.x ^ b2.x) | (a1.y ^ b2.y) | (a2.x ^ b1.x) | (a2.y ^ b1.y)) == 0;
}
} // namespace

// isClose's test for a link that is there, written out: every step of a drag runs it over
// the whole drawing. `across` leaves a link alone when both its elements are in `moved` or
// neither is.
template <bool across>
void updateLinks(ElementTable& table, const std::array<bool, kMaxElements>* moved) {
    for (auto& elem : table.items)
        for (auto& conn : elem.connections.items) {
            // A side not linked stays unlinked: only the links there are need a look.
            if (!conn.connected) continue;
            const ElementTable& drawing = *conn.drawing;
            const int32_t partner = conn.otherSlot;
            if (partner < 1 || partner > kMaxElements || conn.otherSide > TopSide ||
                conn.slot < 1 || conn.slot > kMaxElements || conn.side > TopSide) {
                conn.connected = false;
                continue;
            }
            const auto ownAt = static_cast<std::size_t>(conn.slot - 1);
            const auto otherAt = static_cast<std::size_t>(partner - 1);
            if constexpr (across)
                if ((*moved)[ownAt] == (*moved)[otherAt]) continue;
            const Element& own = drawing.items[ownAt];
            const Element& other = drawing.items[otherAt];
            conn.connected = own.used && other.used &&
                             sidesMeet(own, conn.side, other, conn.otherSide);
        }
}

void updateConnections(ElementTable& table) {
    updateLinks<false>(table, nullptr);
}

void updateConnectionsAcross(ElementTable& table, const std::array<bool, kMaxElements>& moved) {
    updateLinks<true>(table, &moved);
}
