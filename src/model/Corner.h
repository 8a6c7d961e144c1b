#pragma once
#include "model/Point.h"
#include "model/Real48.h"

struct State;

// One corner of an element: its position, the base and drag offset of the current drag,
// a real-valued copy for rotation, its selection and the anchor mark.
class TCorner {
public:
    int32_t X = 0, Y = 0;
    int32_t BaseX = 0, BaseY = 0;
    int32_t DragX = 0, DragY = 0;
    Real48 RealX, RealY;
    int32_t ElemNo = 0;
    int32_t CornerNo = 0;
    bool Selected = false;
    bool Anchor = false;

    void Attach(State* state) { S = state; }

    void Init(int32_t elemNo, int32_t cornerNo, TPoint P);
    void CopyDataTo(TCorner& Dest) const;
    void SetPosition(TPoint P, bool ResolveBase);
    void MoveBy(TPoint Delta, bool NoSnap, bool NoClamp);
    bool CornerHit(TPoint P) const;
    TPoint Position() const { return {X, Y}; }

private:
    State* S = nullptr;
};

// Table-wide corner passes over all 50 slots of Elems, in use or not.
void ClearMarks(State& S);
void RebaseCorners(State& S);
