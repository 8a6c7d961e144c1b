#pragma once
#include "model/Element.h"

class Grid;
class HostLink;

// One snapshot of the whole element table: one step of undo, no redo. Actions do not nest
// and are not counted: inAction is one flag, and while it is set no new snapshot is taken.
class UndoSnapshot {
  public:
    // `modified` is the document's modified flag, which every snapshot sets.
    UndoSnapshot(ElementTable& drawing, const Grid& grid, bool& modified, HostLink& window)
        : drawing(drawing), grid(grid), modified(modified), window(window) {}

    bool inAction = false;
    ElementTable snapshot;

    // Builds the snapshot set as start-up does: every slot unused, all corners at (0, 0).
    void create();

    void startAction();
    void stopAction() { inAction = false; }
    void takeSnapshot();
    void clearSnapshot();
    void restoreSnapshot();

  private:
    ElementTable& drawing;
    const Grid& grid;
    bool& modified;
    HostLink& window;
};
