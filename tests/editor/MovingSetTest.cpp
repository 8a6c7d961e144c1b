#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "editor/GestureScript.h"
#include "editor/Measurements.h"
#include "editor/MovePrecisely.h"
#include "editor/Nudge.h"

namespace cse {

// Which corners a move takes, as each of its users sees it: a drag step, a drag that lands
// on a corner, an arrow key, Move Precisely and the status bar's measurement. One selection
// per row, from nothing to elements and corners on other elements at once; a drag's rows
// give the selection once the drag has begun, as a command run while the button is held
// leaves it.
namespace {

// Three squares, the grid off so that every step is exactly what the pointer covers.
//   E1 (-60,40) (-60,20) (-40,20) (-40,40)
//   E2 (0,40) (0,20) (20,20) (20,40)
//   E3 (-20,-20) (-20,-30) (-10,-30) (-10,-20)
struct Scene : ScriptedEditor {
    Scene() {
        state.program.settings.snapToGrid = false;
        place(1, {{{-60, 40}, {-60, 20}, {-40, 20}, {-40, 40}}});
        place(2, {{{0, 40}, {0, 20}, {20, 20}, {20, 40}}});
        place(3, {{{-20, -20}, {-20, -30}, {-10, -30}, {-10, -20}}});
    }

    // Selects by tokens (selectByTokens); everything else is cleared.
    void select(const std::string& tokens) {
        for (auto& e : state.elements) {
            e.selected = false;
            for (auto& c : e.corners)
                c.selected = c.anchor = false;
        }
        selectByTokens(state, tokens);
    }

    std::vector<Point> positions() const {
        std::vector<Point> out;
        for (const auto& e : state.elements)
            for (const auto& c : e.corners)
                out.push_back(c.position());
        return out;
    }

    // Every corner that moved since `before`, "1.2+5,0", in slot and corner order.
    std::string moved(const std::vector<Point>& before) const {
        std::string out;
        std::size_t i = 0;
        for (const auto& e : state.elements)
            for (const auto& c : e.corners) {
                const Point was = before[i++];
                if (c.position() == was) continue;
                out += (out.empty() ? "" : " ") + std::to_string(e.slot) + "." +
                       std::to_string(c.cornerNo) + "+" + std::to_string(c.x - was.x) + "," +
                       std::to_string(c.y - was.y);
            }
        return out.empty() ? "none" : out;
    }

    // A drag pressed at `press`, begun by a move to `begin`, given the row's selection, then
    // moved to `to`: what that last step moved.
    std::string drag(Point press, Point begin, const std::string& selection, Point to) {
        play(downButton(press.x, press.y));
        play(Move(begin.x, begin.y));
        select(selection);
        const auto before = positions();
        play(Move(to.x, to.y));
        return moved(before);
    }
};

struct Row {
    const char* selection;
    const char* expected;
};

void expectRows(const std::vector<Row>& rows, std::string (*run)(Scene&, const char*)) {
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string("selection \"") + r.selection + "\"");
        Scene scene;
        EXPECT_EQ(run(scene, r.selection), r.expected);
    }
}

// An element drag moves every corner of a selected element and every selected corner.
TEST(MovingSetTest, AnElementDragStepMovesSelectedElementsAndSelectedCorners) {
    expectRows(
        {
            {"", "none"},
            {"A2.1", "none"},
            {"C2.1", "2.1+5,0"},
            {"C2.1*", "2.1+5,0"},
            {"E1", "1.1+5,0 1.2+5,0 1.3+5,0 1.4+5,0"},
            {"E1 E2", "1.1+5,0 1.2+5,0 1.3+5,0 1.4+5,0 2.1+5,0 2.2+5,0 2.3+5,0 2.4+5,0"},
            {"E1 C2.1", "1.1+5,0 1.2+5,0 1.3+5,0 1.4+5,0 2.1+5,0"},
            {"E1 C1.2", "1.1+5,0 1.2+5,0 1.3+5,0 1.4+5,0"},
            {"C1.1 C2.3", "1.1+5,0 2.3+5,0"},
        },
        [](Scene& s, const char* sel) {
            return s.drag({-50, 30}, {-40, 30}, sel, {-35, 30});
        });
}

