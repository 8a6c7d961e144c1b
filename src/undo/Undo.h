#pragma once
#include "model/Elems.h"

struct State;

// One snapshot of the whole element table: one step of undo, no redo.
class TUndo {
public:
    explicit TUndo(State& state) : S(&state) {}

    bool InAction = false;
    ElemSet UndoElems;

private:
    State* S;
};
