#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "editor/CornerSnapping.h"
#include "support/StateFixture.h"

namespace cse {

// The corner a drag lands on is found from a list kept between the drag's steps. Whatever
// happens to the drawing between two steps, the answer must be the one a plain look at every
// pair of a dragged corner and a corner that stays gives.
namespace {

// Every pair, in slot and corner order; only a strictly nearer pair takes over.
std::optional<CornerSnapTarget> everyPair(const ElementTable& table, const ViewTransform& view,
                                          bool elementDrag, Point freeOffset) {
    // The drag's rule: a selected corner moves, and in an element drag every corner of a
    // selected element; an element stays put when none of its corners moves.
    auto movesCorner = [&](const Element& e, const Corner& c) {
        return e.used && (c.selected || (elementDrag && e.selected));
    };
    auto staysPut = [&](const Element& e) {
        bool anyMoves = false;
        for (const Corner& c : e.corners) anyMoves = anyMoves || movesCorner(e, c);
        return e.used && !anyMoves;
    };
    std::optional<CornerSnapTarget> best;
    int64_t bestAxis = 0, bestSquare = 0;
    for (const Element& moving : table) {
        if (!moving.used) continue;
        for (const Corner& c : moving.corners) {
            if (!movesCorner(moving, c)) continue;
            const Point p = modelToScreen(view, {c.baseX + freeOffset.x, c.baseY + freeOffset.y});
            for (const Element& staying : table) {
                if (!staysPut(staying)) continue;
                for (const Corner& t : staying.corners) {
                    const Point q = modelToScreen(view, t.position());
                    const int64_t dx = std::llabs(int64_t{p.x} - q.x);
                    const int64_t dy = std::llabs(int64_t{p.y} - q.y);
                    if (dx > kCornerSnapPixels || dy > kCornerSnapPixels) continue;
                    const int64_t axis = std::max(dx, dy), square = dx * dx + dy * dy;
                    if (best && (axis > bestAxis || (axis == bestAxis && square >= bestSquare)))
                        continue;
                    best = CornerSnapTarget{moving.slot, c.cornerNo, t.position()};
                    bestAxis = axis;
                    bestSquare = square;
                }
            }
        }
    }
    return best;
}

std::string describe(const std::optional<CornerSnapTarget>& t) {
    if (!t) return "nothing";
    return "slot " + std::to_string(t->slot) + " corner " + std::to_string(t->corner) +
           " onto " + std::to_string(t->target.x) + "," + std::to_string(t->target.y);
}

bool same(const std::optional<CornerSnapTarget>& a, const std::optional<CornerSnapTarget>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->slot == b->slot && a->corner == b->corner && a->target == b->target);
}

// What may happen to the drawing between two steps of one drag.
struct ChangeRow {
    const char* what;
    std::function<void(DocumentSession&, std::mt19937&)> change;
};

void PrintTo(const ChangeRow& row, std::ostream* out) {
    *out << row.what;
}

Element& someUsed(DocumentSession& state, std::mt19937& rng) {
    for (;;) {
        Element& e = state.elements[std::uniform_int_distribution<int>(1, 14)(rng)];
        if (e.used) return e;
    }
}

class CornerSnapTargetsTest : public StateFixture,
                              public ::testing::WithParamInterface<ChangeRow> {
  protected:
    // Up to 14 elements on a coarse lattice, so that many corners coincide and ties are
    // common; some selected, and some single corners selected.
    void MakeDrawing(std::mt19937& rng) {
        std::uniform_int_distribution<int> coarse(-8, 8), pick(0, 3);
        for (int n = 1; n <= 14; ++n) {
            if (pick(rng) == 0) continue;
            CornerPoints points;
            for (auto& p : points) p = {coarse(rng) * 5, coarse(rng) * 5};
            Element& e = Place(n, points);
            e.selected = pick(rng) == 0;
            for (auto& c : e.corners) c.selected = pick(rng) == 0;
        }
    }
    void ExpectSameAnswers(CornerSnapTargets& targets, std::mt19937& rng, bool elementDrag,
                           const char* when) {
        std::uniform_int_distribution<int> offset(-30, 30);
        for (int i = 0; i < 20; ++i) {
            const Point free{offset(rng), offset(rng)};
            const auto expected = everyPair(state.elements, state.view, elementDrag, free);
            const MovingSet moving = movingSet(
                state.elements, elementDrag ? MoveKind::ElementDrag : MoveKind::CornerDrag);
            const auto found = targets.find(state.elements, state.view, moving, free);
            EXPECT_TRUE(same(found, expected))
                << when << ", offset " << free.x << "," << free.y << ": found "
                << describe(found) << ", expected " << describe(expected);
        }
    }
};

TEST_P(CornerSnapTargetsTest, FindsWhatALookAtEveryPairFindsAfterAnyChange) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 rng(seed);
        for (int n = 1; n <= kMaxElements; ++n) state.elements[n].release(state.grid);
        updateScales(state.view, 200 * (1 + seed % 4), 198 * (1 + seed % 4));
        MakeDrawing(rng);
        const bool elementDrag = seed % 2 == 0;
        CornerSnapTargets targets;
        ExpectSameAnswers(targets, rng, elementDrag, "before the change");
        GetParam().change(state, rng);
        ExpectSameAnswers(targets, rng, elementDrag, "after the change");
        // Once changed, a drag of the other kind over the same list.
        ExpectSameAnswers(targets, rng, !elementDrag, "the other kind of drag");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CornerSnapTargetsTest,
    ::testing::Values(
        ChangeRow{"nothing", [](DocumentSession&, std::mt19937&) {}},
        ChangeRow{"a_corner_moves_one_unit",
                  [](DocumentSession& s, std::mt19937& rng) {
                      Corner& c = someUsed(s, rng).corners[2];
                      c.setPosition({c.x + 1, c.y});
                  }},
        ChangeRow{"an_element_is_selected_or_deselected",
                  [](DocumentSession& s, std::mt19937& rng) {
                      Element& e = someUsed(s, rng);
                      e.selected = !e.selected;
                  }},
        ChangeRow{"a_corner_is_selected_or_deselected",
                  [](DocumentSession& s, std::mt19937& rng) {
                      Corner& c = someUsed(s, rng).corners[3];
                      c.selected = !c.selected;
                  }},
        ChangeRow{"an_element_is_deleted",
                  [](DocumentSession& s, std::mt19937& rng) { someUsed(s, rng).release(s.grid); }},
        ChangeRow{"an_element_is_added",
                  [](DocumentSession& s, std::mt19937&) {
                      for (int n = 1; n <= kMaxElements; ++n)
                          if (!s.elements[n].used) {
                              s.elements[n].init(true, {{{0, 0}, {0, -5}, {5, -5}, {5, 0}}});
                              return;
                          }
                  }},
        ChangeRow{"the_zoom_changes",
                  [](DocumentSession& s, std::mt19937&) { updateScales(s.view, 517, 431); }}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace

} // namespace cse