// A corner drag moves the selected corners, whatever elements are selected.
TEST(MovingSetTest, ACornerDragStepMovesSelectedCorners) {
    expectRows(
        {
            {"", "none"},
            {"A2.1", "none"},
            {"C2.1", "2.1+5,0"},
            {"C2.1*", "2.1+5,0"},
            {"E1", "none"},
            {"E1 E2", "none"},
            {"E1 C2.1", "2.1+5,0"},
            {"E1 C1.2", "1.2+5,0"},
            {"C1.1 C2.3", "1.1+5,0 2.3+5,0"},
        },
        [](Scene& s, const char* sel) {
            return s.drag({-60, 40}, {-50, 40}, sel, {-45, 40});
        });
}

// Landing on a corner: an element drag of E1 whose step takes its right-hand corners to
// within 3 units of E2's left-hand ones. The whole moving set lands together, and what moves
// is never landed on.
TEST(MovingSetTest, AnElementDragLandsTheWholeMovingSetOnACornerThatStays) {
    expectRows(
        {
            {"", "none"},
            {"C2.1", "2.1+27,0"},
            {"E1", "1.1+30,0 1.2+30,0 1.3+30,0 1.4+30,0"},
            {"E1 E2", "1.1+27,0 1.2+27,0 1.3+27,0 1.4+27,0 2.1+27,0 2.2+27,0 2.3+27,0 2.4+27,0"},
            // The drag moves corner 2.1, so the landing moves it too, and element 2, whose
            // corner moves, is no longer landed on. (Before the drag and the landing shared
            // one moving set, the landing left 2.1 out and took E2 for an element that stays:
            // E1 landed on corner 2.2, 3 units further than 2.1 went.)
            {"E1 C2.1", "1.1+27,0 1.2+27,0 1.3+27,0 1.4+27,0 2.1+27,0"},
            {"E1 C1.2", "1.1+30,0 1.2+30,0 1.3+30,0 1.4+30,0"},
        },
        [](Scene& s, const char* sel) {
            s.state.program.snapToCorners = true;
            return s.drag({-50, 30}, {-40, 30}, sel, {-13, 30});
        });
}

// A corner drag landing: corner 1.4 pressed and taken to within 3 units of 2.1.
TEST(MovingSetTest, ACornerDragLandsTheSelectedCornersOnACornerThatStays) {
    expectRows(
        {
            {"C1.4", "1.4+30,0"},
            {"C1.4 C1.1", "1.1+30,0 1.4+30,0"},
            // Element 2 has a moving corner: none of its corners is landed on.
            {"C1.4 C2.3", "1.4+27,0 2.3+27,0"},
            {"E2 C1.4", "1.4+30,0"},
        },
        [](Scene& s, const char* sel) {
            s.state.program.snapToCorners = true;
            return s.drag({-40, 40}, {-30, 40}, sel, {-3, 40});
        });
}

// The arrow keys: the selected elements whole when there are any, else the selected
// corners.
TEST(MovingSetTest, AnArrowKeyMovesSelectedElementsWholeElseSelectedCorners) {
    expectRows(
        {
            {"", "none"},
            {"A2.1", "none"},
            {"C2.1", "2.1+1,0"},
            {"C2.1*", "2.1+1,0"},
            {"E1", "1.1+1,0 1.2+1,0 1.3+1,0 1.4+1,0"},
            {"E1 E2", "1.1+1,0 1.2+1,0 1.3+1,0 1.4+1,0 2.1+1,0 2.2+1,0 2.3+1,0 2.4+1,0"},
            {"E1 C2.1", "1.1+1,0 1.2+1,0 1.3+1,0 1.4+1,0"},
            {"E1 C1.2", "1.1+1,0 1.2+1,0 1.3+1,0 1.4+1,0"},
            {"C1.1 C2.3", "1.1+1,0 2.3+1,0"},
        },
        [](Scene& s, const char* sel) {
            s.select(sel);
            const auto before = s.positions();
            nudgeSelection(s.state, NudgeDirection::Right, false, NudgeClock::time_point{});
            return s.moved(before);
        });
}

