#include "undo/Undo.h"

#include "app/core/State.h"

namespace {
constexpr TCorners kClearedCorners{{{-30, 30}, {-30, -30}, {30, -30}, {30, 30}}};
}

void TUndo::Create() {
    UndoElems.Create(S, TCorners{});
    InAction = false;
}

void TUndo::StartAction() {
    // Closing first means a new action always takes a new snapshot.
    StopAction();
    SaveUndoData();
    InAction = true;
}

void TUndo::SaveUndoData() {
    if (InAction) return;
    S->Level.Modified = true;
    ClearUndoDataSet();
    for (int n = 1; n <= MaxElems; ++n) S->Elems[n].CopyDataTo(UndoElems[n]);
}

void TUndo::ClearUndoDataSet() {
    if (!S->AppStarted) return;
    for (auto& elem : UndoElems) {
        elem.Delete();
        for (int k = 1; k <= 4; ++k) elem.Corners[k].SetPosition(kClearedCorners[k - 1], true);
    }
}

void TUndo::LoadUndoData() {
    S->Level.Modified = true;
    // Emptying the table here takes no snapshot, so the one put back is the one taken
    // before the undo, and a second undo gives the same drawing again.
    for (auto& elem : S->Elems) elem.Delete();
    for (int n = 1; n <= MaxElems; ++n) UndoElems[n].CopyDataTo(S->Elems[n]);
    InAction = false;
    S->host().repaint();
}

void Undo1Click(State& S) {
    S.Undo.StopAction();
    S.Undo.LoadUndoData();
    S.host().repaint();
}
