#include "editor/Connect.h"

#include "editor/CommandRunner.h"
#include "editor/DocumentSession.h"

namespace cse {

namespace {
bool inSelection(const Element& e) {
    return e.used && e.selected;
}

bool pointsTo(const Connection& half, int32_t elem, Side side) {
    return half.otherSlot == elem && half.otherSide == side;
}

// Where sides lie stacked on each other, a half can be re-pointed or ended while its old
// partner still points back at it. That partner's half ends with it, so a link is never
// left recorded on one side only (a one-sided record survives every re-check, because its
// sides still coincide, and the file cannot say what it means).
void endOldPartner(ElementTable& table, const Connection& half, int32_t newElem, Side newSide) {
    if (!half.connected || pointsTo(half, newElem, newSide)) return;
    if (half.otherSlot < 1 || half.otherSlot > kMaxElements || half.otherSide > TopSide) return;
    Connection& partner = table[half.otherSlot].connections[half.otherSide + 1];
    if (&partner != &half && partner.connected && pointsTo(partner, half.slot, half.side))
        partner.connected = false;
}

void linkHalf(ElementTable& table, Connection& half, int32_t otherElem, Side otherSide) {
    endOldPartner(table, half, otherElem, otherSide);
    half.connected = true;
    half.otherSlot = otherElem;
    half.otherSide = otherSide;
}

} // namespace

void linkSides(ElementTable& table, int32_t a, Side s, int32_t b, Side t) {
    linkHalf(table, table[a].connections[s + 1], b, t);
    linkHalf(table, table[b].connections[t + 1], a, s);
}

namespace {
// The closeness test is forced, so an existing link of the own side is overwritten: when a
// side meets sides of several selected elements, the last match in (i, j, k, l) order
// stands. Each pair is visited as (i, j) and again as (j, i).
void linkSidesOf(ElementTable& table, int i, int j) {
    Element& own = table[i];
    Element& partner = table[j];
    for (int k = 1; k <= 4; ++k)
        for (int l = 1; l <= 4; ++l) {
            if (!own.connections[k].isClose(table, j, partner.connections[l].side, true))
                continue;
            linkSides(table, i, Side(k - 1), j, Side(l - 1));
        }
}

// Geometric: two connected coinciding sides end together whatever their otherSlot says.
// The two may be one element, which matters only for an element with collapsed corners.
void unlinkCoincidingSides(ElementTable& table, int a, int b) {
    Element& first = table[a];
    Element& second = table[b];
    for (int j = 1; j <= 4; ++j) {
        if (!first.connections[j].connected) continue;
        for (int k = 1; k <= 4; ++k) {
            Connection& own = first.connections[j];
            Connection& other = second.connections[k];
            if (!other.connected || !own.isClose(table, b, other.side, false)) continue;
            endOldPartner(table, own, b, other.side);
            endOldPartner(table, other, a, own.side);
            own.connected = false;
            other.connected = false;
        }
    }
}
} // namespace

void linkCoincidingSides(ElementTable& table, int i, int j) {
    linkSidesOf(table, i, j);
    linkSidesOf(table, j, i);
}

// Both work from the links as the drawing has them: every link is re-checked first.
void connectElements(DocumentSession& state) {
    static constexpr CommandNeeds kConnect{.step = StepKind::Connect,
                                           .links = LinkCheck::Before,
                                           .unsavedAnyway = UnsavedAnyway::Connect};
    runCommand(state, kConnect, [&] {
        for (int i = 1; i <= kMaxElements; ++i) {
            if (!inSelection(state.elements[i])) continue;
            for (int j = 1; j <= kMaxElements; ++j)
                if (j != i && inSelection(state.elements[j])) linkSidesOf(state.elements, i, j);
        }
    });
}

void disconnectElements(DocumentSession& state) {
    static constexpr CommandNeeds kDisconnect{.step = StepKind::Disconnect,
                                              .links = LinkCheck::Before,
                                              .unsavedAnyway = UnsavedAnyway::Disconnect,
                                              .closesPressMark = true};
    runCommand(state, kDisconnect, [&] {
        for (int a = 1; a <= kMaxElements; ++a) {
            if (!inSelection(state.elements[a])) continue;
            for (int b = 1; b <= kMaxElements; ++b)
                if (inSelection(state.elements[b])) unlinkCoincidingSides(state.elements, a, b);
        }
    });
}

} // namespace cse
