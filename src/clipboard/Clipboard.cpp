#include "clipboard/Clipboard.h"

namespace cse {

namespace {
Element* firstFreeSlot(ElementTable& table) {
    for (auto& elem : table)
        if (!elem.used) return &elem;
    return nullptr;
}
} // namespace

void clearClipboard(ElementTable& clipboard, const Grid& grid) {
    for (auto& elem : clipboard) {
        elem.release(grid);
        for (int k = 1; k <= 4; ++k)
            elem.corners[k].setPosition(kRestingCorners[k - 1], grid);
    }
}

void copySelection(const ElementTable& drawing, ElementTable& clipboard, const Grid& grid) {
    clearClipboard(clipboard, grid);
    for (const auto& elem : drawing) {
        if (!elem.selected || !elem.used) continue;
        // The copy sets the clipboard slot's used flag, so the next search starts past it.
        // Before start-up nothing is copied.
        if (Element* slot = firstFreeSlot(clipboard))
            if (grid.started()) elem.copyTo(*slot);
    }
}

bool deleteSelected(ElementTable& drawing, const Grid& grid) {
    bool removed = false;
    for (auto& elem : drawing) {
        if (!elem.selected) continue;
        removed = removed || elem.used;
        elem.release(grid);
    }
    updateConnections(drawing);
    return removed;
}

namespace {
// A copied link half carries its side and its partner's side but not the partner's slot, so
// a pasted half names whatever partner its new slot last had. Where that partner does not
// hold the link back, the half links to nothing: left standing, a later re-check would keep
// it whenever the sides happen to meet, and a save would write a link that only one side
// holds. A slot that was never linked names itself as partner, so a half can name its own
// side, which then seems to hold it back: such a half links to nothing either. A side of
// zero length lies on itself, so the re-check would keep it, and a save writes no link of an
// element with itself.
void endHalfLinks(Element& pasted, const ElementTable& drawing) {
    for (auto& half : pasted.connections) {
        if (!half.connected) continue;
        const bool partnerNamed = half.otherSlot >= 1 && half.otherSlot <= kMaxElements &&
                                  half.otherSlot != pasted.slot && half.otherSide <= TopSide;
        if (!partnerNamed) {
            half.connected = false;
            continue;
        }
        const Connection& back = drawing[half.otherSlot].connections[half.otherSide + 1];
        if (!back.connected || back.otherSlot != pasted.slot || back.otherSide != half.side)
            half.connected = false;
    }
}
} // namespace

void pasteInto(const ElementTable& clipboard, ElementTable& drawing, const Grid& grid) {
    for (const auto& clip : clipboard) {
        if (!clip.used) continue;
        Element* slot = firstFreeSlot(drawing);
        if (!slot) break;
        if (grid.started()) clip.copyTo(*slot);
        endHalfLinks(*slot, drawing);
    }
}

} // namespace cse
