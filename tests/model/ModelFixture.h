#pragma once
#include <gtest/gtest.h>

#include "model/Element.h"
#include "model/Grid.h"
#include "support/TableLinks.h"

namespace cse {

// What the model's tests need and nothing more: a drawing's element table as start-up
// leaves it, a second table (as the clipboard or a snapshot would be), and the grid the
// drawing's corners are handed, whose spacing and switches a test sets as it likes.
class ModelFixture : public ::testing::Test {
  protected:
    static constexpr CornerPoints kDefaultSquare{{{-50, 50}, {-50, -50}, {50, -50}, {50, 50}}};

    ModelFixture() {
        elements.create(kDefaultSquare);
        other.create(CornerPoints{});
    }
    // Puts an element with the given corners into slot n, unselected.
    Element& Place(int n, CornerPoints corners) {
        Element& e = elements[n];
        e.init(true, corners);
        for (auto& c : e.corners)
            c.setPosition(c.position());
        return e;
    }
    // Writes both halves of a link between side a of slot i and side b of slot j.
    void link(int i, Side a, int j, Side b) { linkSlots(elements, i, a, j, b); }
    static CornerPoints Square(int left, int top, int size) {
        return {{{left, top}, {left, top - size}, {left + size, top - size}, {left + size, top}}};
    }

    int32_t spacing = 10;
    bool snapOn = true;
    bool started = true;
    Grid grid{spacing, snapOn, started};
    ElementTable elements;
    ElementTable other;
};

} // namespace cse
