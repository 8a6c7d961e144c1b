#include "model/Connection.h"

#include "model/Element.h"

namespace cse {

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

bool namesSlot(int32_t n) {
    return n >= 1 && n <= kMaxElements;
}
} // namespace

bool Connection::isClose(const ElementTable& drawing, int32_t partnerSlot, Side partnerSide,
                         bool force) const {
    if (!connected && !force) return false;
    // A partner number that names no slot (only a damaged file can bring one) is never close.
    if (!namesSlot(partnerSlot) || !namesSlot(slot) || partnerSide > TopSide || side > TopSide)
        return false;
    const Element& own = drawing.asArray()[static_cast<std::size_t>(slot - 1)];
    const Element& other = drawing.asArray()[static_cast<std::size_t>(partnerSlot - 1)];
    return own.used && other.used && sidesMeet(own, side, other, partnerSide);
}

void Connection::update(const ElementTable& drawing) {
    connected = isClose(drawing, otherSlot, otherSide, false);
}

namespace {
enum class LinksToCheck { All, Across, Touching };

// Every step of a drag runs this over the whole drawing. `Across` leaves a link alone when
// both its elements are marked or neither is; `Touching` when neither is.
template <LinksToCheck which>
void updateLinks(ElementTable& table, const std::array<bool, kMaxElements>* marked) {
    for (auto& elem : table.asArray())
        for (auto& conn : elem.connections.items) {
            // A side not linked stays unlinked: only the links there are need a look.
            if (!conn.connected) continue;
            if constexpr (which != LinksToCheck::All) {
                // A slot number out of range is checked, and so ended, as the full pass does.
                if (namesSlot(conn.slot) && namesSlot(conn.otherSlot)) {
                    const bool own = (*marked)[static_cast<std::size_t>(conn.slot - 1)];
                    const bool other = (*marked)[static_cast<std::size_t>(conn.otherSlot - 1)];
                    if (which == LinksToCheck::Across ? own == other : !own && !other) continue;
                }
            }
            conn.update(table);
        }
}
} // namespace

void updateConnections(ElementTable& table) {
    updateLinks<LinksToCheck::All>(table, nullptr);
}

void updateConnectionsAcross(ElementTable& table, const std::array<bool, kMaxElements>& moved) {
    updateLinks<LinksToCheck::Across>(table, &moved);
}

void updateConnectionsTouching(ElementTable& table, const std::array<bool, kMaxElements>& touched) {
    updateLinks<LinksToCheck::Touching>(table, &touched);
}

} // namespace cse
