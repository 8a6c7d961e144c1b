#pragma once
#include "model/Elems.h"

struct State;

// One snapshot of the whole element table: one step of undo, no redo. Actions do not nest
// and are not counted: InAction is one flag, and while it is set no new snapshot is taken.
class TUndo {
public:
    explicit TUndo(State& state) : S(&state) {}

    bool InAction = false;
    ElemSet UndoElems;

    // Builds the snapshot set as start-up does: every slot unused, all corners at (0, 0).
    void Create();

    void StartAction();
    void StopAction() { InAction = false; }
    void SaveUndoData();
    void ClearUndoDataSet();
    void LoadUndoData();

private:
    State* S;
};

// The undo command: closes any open action and puts the snapshot back.
void Undo1Click(State& S);
