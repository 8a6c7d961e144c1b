#include "editor/NewElements.h"

#include "editor/EditorState.h"
#include "editor/HistoryCommands.h"
#include "editor/Unsaved.h"
#include "view/ViewTransform.h"

namespace {
// Slots fill from the bottom, so a new element can take a number below existing ones.
Element* lowestFreeSlot(EditorState& state) {
    for (auto& elem : state.elements)
        if (!elem.used) return &elem;
    return nullptr;
}
} // namespace

void setDrawTool(EditorState& state, bool drawButtonDown) {
    if (drawButtonDown)
        chooseTool(state, state.drawTool);
    else
        chooseTool(state, state.selectionTool);
    state.host().setDrawCursor(drawButtonDown);
}

void insertNewElement(EditorState& state) {
    StepRecorder step(state, StepKind::InsertElement);
    markUnsavedAnyway(state, UnsavedAnyway::InsertElement);
    Element* slot = lowestFreeSlot(state);
    if (!slot) return;
    // The element shows up where the free slot's corners rest: the start-up square, or the
    // smaller square a deleted element leaves behind.
    slot->add();
    state.host().repaint();
}

bool newElementFromBand(EditorState& state, const PixelRect& rect) {
    Element* slot = lowestFreeSlot(state);
    if (!slot) return false;
    StepRecorder step(state, StepKind::DrawElement);
    // Pixel top is model top (Y flips), so this is top left, bottom left, bottom right, top
    // right: the outline order of a fresh element, which gives the sides their names.
    const CornerPoints corners{
        {screenToGridPoint(state.view, state.grid, {rect.left, rect.top}),
         screenToGridPoint(state.view, state.grid, {rect.left, rect.bottom}),
         screenToGridPoint(state.view, state.grid, {rect.right, rect.bottom}),
         screenToGridPoint(state.view, state.grid, {rect.right, rect.top})}};
    slot->init(true, corners);
    state.host().repaint();
    return true;
}
