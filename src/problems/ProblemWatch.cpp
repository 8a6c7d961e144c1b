/*
 * Caches the problem list, working it out again only when the drawing's load count or edit count
 * has moved.
 */
#include "problems/ProblemWatch.h"

#include "editor/DocumentSession.h"
#include "problems/Checks.h"

namespace cse {

const ProblemList& ProblemWatch::problems(const DocumentSession& state) {
    const ElementTable& drawing = state.elements;
    if (state.document.loadCount != seenLoad) {
        seenLoad = state.document.loadCount;
        droppedShown = !state.document.lastRead.droppedLinks.empty() ||
                       !state.document.lastRead.problems.empty();
        if (droppedShown) loaded.emplace(drawing, std::string());
    } else if (drawing.editCount() == seenEdits) {
        return found;
    }
    seenEdits = drawing.editCount();
    // Dropping the snapshot holds until the next load, so undoing back to the loaded content does
    // not bring the read report's links back.
    if (droppedShown && !loaded->isContentOf(drawing, std::string())) {
        droppedShown = false;
        loaded.reset();
    }
    found = findProblems(drawing, droppedShown ? &state.document.lastRead : nullptr);
    return found;
}

} // namespace cse
