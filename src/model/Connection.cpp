#include "model/Connection.h"

#include "app/core/State.h"

void TConnection::Init(int32_t elemNo, int32_t otherElem, int32_t sideNo, TSide side,
                       TSide otherSide) {
    ElemNo = elemNo;
    OtherElem = otherElem;
    SideNo = sideNo;
    Side = side;
    OtherSide = otherSide;
    Connected = false;
}

void TConnection::CopyDataTo(TConnection& Dest) const {
    Dest.Side = Side;
    Dest.OtherSide = OtherSide;
    Dest.Connected = Connected;
}

bool TConnection::IsClose(int32_t otherElem, TSide otherSide, bool Force) const {
    if (!Connected && !Force) return false;
    // A partner number that names no slot (only a damaged file can bring one) is never close.
    if (otherElem < 1 || otherElem > MaxElems || otherSide > sdTop) return false;
    const TElems& other = S->Elems[otherElem];
    const TElems& own = S->Elems[ElemNo];
    if (!other.Used || !own.Used) return false;
    // Exact equality, running in opposite directions: own first on other's second and
    // own second on other's first.
    TPoint a1 = own.Corners[FirstCornerOf(Side)].Position();
    TPoint a2 = own.Corners[SecondCornerOf(Side)].Position();
    TPoint b1 = other.Corners[FirstCornerOf(otherSide)].Position();
    TPoint b2 = other.Corners[SecondCornerOf(otherSide)].Position();
    return a1 == b2 && a2 == b1;
}

void TConnection::Update() { Connected = IsClose(OtherElem, OtherSide, false); }

void UpdateConnections(State& S) {
    for (auto& elem : S.Elems)
        for (auto& conn : elem.Connections) conn.Update();
}