// Move Precisely: the one selected corner to a place, else the selected elements whole
// when there are any, else the selected corners, by a displacement; the range keeps every
// corner it moves inside the area.
TEST(MovingSetTest, MovePreciselyTakesTheOneCornerOrTheElementsOrTheCorners) {
    expectRows(
        {
            {"", "nothing"},
            {"A2.1", "nothing"},
            {"C2.1", "to 0, 40: 2.1+2,-1"},
            {"C2.1*", "to 0, 40: 2.1+2,-1"},
            {"E1", "by -40..140 -120..60: 1.1+2,-1 1.2+2,-1 1.3+2,-1 1.4+2,-1"},
            {"E1 E2", "by -40..80 -120..60: 1.1+2,-1 1.2+2,-1 1.3+2,-1 1.4+2,-1 2.1+2,-1 "
                      "2.2+2,-1 2.3+2,-1 2.4+2,-1"},
            {"E1 C2.1", "by -40..140 -120..60: 1.1+2,-1 1.2+2,-1 1.3+2,-1 1.4+2,-1"},
            {"E1 C1.2", "by -40..140 -120..60: 1.1+2,-1 1.2+2,-1 1.3+2,-1 1.4+2,-1"},
            {"C1.1 C2.3", "by -40..80 -120..60: 1.1+2,-1 2.3+2,-1"},
        },
        [](Scene& s, const char* sel) -> std::string {
            s.select(sel);
            const PreciseMove m = preciseMoveFor(s.state);
            if (m.kind == PreciseMoveKind::Nothing) return "nothing";
            const auto before = s.positions();
            std::string text;
            if (m.kind == PreciseMoveKind::CornerTo) {
                text = "to " + pairText(m.start.x, m.start.y);
                movePrecisely(s.state, {m.start.x + 2, m.start.y - 1});
            } else {
                text = "by " + std::to_string(m.minX) + ".." + std::to_string(m.maxX) + " " +
                       std::to_string(m.minY) + ".." + std::to_string(m.maxY);
                movePrecisely(s.state, {2, -1});
            }
            return text + ": " + s.moved(before);
        });
}

// The measurement at rest names the selection; "at" is the place of the one corner Move
// Precisely would put somewhere.
TEST(MovingSetTest, TheMeasurementAtRestNamesWhatAMoveWouldTake) {
    expectRows(
        {
            {"", ""},
            {"A2.1", ""},
            {"C2.1", "at 0, 40"},
            {"C2.1*", "at 0, 40"},
            {"E1", "element 1"},
            {"E1 E2", "2 elements"},
            {"E1 C2.1", "element 1, 1 corner"},
            {"E1 C1.2", "element 1, 1 corner"},
            {"C1.1 C2.3", "2 corners"},
        },
        [](Scene& s, const char* sel) {
            s.select(sel);
            return measurementText(s.state);
        });
}

// During a corner drag the measurement gives the pressed corner's displacement, and its two
// sides when it is the one corner the drag moves; an element drag gives corner 1's.
TEST(MovingSetTest, TheMeasurementOfADragFollowsItsReferenceCorner) {
    expectRows(
        {
            {"C1.1", "\u0394 10, 0 | 22.4, 10.0"},
            {"C1.1*", "\u0394 10, 0 | 22.4, 10.0"},
            {"C1.1 C2.3", "\u0394 10, 0"},
            {"C2.1", "\u0394 5, 0"},
            {"E1 C1.1", "\u0394 10, 0 | 22.4, 10.0"},
            {"", "\u0394 5, 0"},
        },
        [](Scene& s, const char* sel) {
            s.drag({-60, 40}, {-55, 40}, sel, {-50, 40});
            return measurementText(s.state);
        });
    expectRows(
        {
            {"E1", "\u0394 15, 0"},
            {"E1 C2.1", "\u0394 15, 0"},
            {"C2.1", "\u0394 10, 0"},
        },
        [](Scene& s, const char* sel) {
            s.drag({-50, 30}, {-40, 30}, sel, {-35, 30});
            return measurementText(s.state);
        });
}

} // namespace

} // namespace cse
