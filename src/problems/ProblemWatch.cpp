#include "problems/ProblemWatch.h"

#include "editor/DocumentSession.h"
#include "problems/Checks.h"

namespace cse {

bool sameDrawing(const ElementTable& a, const ElementTable& b) {
    for (int n = 1; n <= kMaxElements; ++n) {
        const Element& x = a[n];
        const Element& y = b[n];
        if (x.used != y.used) return false;
        if (!x.used) continue;
        for (std::size_t k = 0; k < 4; ++k) {
            if (x.corners.items[k].position() != y.corners.items[k].position()) return false;
            const LinkState& l = x.connections.items[k];
            const LinkState& m = y.connections.items[k];
            if (l.connected != m.connected) return false;
            if (l.connected && (l.otherSlot != m.otherSlot || l.otherSide != m.otherSide))
                return false;
        }
    }
    return true;
}

const ProblemList& ProblemWatch::problems(const DocumentSession& state) {
    const ElementTable& drawing = state.elements;
    if (state.document.loadCount != seenLoad) {
        seenLoad = state.document.loadCount;
        loaded = drawing;
        droppedShown = !state.document.lastRead.droppedLinks.empty() ||
                       !state.document.lastRead.problems.empty();
    } else if (drawing.editCount() == seenEdits) {
        return found;
    }
    seenEdits = drawing.editCount();
    if (droppedShown && !sameDrawing(drawing, loaded)) droppedShown = false;
    found = findProblems(drawing, droppedShown ? &state.document.lastRead : nullptr);
    return found;
}

} // namespace cse
