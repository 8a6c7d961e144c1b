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
void endOldPartner(DocumentSession& state, const Connection& half, int32_t newElem, Side newSide) {
    if (!half.connected || pointsTo(half, newElem, newSide)) return;
    if (half.otherSlot < 1 || half.otherSlot > kMaxElements || half.otherSide > TopSide) return;
    Connection& partner = state.elements[half.otherSlot].connections[half.otherSide + 1];
    if (&partner != &half && partner.connected && pointsTo(partner, half.slot, half.side))
        partner.connected = false;
}

void linkHalf(DocumentSession& state, Connection& half, int32_t otherElem, Side otherSide) {
    endOldPartner(state, half, otherElem, otherSide);
    half.connected = true;
    half.otherSlot = otherElem;
    half.otherSide = otherSide;
}

// The closeness test is forced, so an existing link of the own side is overwritten: when a
// side meets sides of several selected elements, the last match in (i, j, k, l) order
// stands. Each pair is visited as (i, j) and again as (j, i).
void linkCoincidingSides(DocumentSession& state, int i, int j) {
    Element& own = state.elements[i];
    Element& partner = state.elements[j];
    for (int k = 1; k <= 4; ++k)
        for (int l = 1; l <= 4; ++l) {
            if (!own.connections[k].isClose(state.elements, j, partner.connections[l].side, true))
                continue;
            linkHalf(state, own.connections[k], j, Side(l - 1));
            linkHalf(state, partner.connections[l], i, Side(k - 1));
        }
}

// Geometric: two connected coinciding sides end together whatever their otherSlot says.
// The two may be one element, which matters only for an element with collapsed corners.
void unlinkCoincidingSides(DocumentSession& state, int a, int b) {
    Element& first = state.elements[a];
    Element& second = state.elements[b];
    for (int j = 1; j <= 4; ++j) {
        if (!first.connections[j].connected) continue;
        for (int k = 1; k <= 4; ++k) {
            Connection& own = first.connections[j];
            Connection& other = second.connections[k];
            if (!other.connected || !own.isClose(state.elements, b, other.side, false)) continue;
            endOldPartner(state, own, b, other.side);
            endOldPartner(state, other, a, own.side);
            own.connected = false;
            other.connected = false;
        }
    }
}
} // namespace

// Both work from the links as the drawing has them: every link is re-checked first.
void connectElements(DocumentSession& state) {
    static constexpr CommandNeeds kConnect{.step = StepKind::Connect,
                                           .links = LinkCheck::Before,
                                           .unsavedAnyway = UnsavedAnyway::Connect};
    runCommand(state, kConnect, [&] {
        for (int i = 1; i <= kMaxElements; ++i) {
            if (!inSelection(state.elements[i])) continue;
            for (int j = 1; j <= kMaxElements; ++j)
                if (j != i && inSelection(state.elements[j])) linkCoincidingSides(state, i, j);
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
                if (inSelection(state.elements[b])) unlinkCoincidingSides(state, a, b);
        }
    });
}

} // namespace cse
