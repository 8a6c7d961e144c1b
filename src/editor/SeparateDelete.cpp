#include "editor/SeparateDelete.h"

#include "editor/CommandRunner.h"
#include "editor/DocumentSession.h"

namespace cse {

namespace {
bool inSelection(const Element& e) {
    return e.used && e.selected;
}

int countSelectedCorners(const DocumentSession& state) {
    int n = 0;
    for (const auto& elem : state.elements)
        for (const auto& corner : elem.corners)
            if (corner.selected) ++n;
    return n;
}

// Compares current positions, so a corner that has moved is compared at its new place for
// the rest of the pass and moves again when that lies on another corner. Of two coinciding
// selected corners the first in slot, then corner order moves; the other then no longer
// meets it.
void moveOffCornersBelow(DocumentSession& state, Corner& corner) {
    for (auto& other : state.elements) {
        if (!inSelection(other)) continue;
        for (const auto& below : other.corners)
            if (&below != &corner && below.position() == corner.position())
                corner.moveBy(kSeparateStep, {.grid = nullptr, .insideArea = true});
    }
}

void separatePass(DocumentSession& state) {
    for (auto& elem : state.elements) {
        if (!inSelection(elem)) continue;
        for (auto& corner : elem.corners)
            if (corner.selected) moveOffCornersBelow(state, corner);
    }
}
} // namespace

void deleteSelectedElements(DocumentSession& state) {
    // The links to what went end on both sides with the re-check.
    static constexpr CommandNeeds kDelete{.step = StepKind::DeleteElements,
                                          .links = LinkCheck::After,
                                          .unsavedAnyway = UnsavedAnyway::DeleteElements};
    runCommand(state, kDelete, [&] {
        // Selected alone decides; a free slot is never selected.
        for (auto& elem : state.elements)
            if (elem.selected) elem.release(state.grid);
    });
}

void separateVertices(DocumentSession& state) {
    static constexpr CommandNeeds kSeparate{.step = StepKind::SeparateVertices,
                                            .links = LinkCheck::After,
                                            .unsavedAnyway = UnsavedAnyway::SeparateVertices,
                                            .closesPressMark = true};
    runCommand(state, kSeparate, [&] {
        const int passes = countSelectedCorners(state);
        for (int pass = 0; pass < passes; ++pass)
            separatePass(state);
    });
}

} // namespace cse
