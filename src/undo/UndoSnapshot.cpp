#include "undo/UndoSnapshot.h"

#include "model/Grid.h"
#include "view/Host.h"

namespace {
constexpr CornerPoints kClearedCorners{{{-30, 30}, {-30, -30}, {30, -30}, {30, 30}}};
}

void UndoSnapshot::create() {
    snapshot.create(grid, drawing, CornerPoints{});
    inAction = false;
}

void UndoSnapshot::startAction() {
    // Closing first means a new action always takes a new snapshot.
    stopAction();
    takeSnapshot();
    inAction = true;
}

void UndoSnapshot::takeSnapshot() {
    if (inAction) return;
    modified = true;
    // No clearing first: every slot is copied over whole (position, base, drag offset,
    // reals, selections, anchor, use and links), and before start-up, when copies do
    // nothing, clearing does nothing either.
    for (int n = 1; n <= kMaxElements; ++n)
        drawing[n].copyTo(snapshot[n]);
}

void UndoSnapshot::clearSnapshot() {
    if (!grid.started()) return;
    for (auto& elem : snapshot) {
        elem.release();
        for (int k = 1; k <= 4; ++k)
            elem.corners[k].setPosition(kClearedCorners[k - 1], true);
    }
}

void UndoSnapshot::restoreSnapshot() {
    modified = true;
    // Emptying the table here takes no snapshot, so the one put back is the one taken
    // before the undo, and a second undo gives the same drawing again.
    for (auto& elem : drawing)
        elem.release();
    for (int n = 1; n <= kMaxElements; ++n)
        snapshot[n].copyTo(drawing[n]);
    inAction = false;
    window.host().repaint();
}
