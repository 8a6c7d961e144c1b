#include "editor/NewElements.h"

#include "editor/CommandRunner.h"
#include "editor/DocumentSession.h"
#include "view/ViewTransform.h"

namespace cse {

namespace {
// Slots fill from the bottom, so a new element can take a number below existing ones.
Element* lowestFreeSlot(DocumentSession& state) {
    for (auto& elem : state.elements)
        if (!elem.used) return &elem;
    return nullptr;
}
} // namespace

void setDrawTool(DocumentSession& state, bool drawButtonDown) {
    if (drawButtonDown)
        chooseTool(state, state.drawTool);
    else
        chooseTool(state, state.selectionTool);
    state.host().setDrawCursor(drawButtonDown);
}

void insertNewElement(DocumentSession& state) {
    static constexpr CommandNeeds kInsert{.step = StepKind::InsertElement,
                                          .unsavedAnyway = UnsavedAnyway::InsertElement};
    runCommand(state, kInsert, [&] {
        Element* slot = lowestFreeSlot(state);
        if (!slot) return false;
        // The element shows up where the free slot's corners rest: the start-up square, or
        // the smaller square a deleted element leaves behind.
        slot->add();
        return true;
    });
}

bool newElementFromBand(DocumentSession& state, const PixelRect& rect) {
    Element* slot = lowestFreeSlot(state);
    if (!slot) return false;
    // Run at the release, inside the gesture's step.
    static constexpr CommandNeeds kDraw{.step = StepKind::DrawElement};
    runCommand(state, kDraw, [&] {
        // Pixel top is model top (Y flips), so this is top left, bottom left, bottom right,
        // top right: the outline order of a fresh element, which gives the sides their names.
        const CornerPoints corners{
            {screenToGridPoint(state.view, state.grid, {rect.left, rect.top}),
             screenToGridPoint(state.view, state.grid, {rect.left, rect.bottom}),
             screenToGridPoint(state.view, state.grid, {rect.right, rect.bottom}),
             screenToGridPoint(state.view, state.grid, {rect.right, rect.top})}};
        slot->init(true, corners);
    });
    return true;
}

} // namespace cse
