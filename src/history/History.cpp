#include "history/History.h"

namespace cse {

const char* stepName(StepKind kind) {
    switch (kind) {
    case StepKind::MoveCorners:
        return "Move Corners";
    case StepKind::MoveElements:
        return "Move Elements";
    case StepKind::Rotate:
        return "Rotate";
    case StepKind::Mirror:
        return "Mirror";
    case StepKind::Align:
        return "Align";
    case StepKind::Connect:
        return "Connect";
    case StepKind::Disconnect:
        return "Disconnect";
    case StepKind::SeparateVertices:
        return "Separate Vertices";
    case StepKind::DeleteElements:
        return "Delete Elements";
    case StepKind::Cut:
        return "Cut";
    case StepKind::Paste:
        return "Paste";
    case StepKind::InsertElement:
        return "Insert Element";
    case StepKind::DrawElement:
        return "Draw Element";
    case StepKind::Nudge:
        return "Nudge";
    case StepKind::MovePrecisely:
        return "Move Precisely";
    case StepKind::Scale:
        return "Scale";
    case StepKind::RotateAndScale:
        return "Rotate And Scale";
    case StepKind::Duplicate:
        return "Duplicate";
    case StepKind::Array:
        return "Array";
    case StepKind::LinkSides:
        return "Link These Sides";
    case StepKind::LinkAllSides:
        return "Link All Exactly Coincident Sides";
    case StepKind::SnapCorner:
        return "Snap This Corner Onto That One";
    }
    return "";
}

History::History() {
    ring.reserve(kDepth);
}

void History::reset(uint64_t loadCount) {
    documentLoads = loadCount;
    depth = 0;
    oldest = 0;
    stored = 0;
    applied = 0;
    pendingKind.reset();
    holding = false;
    lastHeldChange.reset();
}

void History::begin(const ElementTable& table) {
    if (depth++ > 0) {
        // A command joining a gesture: whether it changed the drawing is seen at its end.
        if (holding && depth == 2) heldBefore.capture(table);
        return;
    }
    pending.capture(table);
    pendingKind.reset();
    holding = false;
    lastHeldChange.reset();
}

void History::beginHolding(const ElementTable& table) {
    const bool outermost = depth == 0;
    begin(table);
    if (outermost) holding = true;
}

bool History::end(const ElementTable& table, std::optional<StepKind> kind) {
    if (depth == 0) return false;
    if (!pendingKind) pendingKind = kind;
    if (holding && depth == 2 && kind && !heldBefore.sameDrawingAs(table)) lastHeldChange = kind;
    if (--depth > 0) return false;
    if (lastHeldChange)
        kind = lastHeldChange;
    else if (!kind)
        kind = pendingKind;
    if (!kind || pending.sameDrawingAs(table)) return false;
    // A new step discards what could be redone; past the depth the oldest step drops off.
    stored = applied;
    if (stored == kDepth) {
        oldest = (oldest + 1) % kDepth;
        --stored;
        --applied;
    }
    // Places are used in order from the first, so the step's place is at most the next one
    // to build; within the reserved room, building it allocates nothing.
    const auto place = static_cast<std::size_t>((oldest + stored) % kDepth);
    while (ring.size() <= place)
        ring.emplace_back();
    Step& step = ring[place];
    step.before = pending;
    step.after.capture(table);
    step.kind = *kind;
    ++stored;
    applied = stored;
    ++recorded;
    return true;
}

bool History::cancel(ElementTable& table) {
    if (depth == 0) return false;
    pending.restore(table);
    depth = 0;
    return true;
}

bool History::showsNewestStep(const ElementTable& table) const {
    if (!newestStepOpen()) return false;
    // Compared in place: a check must not disturb the step being checked.
    return stepAt(applied - 1).after.holds(table);
}

bool History::extendNewest(const ElementTable& table) {
    if (!newestStepOpen()) return true;
    Step& step = stepAt(applied - 1);
    if (step.before.sameDrawingAs(table)) {
        --stored;
        --applied;
        return false;
    }
    step.after.capture(table);
    return true;
}

StepKind History::undoKind() const {
    return canUndo() ? stepAt(applied - 1).kind : StepKind::MoveCorners;
}

StepKind History::redoKind() const {
    return canRedo() ? stepAt(applied).kind : StepKind::MoveCorners;
}

bool History::undo(ElementTable& table) {
    if (!canUndo() || depth > 0) return false;
    --applied;
    stepAt(applied).before.restore(table);
    return true;
}

bool History::redo(ElementTable& table) {
    if (!canRedo() || depth > 0) return false;
    stepAt(applied).after.restore(table);
    ++applied;
    return true;
}

bool History::moveTo(ElementTable& table, int position) {
    if (depth > 0 || position < 0 || position > stored || position == applied) return false;
    // Undoing one at a time ends with the `before` of the last step taken back, redoing with
    // the `after` of the last step done again: only that one snapshot needs restoring.
    if (position < applied)
        stepAt(position).before.restore(table);
    else
        stepAt(position - 1).after.restore(table);
    applied = position;
    return true;
}

std::size_t History::footprint() const {
    return sizeof(*this) + ring.capacity() * sizeof(Step);
}

} // namespace cse
