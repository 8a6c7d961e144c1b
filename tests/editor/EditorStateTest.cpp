/*
 * Checks what a newly constructed EditorState holds and what it holds back until start-up is done.
 * Each test builds its own state, so none depends on another.
 */
#include <gtest/gtest.h>

#include "editor/EditorState.h"
#include "support/FakeHost.h"

namespace {
TEST(StartUp, BuildsAnEmptyUnmodifiedDocumentWithTheDefaultSquares) {
    EditorState state;
    EXPECT_FALSE(state.appStarted);
    EXPECT_FALSE(state.windowReady);
    EXPECT_FALSE(state.document.modified);
    EXPECT_TRUE(state.document.filePath.empty());
    EXPECT_EQ(state.document.elementCount, 0);
    EXPECT_FALSE(state.undo.inAction);
    EXPECT_EQ(state.view.scaleX, 1.0);
    EXPECT_EQ(state.view.scaleY, 1.0);
    for (int n = 1; n <= kMaxElements; ++n) {
        EXPECT_EQ(state.elements[n].corners[3].position(), (Point{50, -50}));
        EXPECT_FALSE(state.undo.snapshot[n].used);
        // The undo snapshots and the clipboard start with corners at (0, 0), unlike the live
        // elements, whose default square has corner 3 at (50, -50).
        EXPECT_EQ(state.undo.snapshot[n].corners[3].position(), (Point{0, 0}));
        EXPECT_EQ(state.clipboard[n].corners[1].position(), (Point{0, 0}));
        EXPECT_EQ(state.clipboard[n].slot, n);
    }
}

TEST(StartUp, SettingsAndFactorArePassedIn) {
    Settings s;
    s.gridSpacing = 20;
    s.snapToGrid = false;
    EditorState state(s, 2.5f);
    EXPECT_EQ(state.settings.gridSpacing, 20);
    EXPECT_FALSE(state.settings.snapToGrid);
    EXPECT_EQ(state.lastFactor, 2.5f);
}

TEST(StartUp, NothingSnapsOrCopiesBeforeStartUpHasFinished) {
    EditorState state;
    EXPECT_EQ(state.grid.resolveToGrid({17, 17}), (Point{17, 17}));
    state.elements[1].used = true;
    state.undo.startAction();
    // Element 1 is in use but its snapshot is not: with appStarted false, startAction copies
    // nothing.
    EXPECT_FALSE(state.undo.snapshot[1].used);
    state.appStarted = true;
    EXPECT_EQ(state.grid.resolveToGrid({17, 17}), (Point{10, 10}));
}

TEST(StartUp, TheTitleGoesToTheWindowOnceOneIsAttached) {
    EditorState state;
    FakeHost host;
    state.attachHost(&host);
    state.document.longName = "Ramp";
    state.document.recount();
    // The name is set after attachHost, so this title must have reached the host later, by the
    // time recount returned.
    EXPECT_EQ(host.lastTitle(), "Halbrun Cross Section Editor - Ramp");
}
} // namespace
