#include "editor/Selection.h"

#include "editor/EditorState.h"
#include "editor/GestureParts.h"

void selectAll(EditorState& state) {
    if (state.gesture.buttonDown()) return;
    deselectAllCorners(state);
    for (auto& elem : state.elements)
        elem.selected = elem.used;
    state.host().repaint();
}

void selectNone(EditorState& state) {
    if (state.gesture.buttonDown()) return;
    deselectAllCorners(state);
    deselectAllElements(state);
    state.host().repaint();
}

void cancelOrSelectNone(EditorState& state) {
    if (state.gesture.buttonDown())
        cancelGesture(state);
    else
        selectNone(state);
}
