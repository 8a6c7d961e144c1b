#include "edit/SeparateDelete.h"

#include "app/core/State.h"

namespace {
bool InSelection(const TElems& e) { return e.Used && e.Selected; }

int CountSelectedCorners(const State& S) {
    int n = 0;
    for (const auto& elem : S.Elems)
        for (const auto& corner : elem.Corners)
            if (corner.Selected) ++n;
    return n;
}

// Compares current positions, so a corner that has moved is compared at its new place for
// the rest of the pass and moves again when that lies on another corner. Of two coinciding
// selected corners the first in slot, then corner order moves; the other then no longer
// meets it.
void MoveOffCornersBelow(State& S, TCorner& corner) {
    for (auto& other : S.Elems) {
        if (!InSelection(other)) continue;
        for (const auto& below : other.Corners)
            if (&below != &corner && below.Position() == corner.Position())
                corner.MoveBy(SeparateStep, true, false);
    }
}

void SeparatePass(State& S) {
    for (auto& elem : S.Elems) {
        if (!InSelection(elem)) continue;
        for (auto& corner : elem.Corners)
            if (corner.Selected) MoveOffCornersBelow(S, corner);
    }
}
} // namespace

void Deleteallselected1Click(State& S) {
    // Selected alone decides; a free slot is never selected.
    for (auto& elem : S.Elems)
        if (elem.Selected) elem.Delete();
    UpdateConnections(S);
    S.Level.Modified = true;
    S.host().repaint();
}

void SeperateVerticies1Click(State& S) {
    S.Undo.StartAction();
    const int passes = CountSelectedCorners(S);
    for (int pass = 0; pass < passes; ++pass) SeparatePass(S);
    UpdateConnections(S);
    S.host().repaint();
    S.Undo.StopAction();
}
