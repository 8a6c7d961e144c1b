#pragma once
#include <gtest/gtest.h>

#include "editor/DocumentSession.h"
#include "support/FakeHost.h"
#include "support/Links.h"

namespace cse {

// A state as after start-up, talking to `host`.
inline void startUp(DocumentSession& state, Host& host) {
    state.program.appStarted = true;
    state.attachHost(&host);
}

// Puts an element with the given corners into slot n, unselected.
inline Element& placeElement(DocumentSession& state, int n, CornerPoints corners) {
    Element& e = state.elements[n];
    e.init(true, corners);
    for (auto& c : e.corners) c.setPosition(c.position());
    return e;
}

// A fresh state as after start-up, talking to a recording host.
class StateFixture : public ::testing::Test {
protected:
    StateFixture() { startUp(state, host); }
    Element& Place(int n, CornerPoints corners) { return placeElement(state, n, corners); }
    void link(int i, Side a, int j, Side b) { cse::link(state, i, a, j, b); }
    static CornerPoints Square(int left, int top, int size) {
        return {{{left, top}, {left, top - size}, {left + size, top - size}, {left + size, top}}};
    }

    ProgramSession program;
    DocumentSession state{program};
    FakeHost host;
};

} // namespace cse
