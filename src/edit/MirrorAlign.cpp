#include "edit/MirrorAlign.h"

#include "app/core/State.h"

namespace {
// At most one corner carries the mark; were there several, the last in slot and corner
// order would count.
const TCorner* FindAnchor(const State& S) {
    const TCorner* anchor = nullptr;
    for (const auto& elem : S.Elems)
        for (const auto& corner : elem.Corners)
            if (corner.Anchor) anchor = &corner;
    return anchor;
}
} // namespace

void Alignto1Click(State& S) {
    // Align works on corners, not elements: free and unselected slots take part too.
    if (const TCorner* anchor = FindAnchor(S)) {
        const TPoint T = anchor->Position();
        for (auto& elem : S.Elems)
            for (auto& corner : elem.Corners) {
                if (!corner.Selected) continue;
                corner.X = T.X;
                corner.Y = T.Y;
            }
        S.Level.Modified = true;
    }
    S.host().repaint();
}

void MirrorElements(State& S) {
    S.Undo.StartAction();
    for (auto& elem : S.Elems) {
        if (!elem.Used) continue;
        TCorners P;
        for (int k = 1; k <= 4; ++k) P[k - 1] = elem.Corners[k].Position();
        // Selection and anchor stay with the corner numbers, not with the positions.
        elem.Corners[3].SetPosition(P[3], false);
        elem.Corners[4].SetPosition(P[2], false);
        elem.Corners[1].SetPosition(P[1], false);
        elem.Corners[2].SetPosition(P[0], false);
    }
    S.Undo.StopAction();
    S.host().repaint();
}

void SpeedButton5Click(State& S) {
    MirrorElements(S);
    S.host().repaint();
}
