#include "edit/NewElements.h"

#include "app/core/State.h"
#include "view/core/Transform.h"

namespace {
// Slots fill from the bottom, so a new element can take a number below existing ones.
TElems* LowestFreeSlot(State& S) {
    for (auto& elem : S.Elems)
        if (!elem.Used) return &elem;
    return nullptr;
}
} // namespace

void DrawNewElement1Click(State& S, bool drawButtonDown) {
    S.Gesture.DrawMode = drawButtonDown;
    S.host().setDrawCursor(drawButtonDown);
}

void InsertElement1Click(State& S) {
    // Marked even when the table is full and nothing is added.
    S.Level.Modified = true;
    TElems* slot = LowestFreeSlot(S);
    if (!slot) return;
    // The element shows up where the free slot's corners rest: the start-up square, or the
    // smaller square a deleted element leaves behind.
    slot->Add();
    S.host().repaint();
}

bool NewElementFromBand(State& S, const TRect& R) {
    TElems* slot = LowestFreeSlot(S);
    if (!slot) return false;
    // Pixel top is model top (Y flips), so this is top left, bottom left, bottom right, top
    // right: the outline order of a fresh element, which gives the sides their names.
    const TCorners corners{
        {ScreenToGridPoint(S, {R.Left, R.Top}), ScreenToGridPoint(S, {R.Left, R.Bottom}),
         ScreenToGridPoint(S, {R.Right, R.Bottom}), ScreenToGridPoint(S, {R.Right, R.Top})}};
    slot->Init(true, corners);
    // No snapshot is taken, but the drawing has changed and must not be lost unasked.
    S.Level.Modified = true;
    S.host().repaint();
    return true;
}
