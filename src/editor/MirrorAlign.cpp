#include "editor/MirrorAlign.h"

#include "editor/CommandRunner.h"
#include "editor/DocumentSession.h"

namespace cse {

namespace {
// At most one corner carries the mark; were there several, the last in slot and corner
// order would count.
const Corner* findAnchor(const DocumentSession& state) {
    const Corner* anchor = nullptr;
    for (const auto& elem : state.elements)
        for (const auto& corner : elem.corners)
            if (corner.anchor) anchor = &corner;
    return anchor;
}

// Corner numbers swap top for bottom while the outline stays where it is.
void mirrorInPlace(DocumentSession& state) {
    for (auto& elem : state.elements) {
        if (!elem.used) continue;
        CornerPoints p;
        for (int k = 1; k <= 4; ++k)
            p[k - 1] = elem.corners[k].position();
        // Selection and anchor stay with the corner numbers, not with the positions.
        elem.corners[3].setPosition(p[3]);
        elem.corners[4].setPosition(p[2]);
        elem.corners[1].setPosition(p[1]);
        elem.corners[2].setPosition(p[0]);
    }
}
} // namespace

void alignSelectionToAnchor(DocumentSession& state) {
    // The links are left as they are, as they always were here.
    static constexpr CommandNeeds kAlign{.step = StepKind::Align};
    runCommand(state, kAlign, [&] {
        // Align works on corners, not elements: free and unselected slots take part too.
        const Corner* anchor = findAnchor(state);
        if (!anchor) return;
        const Point target = anchor->position();
        for (auto& elem : state.elements)
            for (auto& corner : elem.corners) {
                if (!corner.selected) continue;
                // The real-valued copy stays: a turn right after starts from it.
                corner.placeUnderReals(target);
            }
        // Only with an anchor, so it cannot be a need declared for every run.
        markUnsavedAnyway(state, UnsavedAnyway::Align);
    });
}

void mirrorElements(DocumentSession& state) {
    static constexpr CommandNeeds kMirror{
        .step = StepKind::Mirror, .unsavedAnyway = UnsavedAnyway::Mirror, .closesPressMark = true};
    runCommand(state, kMirror, [&] { mirrorInPlace(state); });
}

void mirrorHorizontally(DocumentSession& state) {
    mirrorElements(state);
}

} // namespace cse
