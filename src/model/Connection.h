#pragma once
#include "model/Point.h"

struct State;

// The corners of a side: side s runs from corner s+1 to corner s+2, side 3 back to corner 1.
constexpr int FirstCornerOf(TSide s) { return s + 1; }
constexpr int SecondCornerOf(TSide s) { return s == sdTop ? 1 : s + 2; }

// The link of one side of an element to a side of another. OtherElem and OtherSide keep
// their last values when the link ends; only Connected says whether a link exists.
class TConnection {
public:
    int32_t ElemNo = 0;
    int32_t SideNo = 0;
    int32_t OtherElem = 0;
    TSide Side = sdLeft;
    TSide OtherSide = sdLeft;
    bool Connected = false;

    void Attach(State* state) { S = state; }

    void Init(int32_t elemNo, int32_t otherElem, int32_t sideNo, TSide side, TSide otherSide);
    void CopyDataTo(TConnection& Dest) const;
    bool IsClose(int32_t otherElem, TSide otherSide, bool Force) const;
    void Update();

private:
    State* S = nullptr;
};

// Re-checks every side of every slot, in use or not; can only end links, never make one.
void UpdateConnections(State& S);
