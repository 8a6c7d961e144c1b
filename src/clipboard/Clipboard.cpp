#include "clipboard/Clipboard.h"

namespace {
constexpr CornerPoints kClearedCorners{{{-30, 30}, {-30, -30}, {30, -30}, {30, 30}}};

Element* firstFreeSlot(ElementTable& table) {
    for (auto& elem : table)
        if (!elem.used) return &elem;
    return nullptr;
}
} // namespace

void clearClipboard(ElementTable& clipboard) {
    for (auto& elem : clipboard) {
        elem.release();
        for (int k = 1; k <= 4; ++k)
            elem.corners[k].setPosition(kClearedCorners[k - 1], true);
    }
}

void copySelection(const ElementTable& drawing, ElementTable& clipboard) {
    clearClipboard(clipboard);
    for (const auto& elem : drawing) {
        if (!elem.selected || !elem.used) continue;
        // The copy sets the clipboard slot's used flag, so the next search starts past it.
        if (Element* slot = firstFreeSlot(clipboard)) elem.copyTo(*slot);
    }
}

bool deleteSelected(ElementTable& drawing) {
    bool removed = false;
    for (auto& elem : drawing) {
        if (!elem.selected) continue;
        removed = removed || elem.used;
        elem.release();
    }
    updateConnections(drawing);
    return removed;
}

void pasteInto(const ElementTable& clipboard, ElementTable& drawing) {
    for (const auto& clip : clipboard) {
        if (!clip.used) continue;
        Element* slot = firstFreeSlot(drawing);
        if (!slot) break;
        clip.copyTo(*slot);
    }
}
