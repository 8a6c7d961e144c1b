#pragma once
#include <cstdint>
#include <optional>

#include "editor/CornerStack.h"
#include "editor/DragSteps.h"
#include "editor/Tool.h"

namespace cse {

// Where the selection tool's gesture stands. A press hits a corner, an element or nothing;
// a move more than 4 pixels from the press point leaves Pressed for a drag of what the press
// hit, or for a band when it hit nothing. Shift at the press makes every gesture a band or a
// click. Between gestures the tool is Idle.
enum class SelectionStep { Idle, Pressed, Banding, CornerDragging, ElementDragging };

// What the press found under the pointer.
enum class PressHit { Nothing, Corner, Element };

// The tool the window starts with: a click selects, a band selects corners, a press on a
// corner or an element drags it (with the selection), snapping to the grid and, with Snap To
// Corners, onto a corner that stays.
class SelectionTool final : public Tool {
  public:
    void press(DocumentSession& state, PointerAt at, Modifiers keys) override;
    void move(DocumentSession& state, PointerAt at, Modifiers keys) override;
    void release(DocumentSession& state, PointerAt at, Modifiers keys) override;
    void cancel(DocumentSession& state) override;
    std::optional<StepKind> stepKind() const override;

    SelectionStep step() const { return current; }
    PressHit hit() const { return pressHit; }
    // The corner or element the last hitting press found: its slot, and the corner a drag
    // is measured by.
    int32_t hitSlot() const { return drag.reference.slot; }
    int32_t hitCorner() const { return drag.reference.corner; }
    bool hitWasSelected() const { return wasSelected; }
    // Where Alt+click and the keyboard route last stepped through a stack of corners.
    StackStep& stackStep() { return stepped; }
    const StackStep& stackStep() const { return stepped; }
    // The drag going on, if one is.
    const Drag* dragging() const {
        return current == SelectionStep::CornerDragging ||
                       current == SelectionStep::ElementDragging
                   ? &drag
                   : nullptr;
    }

  private:
    // The band lives from the press until a drag starts; a drag's first repaint wipes it.
    bool bandShown() const {
        return current == SelectionStep::Pressed || current == SelectionStep::Banding;
    }
    bool pressCorner(DocumentSession& state, Point point, Modifiers keys);
    bool pressBody(DocumentSession& state, Point point);
    void leavePressed(DocumentSession& state);
    void startCornerDrag(DocumentSession& state);
    void startElementDrag(DocumentSession& state);
    void noteDragStart(DocumentSession& state);
    void dragStep(DocumentSession& state, Point step, Point at, bool unsnapped, bool toCorners);
    Corner& referenceCorner(DocumentSession& state) const;

    SelectionStep current = SelectionStep::Idle;
    PressHit pressHit = PressHit::Nothing;
    bool wasSelected = false; // the pressed corner or element was selected at the press
    Drag drag;
    StackStep stepped;
};

} // namespace cse
