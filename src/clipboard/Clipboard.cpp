#include "clipboard/Clipboard.h"

#include "app/core/State.h"

namespace {
constexpr TCorners kClearedCorners{{{-30, 30}, {-30, -30}, {30, -30}, {30, 30}}};

TElems* FirstFreeSlot(ElemSet& set) {
    for (auto& elem : set)
        if (!elem.Used) return &elem;
    return nullptr;
}

// Takes the selected elements out of the drawing, as Delete Elements does, and ends their
// links. Answers whether an element of the drawing went.
bool DeleteSelected(State& S) {
    bool removed = false;
    for (auto& elem : S.Elems) {
        if (!elem.Selected) continue;
        removed = removed || elem.Used;
        elem.Delete();
    }
    UpdateConnections(S);
    return removed;
}
} // namespace

void ClearClipElems(State& S) {
    for (auto& elem : S.ClipElems) {
        elem.Delete();
        for (int k = 1; k <= 4; ++k) elem.Corners[k].SetPosition(kClearedCorners[k - 1], true);
    }
}

void CopySelection(State& S) {
    ClearClipElems(S);
    for (const auto& elem : S.Elems) {
        if (!elem.Selected || !elem.Used) continue;
        // The copy sets the clipboard slot's Used, so the next search starts past it.
        if (TElems* slot = FirstFreeSlot(S.ClipElems)) elem.CopyDataTo(*slot);
    }
}

void CutSelection(State& S) {
    CopySelection(S);
    // Cut takes no snapshot of its own, but removing elements is a change to the drawing.
    if (DeleteSelected(S)) S.Level.Modified = true;
    S.host().repaint();
}

void PasteClipElems(State& S) {
    S.Undo.SaveUndoData();
    for (const auto& clip : S.ClipElems) {
        if (!clip.Used) continue;
        // With the table full the rest of the clipboard finds no room and is dropped.
        TElems* slot = FirstFreeSlot(S.Elems);
        if (!slot) break;
        clip.CopyDataTo(*slot);
    }
    S.host().repaint();
}

void Cut1Click(State& S) { CutSelection(S); }
void Copy1Click(State& S) { CopySelection(S); }
void Paste1Click(State& S) { PasteClipElems(S); }
