/*
 * Checks the state a new State starts in, how constructor arguments reach it, and what stays
 * inactive until AppStarted is set. Each test builds its own State, so none depends on another
 * having run.
 */
#include <gtest/gtest.h>

#include "app/core/State.h"
#include "support/FakeHost.h"

namespace {
TEST(StartUp, BuildsAnEmptyUnmodifiedDocumentWithTheDefaultSquares) {
    State state;
    EXPECT_FALSE(state.AppStarted);
    EXPECT_FALSE(state.MainFormReady);
    EXPECT_FALSE(state.Level.Modified);
    EXPECT_TRUE(state.Level.FileName.empty());
    EXPECT_EQ(state.Level.ElemCount, 0);
    EXPECT_FALSE(state.Undo.InAction);
    EXPECT_EQ(state.ScaleX, 1.0);
    EXPECT_EQ(state.ScaleY, 1.0);
    // Slots count from 1 up to and including MaxElems. Drawing elements start with a real square,
    // while the undo and clipboard copies start with the checked corners at zero.
    for (int n = 1; n <= MaxElems; ++n) {
        EXPECT_EQ(state.Elems[n].Corners[3].Position(), (TPoint{50, -50}));
        EXPECT_FALSE(state.Undo.UndoElems[n].Used);
        EXPECT_EQ(state.Undo.UndoElems[n].Corners[3].Position(), (TPoint{0, 0}));
        EXPECT_EQ(state.ClipElems[n].Corners[1].Position(), (TPoint{0, 0}));
        EXPECT_EQ(state.ClipElems[n].ElemNo, n);
    }
}

TEST(StartUp, SettingsAndFactorArePassedIn) {
    TSettings s;
    s.SizeValue = 20;
    s.SnapToGrid = false;
    State state(s, 2.5f);
    EXPECT_EQ(state.Settings.SizeValue, 20);
    EXPECT_FALSE(state.Settings.SnapToGrid);
    // 2.5 has an exact float value, so plain equality holds here.
    EXPECT_EQ(state.LastFactor, 2.5f);
}

TEST(StartUp, NothingSnapsOrCopiesBeforeStartUpHasFinished) {
    State state;
    EXPECT_EQ(state.Grid.ResolveToGrid({17, 17}), (TPoint{17, 17}));
    // Set first so that a copy would show: UndoElems[1].Used starts false, and copying an unused
    // element would leave it false as well.
    state.Elems[1].Used = true;
    state.Undo.StartAction();
    EXPECT_FALSE(state.Undo.UndoElems[1].Used);
    state.AppStarted = true;
    // The same point now moves, 17 coming down to 10 rather than up to 20.
    EXPECT_EQ(state.Grid.ResolveToGrid({17, 17}), (TPoint{10, 10}));
}

TEST(StartUp, TheTitleGoesToTheWindowOnceOneIsAttached) {
    State state;
    FakeHost host;
    state.AttachHost(&host);
    state.Level.LongName = "Ramp";
    // Called after LongName is set, so that the title sent to the host ends in the new name.
    state.Level.UpDate();
    EXPECT_EQ(host.lastTitle(), "Halbrun Cross Section Editor - Ramp");
}
} // namespace
