#pragma once
#include <gtest/gtest.h>

#include "app/core/State.h"
#include "support/FakeHost.h"
#include "support/Links.h"

// A fresh state as after start-up, talking to a recording host.
class StateFixture : public ::testing::Test {
protected:
    StateFixture() {
        state.AppStarted = true;
        state.AttachHost(&host);
    }
    // Puts an element with the given corners into slot n, unselected.
    TElems& Place(int n, TCorners corners) {
        TElems& e = state.Elems[n];
        e.Init(true, corners);
        for (auto& c : e.Corners) c.SetPosition(c.Position(), false);
        return e;
    }
    void Link(int i, TSide a, int j, TSide b) { ::Link(state, i, a, j, b); }
    static TCorners Square(int left, int top, int size) {
        return {{{left, top}, {left, top - size}, {left + size, top - size}, {left + size, top}}};
    }

    State state;
    FakeHost host;
};
