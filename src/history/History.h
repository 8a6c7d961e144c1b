#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "history/DrawingSnapshot.h"

namespace cse {

// What a step did, for the Undo and Redo captions.
enum class StepKind : uint8_t {
    MoveCorners,
    MoveElements,
    Rotate,
    Mirror,
    Align,
    Connect,
    Disconnect,
    SeparateVertices,
    DeleteElements,
    Cut,
    Paste,
    InsertElement,
    DrawElement,
    Nudge,
    MovePrecisely,
    // Edit > Transform... names its step after what it did: Rotate, Scale or both.
    Scale,
    RotateAndScale,
    Duplicate,
    Array,
    // The problem list's fixes.
    LinkSides,
    LinkAllSides,
    SnapCorner,
};

// The words after "Undo " or "Redo " in the menu.
const char* stepName(StepKind kind);

// The multi-level undo and redo of one document. A step keeps the drawing from just before
// a command or gesture and from just after it. All storage is taken once at construction,
// so recording and undoing never allocate, not even at the end of a drag. A step's place is
// only written when a step is first recorded there: the memory of steps never taken (2.5 MB
// for the whole depth) is never touched, and costs a new editor neither time nor resident
// memory.
//
// Scopes nest: only the outermost begin() remembers the drawing and only its end() records,
// so a command made of other commands, or run while a gesture is open, is one step. Every
// scope carries the document's load count; a step whose scope saw a load is dropped and the
// history emptied, so no step ever reaches across two documents.
//
// A gesture's scope holds the commands run while its button is held (beginHolding). Its step
// is named after the last of those commands that changed the drawing, so that the menu says
// what Undo takes back: a drag during which Delete ran is "Delete Elements", not a move.
class History {
  public:
    static constexpr int kDepth = 100;

    History();

    // Forgets every step and any open scope; `loadCount` is the document's from now on.
    void reset(uint64_t loadCount);
    uint64_t loadCount() const { return documentLoads; }

    void begin(const ElementTable& table);
    // Opens an outermost scope that holds commands: see above.
    void beginHolding(const ElementTable& table);
    // Closes a scope. `kind` names the step; a nested scope's kind is kept for the
    // outermost one in case that one has none, and in a holding scope the last command
    // that changed the drawing names it. True when a step was recorded.
    bool end(const ElementTable& table, std::optional<StepKind> kind);
    // Drops any open scope without recording.
    void abandon() { depth = 0; }
    bool scopeOpen() const { return depth > 0; }
    // Drops the open scope without recording and puts back the drawing it began with, as
    // it was then: selection, anchors and drag bookkeeping included. False, changing
    // nothing, when no scope is open.
    bool cancel(ElementTable& table);

    // Whether `table` is exactly what the newest step left (selection, anchors and drag
    // bookkeeping included), that step is in effect, nothing can be redone and no scope is
    // open: nothing has happened since that step was recorded.
    bool showsNewestStep(const ElementTable& table) const;
    // The same but for the comparison, for a caller that knows by other means that the
    // table is untouched since the newest step was recorded or extended.
    bool newestStepOpen() const { return canUndo() && !canRedo() && depth == 0; }
    // Makes the newest step end at `table` instead, keeping its start and its name, so that
    // a burst of small commands is one step. A step that now ends where it began is dropped,
    // and then the answer is false. Does nothing unless a step is in effect and none can be
    // redone.
    bool extendNewest(const ElementTable& table);

    bool canUndo() const { return applied > 0; }
    bool canRedo() const { return applied < stored; }
    StepKind undoKind() const;
    StepKind redoKind() const;
    // Puts back the drawing from before the last applied step; false when there is none.
    bool undo(ElementTable& table);
    // Puts back the drawing from after the next undone step; false when there is none.
    bool redo(ElementTable& table);

    int undoCount() const { return applied; }
    int redoCount() const { return stored - applied; }

    // The steps kept, for a listing: how many there are, and what the index-th did, the
    // oldest first (0 <= index < stepCount()). The steps in effect are the first
    // undoCount() of them.
    int stepCount() const { return stored; }
    StepKind kindAt(int index) const { return stepAt(index).kind; }
    // Puts back the drawing as it is with the first `position` steps in effect (0 to
    // stepCount()), as that many undos or redos one at a time would. False, changing
    // nothing, when the position is out of range or already in effect, or a scope is open.
    bool moveTo(ElementTable& table, int position);
    // Steps recorded since construction, dropped ones included: tells a watcher whether an
    // action recorded one even when the history is full.
    uint64_t recordedCount() const { return recorded; }
    // Bytes the history holds, its fixed storage included.
    std::size_t footprint() const;

  private:
    struct Step {
        DrawingSnapshot before;
        DrawingSnapshot after;
        StepKind kind = StepKind::MoveCorners;
    };
    Step& stepAt(int index) { return ring[static_cast<std::size_t>((oldest + index) % kDepth)]; }
    const Step& stepAt(int index) const {
        return ring[static_cast<std::size_t>((oldest + index) % kDepth)];
    }

    // Room for kDepth steps, reserved once; a step is built at its first use.
    std::vector<Step> ring;
    DrawingSnapshot pending;
    std::optional<StepKind> pendingKind;
    // The holding scope: the drawing as the command now held began, and the kind of the
    // last held command that changed it.
    bool holding = false;
    DrawingSnapshot heldBefore;
    std::optional<StepKind> lastHeldChange;
    uint64_t documentLoads = 0;
    uint64_t recorded = 0;
    int depth = 0;
    int oldest = 0;  // ring index of the oldest step kept
    int stored = 0;  // steps kept, undone ones included
    int applied = 0; // steps in effect: the next undo takes step applied - 1
};

} // namespace cse
