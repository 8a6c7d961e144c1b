#include "editor/MirrorAlign.h"

#include "editor/EditorState.h"
#include "editor/HistoryCommands.h"
#include "editor/Unsaved.h"

namespace {
// At most one corner carries the mark; were there several, the last in slot and corner
// order would count.
const Corner* findAnchor(const EditorState& state) {
    const Corner* anchor = nullptr;
    for (const auto& elem : state.elements)
        for (const auto& corner : elem.corners)
            if (corner.anchor) anchor = &corner;
    return anchor;
}
} // namespace

void alignSelectionToAnchor(EditorState& state) {
    StepRecorder step(state, StepKind::Align);
    // Align works on corners, not elements: free and unselected slots take part too.
    if (const Corner* anchor = findAnchor(state)) {
        const Point target = anchor->position();
        for (auto& elem : state.elements)
            for (auto& corner : elem.corners) {
                if (!corner.selected) continue;
                // The real-valued copy stays: a turn right after starts from it.
                corner.placeUnderReals(target);
            }
        markUnsavedAnyway(state, UnsavedAnyway::Align);
    }
    state.host().repaint();
}

void mirrorElements(EditorState& state) {
    StepRecorder step(state, StepKind::Mirror);
    markUnsavedAnyway(state, UnsavedAnyway::Mirror);
    closePressMark(state);
    for (auto& elem : state.elements) {
        if (!elem.used) continue;
        CornerPoints p;
        for (int k = 1; k <= 4; ++k)
            p[k - 1] = elem.corners[k].position();
        // Selection and anchor stay with the corner numbers, not with the positions.
        elem.corners[3].setPosition(p[3], false);
        elem.corners[4].setPosition(p[2], false);
        elem.corners[1].setPosition(p[1], false);
        elem.corners[2].setPosition(p[0], false);
    }
    state.host().repaint();
}

void mirrorHorizontally(EditorState& state) {
    mirrorElements(state);
    state.host().repaint();
}
