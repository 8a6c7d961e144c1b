#pragma once
#include <array>

#include "model/Connection.h"
#include "model/Corner.h"
#include "model/OneBased.h"

struct State;

using TCorners = std::array<TPoint, 4>; // corners 1 to 4 at indices 0 to 3

// A point held in single precision: an element's centre and the pivot of a rotation.
struct TSinglePoint {
    float X = 0;
    float Y = 0;
    friend bool operator==(const TSinglePoint&, const TSinglePoint&) = default;
};

// One quadrilateral element in a slot of an element set. Its identity is its slot number.
class TElems {
public:
    OneBased<TCorner, 4> Corners;
    OneBased<TConnection, 4> Connections;
    int32_t ElemNo = 0;
    bool Used = false;
    bool Selected = false;

    // What the constructor does: fixes the slot number and places the corners, unlinked.
    void Create(State* state, int32_t elemNo, const TCorners& Points);

    void Init(bool used, const TCorners& Points);
    void Add() { Used = true; }
    void Delete();
    void CopyDataTo(TElems& Dest) const;
    bool CheckPointInElement(TPoint P) const;
    bool CheckPoint(TPoint P, bool Select, bool Toggle);
    // Defined with the rotation command (edit/Rotation.cpp), whose arithmetic they share.
    TSinglePoint GetCenter() const;
    void Rotate(int32_t Degrees, TSinglePoint Pivot);

private:
    State* S = nullptr;
};

// One set of 50 element slots: the table, the undo snapshot or the clipboard.
struct ElemSet : OneBased<TElems, MaxElems> {
    void Create(State* state, const TCorners& Points) {
        for (int n = 1; n <= MaxElems; ++n) (*this)[n].Create(state, n, Points);
    }
};
