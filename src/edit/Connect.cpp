#include "edit/Connect.h"

#include "app/core/State.h"

namespace {
bool InSelection(const TElems& e) { return e.Used && e.Selected; }

bool PointsTo(const TConnection& half, int32_t elem, TSide side) {
    return half.OtherElem == elem && half.OtherSide == side;
}

// Where sides lie stacked on each other, a half can be re-pointed or ended while its old
// partner still points back at it. That partner's half ends with it, so a link is never
// left recorded on one side only (a one-sided record survives every re-check, because its
// sides still coincide, and the file cannot say what it means).
void EndOldPartner(State& S, const TConnection& half, int32_t newElem, TSide newSide) {
    if (!half.Connected || PointsTo(half, newElem, newSide)) return;
    if (half.OtherElem < 1 || half.OtherElem > MaxElems || half.OtherSide > sdTop) return;
    TConnection& partner = S.Elems[half.OtherElem].Connections[half.OtherSide + 1];
    if (&partner != &half && partner.Connected && PointsTo(partner, half.ElemNo, half.Side))
        partner.Connected = false;
}

void LinkHalf(State& S, TConnection& half, int32_t otherElem, TSide otherSide) {
    EndOldPartner(S, half, otherElem, otherSide);
    half.Connected = true;
    half.OtherElem = otherElem;
    half.OtherSide = otherSide;
}

// The closeness test is forced, so an existing link of A's side is overwritten: when a
// side meets sides of several selected elements, the last match in (i, j, k, l) order
// stands. Each pair is visited as (i, j) and again as (j, i).
void LinkCoincidingSides(State& S, int i, int j) {
    TElems& A = S.Elems[i];
    TElems& B = S.Elems[j];
    for (int k = 1; k <= 4; ++k)
        for (int l = 1; l <= 4; ++l) {
            if (!A.Connections[k].IsClose(j, B.Connections[l].Side, true)) continue;
            LinkHalf(S, A.Connections[k], j, TSide(l - 1));
            LinkHalf(S, B.Connections[l], i, TSide(k - 1));
        }
}

// Geometric: two connected coinciding sides end together whatever their OtherElem says.
// B may be A itself, which matters only for an element with collapsed corners.
void UnlinkCoincidingSides(State& S, int a, int b) {
    TElems& A = S.Elems[a];
    TElems& B = S.Elems[b];
    for (int j = 1; j <= 4; ++j) {
        if (!A.Connections[j].Connected) continue;
        for (int k = 1; k <= 4; ++k) {
            TConnection& own = A.Connections[j];
            TConnection& other = B.Connections[k];
            if (!other.Connected || !own.IsClose(b, other.Side, false)) continue;
            EndOldPartner(S, own, b, other.Side);
            EndOldPartner(S, other, a, own.Side);
            own.Connected = false;
            other.Connected = false;
        }
    }
}
} // namespace

void ConnectElements1Click(State& S) {
    UpdateConnections(S);
    for (int i = 1; i <= MaxElems; ++i) {
        if (!InSelection(S.Elems[i])) continue;
        for (int j = 1; j <= MaxElems; ++j)
            if (j != i && InSelection(S.Elems[j])) LinkCoincidingSides(S, i, j);
    }
    S.Level.Modified = true;
    S.host().repaint();
}

void DisconnectElements1Click(State& S) {
    S.Undo.StartAction();
    UpdateConnections(S);
    for (int a = 1; a <= MaxElems; ++a) {
        if (!InSelection(S.Elems[a])) continue;
        for (int b = 1; b <= MaxElems; ++b)
            if (InSelection(S.Elems[b])) UnlinkCoincidingSides(S, a, b);
    }
    S.host().repaint();
    S.Undo.StopAction();
}
