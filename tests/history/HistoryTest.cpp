#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "history/History.h"
#include "model/Grid.h"

namespace cse {

namespace {
// A drawing of its own, not an editor: the history works on any element table.
struct Drawing {
    ElementTable table;
    Drawing() { table.create({{{-50, 50}, {-50, -50}, {50, -50}, {50, 50}}}); }

    // Marks the drawing with `n`: slot 1 in use with its first corner at x = n.
    void mark(int n) {
        table[1].used = true;
        table[1].corners[1].x = n;
    }
    int mark() const { return table[1].corners[1].x; }
};

// Records one step that moves the mark from its current value to `n`.
void step(History& h, Drawing& d, int n, StepKind kind = StepKind::MoveCorners) {
    h.begin(d.table);
    d.mark(n);
    ASSERT_TRUE(h.end(d.table, kind));
}
} // namespace

TEST(DrawingSnapshot, RestoresEverythingACornerAndALinkCarry) {
    Drawing d;
    Element& e = d.table[7];
    e.used = true;
    e.selected = true;
    Corner& c = e.corners[3];
    c.x = 11, c.y = -12, c.baseX = 13, c.baseY = 14, c.dragX = -15, c.dragY = 16;
    c.setReals(11.25L, -12.5L);
    c.selected = true;
    c.anchor = true;
    Connection& l = e.connections[2];
    l.init(7, 9, 5, BottomSide, TopSide);
    l.connected = true;
    DrawingSnapshot s;
    s.capture(d.table);

    Drawing other;
    s.restore(other.table);
    DrawingSnapshot back;
    back.capture(other.table);
    EXPECT_EQ(back, s);
    const Corner& r = other.table[7].corners[3];
    EXPECT_EQ(r.realX(), c.realX());
    EXPECT_EQ(r.baseY, 14);
    EXPECT_TRUE(r.anchor);
    const Connection& rl = other.table[7].connections[2];
    EXPECT_EQ(rl.otherSlot, 9);
    EXPECT_EQ(rl.otherSide, TopSide);
    EXPECT_TRUE(rl.connected);
    EXPECT_TRUE(other.table[7].selected);
}

TEST(DrawingSnapshot, SelectionAndDragBookkeepingAreNotChangesToTheDrawing) {
    Drawing d;
    DrawingSnapshot s;
    s.capture(d.table);
    d.table[4].selected = true;
    d.table[4].corners[2].selected = true;
    d.table[4].corners[2].anchor = true;
    d.table[4].corners[2].baseX = 99;
    d.table[4].corners[2].dragY = 3;
    d.table[4].corners[2].setReals(0.5L, d.table[4].corners[2].realY());
    EXPECT_TRUE(s.sameDrawingAs(d.table));

    struct Change {
        const char* what;
        void (*apply)(ElementTable&);
    };
    const Change changes[] = {
        {"use", [](ElementTable& t) { t[4].used = !t[4].used; }},
        {"x", [](ElementTable& t) { t[4].corners[2].x += 1; }},
        {"y", [](ElementTable& t) { t[50].corners[4].y -= 1; }},
        {"link", [](ElementTable& t) { t[4].connections[1].connected = true; }},
        {"partner", [](ElementTable& t) { t[4].connections[1].otherSlot = 3; }},
        {"partner side", [](ElementTable& t) { t[4].connections[4].otherSide = RightSide; }},
    };
    for (const Change& c : changes) {
        Drawing fresh;
        s.capture(fresh.table);
        c.apply(fresh.table);
        EXPECT_FALSE(s.sameDrawingAs(fresh.table)) << c.what;
    }
}

TEST(History, UndoAndRedoWalkTheStepsBothWays) {
    Drawing d;
    History h;
    step(h, d, 1);
    step(h, d, 2, StepKind::Rotate);
    step(h, d, 3, StepKind::Paste);
    EXPECT_EQ(h.undoKind(), StepKind::Paste);
    ASSERT_TRUE(h.undo(d.table));
    EXPECT_EQ(d.mark(), 2);
    ASSERT_TRUE(h.undo(d.table));
    EXPECT_EQ(d.mark(), 1);
    EXPECT_EQ(h.redoKind(), StepKind::Rotate);
    ASSERT_TRUE(h.redo(d.table));
    EXPECT_EQ(d.mark(), 2);
    ASSERT_TRUE(h.undo(d.table));
    ASSERT_TRUE(h.undo(d.table));
    EXPECT_EQ(d.mark(), -50); // where the table was created
    EXPECT_FALSE(h.undo(d.table));
    EXPECT_EQ(d.mark(), -50); // where the table was created
    ASSERT_TRUE(h.redo(d.table));
    ASSERT_TRUE(h.redo(d.table));
    ASSERT_TRUE(h.redo(d.table));
    EXPECT_EQ(d.mark(), 3);
    EXPECT_FALSE(h.redo(d.table));
}

TEST(History, ANewStepDiscardsWhatCouldBeRedone) {
    Drawing d;
    History h;
    step(h, d, 1);
    step(h, d, 2);
    h.undo(d.table);
    step(h, d, 5, StepKind::Align);
    EXPECT_FALSE(h.canRedo());
    EXPECT_EQ(h.undoCount(), 2);
    h.undo(d.table);
    EXPECT_EQ(d.mark(), 1);
}

TEST(History, KeepsTheNewestStepsPastItsDepth) {
    Drawing d;
    History h;
    for (int n = 1; n <= History::kDepth + 30; ++n)
        step(h, d, n);
    EXPECT_EQ(h.undoCount(), History::kDepth);
    while (h.undo(d.table)) {
    }
    // The oldest 30 dropped off: the earliest drawing left is the one before step 31.
    EXPECT_EQ(d.mark(), 30);
    while (h.redo(d.table)) {
    }
    EXPECT_EQ(d.mark(), History::kDepth + 30);
}

// Steps are built in the history's storage as they are first needed: after a reset, places
// already built are used again and the rest built on, whatever the ring had reached.
TEST(History, RecordsAfterAResetWhereverTheRingHadGot) {
    for (int before : {0, 2, History::kDepth - 1, History::kDepth + 7}) {
        SCOPED_TRACE(before);
        Drawing d;
        History h;
        for (int n = 1; n <= before; ++n)
            step(h, d, n);
        h.undo(d.table);
        h.reset(1);
        d.mark(1000);
        for (int n = 1001; n <= 1005; ++n)
            step(h, d, n);
        EXPECT_EQ(h.undoCount(), 5);
        while (h.undo(d.table)) {
        }
        EXPECT_EQ(d.mark(), 1000);
        while (h.redo(d.table)) {
        }
        EXPECT_EQ(d.mark(), 1005);
    }
}

TEST(History, RecordsOnlyWhenTheDrawingChangedAndTheStepHasAName) {
    Drawing d;
    History h;
    h.begin(d.table);
    d.table[3].selected = true;
    EXPECT_FALSE(h.end(d.table, StepKind::DeleteElements));
    h.begin(d.table);
    d.mark(4);
    EXPECT_FALSE(h.end(d.table, std::nullopt));
    EXPECT_FALSE(h.canUndo());
}

TEST(History, NestedScopesMakeOneStepNamedByTheOutermostOrTheFirstInner) {
    Drawing d;
    History h;
    h.begin(d.table);
    d.mark(1);
    h.begin(d.table);
    d.mark(2);
    EXPECT_FALSE(h.end(d.table, StepKind::Paste));
    h.begin(d.table);
    d.mark(3);
    EXPECT_FALSE(h.end(d.table, StepKind::Cut));
    EXPECT_TRUE(h.end(d.table, std::nullopt));
    EXPECT_EQ(h.undoCount(), 1);
    EXPECT_EQ(h.undoKind(), StepKind::Paste);
    // Nothing moves while a scope is open.
    h.begin(d.table);
    EXPECT_FALSE(h.undo(d.table));
    h.abandon();
    h.undo(d.table);
    EXPECT_EQ(d.mark(), -50); // where the table was created
}

// A gesture's scope holds the commands run while its button is held: the step is named after
// the last of them that changed the drawing, whatever the gesture's own kind, and puts back
// the drawing from before the gesture.
TEST(History, AHoldingScopeIsNamedByTheLastHeldCommandThatChangedTheDrawing) {
    struct Held {
        StepKind kind;
        bool changes;
    };
    const struct {
        const char* what;
        std::vector<Held> held;
        std::optional<StepKind> gesture;
        std::optional<StepKind> named;
    } rows[] = {
        {"drag alone", {}, StepKind::MoveElements, StepKind::MoveElements},
        {"drag with a delete", {{StepKind::DeleteElements, true}}, StepKind::MoveElements,
         StepKind::DeleteElements},
        {"drag with a delete that changed nothing", {{StepKind::DeleteElements, false}},
         StepKind::MoveElements, StepKind::MoveElements},
        {"paste, then a rotate that changed nothing",
         {{StepKind::Paste, true}, {StepKind::Rotate, false}}, StepKind::MoveCorners,
         StepKind::Paste},
        {"paste, then a rotate", {{StepKind::Paste, true}, {StepKind::Rotate, true}},
         StepKind::MoveCorners, StepKind::Rotate},
        {"click with a paste", {{StepKind::Paste, true}}, std::nullopt, StepKind::Paste},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        Drawing d;
        History h;
        d.mark(1);
        h.beginHolding(d.table);
        int n = 1;
        if (r.gesture) d.mark(++n); // the gesture's own change, before the commands
        for (const Held& c : r.held) {
            h.begin(d.table);
            // A command made of commands: only the one run by the user names the step.
            h.begin(d.table);
            if (c.changes) d.mark(++n);
            h.end(d.table, StepKind::Disconnect);
            h.end(d.table, c.kind);
        }
        ASSERT_TRUE(h.end(d.table, r.gesture));
        EXPECT_EQ(h.undoKind(), *r.named);
        h.undo(d.table);
        EXPECT_EQ(d.mark(), 1);
        h.redo(d.table);
        EXPECT_EQ(d.mark(), n);
    }
}

// Only the gesture's own scope names its step after what it holds: a command's scope keeps
// its own name, whatever the commands inside it did.
TEST(History, OnlyAHoldingScopeIsNamedByWhatItHolds) {
    Drawing d;
    History h;
    h.begin(d.table);
    h.begin(d.table);
    d.mark(7);
    h.end(d.table, StepKind::DeleteElements);
    ASSERT_TRUE(h.end(d.table, StepKind::Cut));
    EXPECT_EQ(h.undoKind(), StepKind::Cut);
    // A holding scope that was abandoned leaves nothing for the next one to be named by.
    h.beginHolding(d.table);
    h.begin(d.table);
    d.mark(8);
    h.end(d.table, StepKind::Paste);
    h.abandon();
    h.begin(d.table);
    d.mark(9);
    ASSERT_TRUE(h.end(d.table, StepKind::Rotate));
    EXPECT_EQ(h.undoKind(), StepKind::Rotate);
}

TEST(History, ResetForgetsEveryStep) {
    Drawing d;
    History h;
    step(h, d, 1);
    h.undo(d.table);
    h.reset(7);
    EXPECT_FALSE(h.canUndo());
    EXPECT_FALSE(h.canRedo());
    EXPECT_EQ(h.loadCount(), 7u);
}

TEST(History, AFullHistoryOfAFullDrawingStaysUnderFiveMegabytes) {
    History h;
    const std::size_t bytes = h.footprint();
    std::printf("history of %d steps: %zu bytes (an element table is %zu bytes)\n",
                History::kDepth, bytes, sizeof(ElementTable));
    EXPECT_LT(bytes, std::size_t{5} * 1024 * 1024);
    // The storage is all there from the start: recording does not grow it.
    Drawing d;
    for (int n = 1; n <= History::kDepth + 5; ++n)
        step(h, d, n);
    EXPECT_EQ(h.footprint(), bytes);
}

TEST(History, StepNamesAreTheMenuCaptions) {
    const std::pair<StepKind, const char*> names[] = {
        {StepKind::MoveCorners, "Move Corners"},   {StepKind::MoveElements, "Move Elements"},
        {StepKind::Rotate, "Rotate"},              {StepKind::Mirror, "Mirror"},
        {StepKind::Align, "Align"},                {StepKind::Connect, "Connect"},
        {StepKind::Disconnect, "Disconnect"},      {StepKind::SeparateVertices, "Separate Vertices"},
        {StepKind::DeleteElements, "Delete Elements"}, {StepKind::Cut, "Cut"},
        {StepKind::Paste, "Paste"},                {StepKind::InsertElement, "Insert Element"},
        {StepKind::DrawElement, "Draw Element"},
    };
    for (const auto& [kind, name] : names)
        EXPECT_STREQ(stepName(kind), name);
}

TEST(History, NudgeAndMovePreciselyAreNamedAsTheMenuSaysThem) {
    EXPECT_STREQ(stepName(StepKind::Nudge), "Nudge");
    EXPECT_STREQ(stepName(StepKind::MovePrecisely), "Move Precisely");
}

// Escape during a drag: the scope's drawing comes back whole, selection and bookkeeping too,
// and nothing is recorded.
TEST(History, CancelPutsBackTheScopesDrawingAndRecordsNothing) {
    History h;
    Drawing d;
    step(h, d, 5);
    d.table[1].selected = true;
    d.table[1].corners[2].anchor = true;
    d.table[1].corners[2].baseX = 7;
    DrawingSnapshot atPress;
    atPress.capture(d.table);
    h.beginHolding(d.table);
    d.mark(9);
    d.table[1].selected = false;
    d.table[1].corners[2].anchor = false;
    d.table[1].corners[2].baseX = 70;
    // A command held by the gesture is taken back with it.
    h.begin(d.table);
    d.table[3].used = true;
    h.end(d.table, StepKind::DeleteElements);

    const uint64_t recorded = h.recordedCount();
    EXPECT_TRUE(h.cancel(d.table));
    DrawingSnapshot now;
    now.capture(d.table);
    EXPECT_EQ(now, atPress);
    EXPECT_FALSE(h.scopeOpen());
    EXPECT_EQ(h.recordedCount(), recorded);
    EXPECT_EQ(h.undoCount(), 1);
    // No scope, nothing to put back.
    d.mark(11);
    EXPECT_FALSE(h.cancel(d.table));
    EXPECT_EQ(d.mark(), 11);
}

TEST(History, TheNewestStepIsShownOnlyUntilAnythingElseHappens) {
    History h;
    Drawing d;
    EXPECT_FALSE(h.showsNewestStep(d.table)) << "no step yet";
    step(h, d, 5);
    EXPECT_TRUE(h.showsNewestStep(d.table));
    d.table[1].selected = true; // not a change of the drawing, but not what the step left
    EXPECT_FALSE(h.showsNewestStep(d.table));
    d.table[1].selected = false;
    ASSERT_TRUE(h.showsNewestStep(d.table));
    h.undo(d.table);
    EXPECT_FALSE(h.showsNewestStep(d.table)) << "undone";
    h.redo(d.table);
    EXPECT_TRUE(h.showsNewestStep(d.table));
    h.begin(d.table);
    EXPECT_FALSE(h.showsNewestStep(d.table)) << "a scope is open";
    h.abandon();
}

TEST(History, ExtendingTheNewestStepKeepsItsStartAndName) {
    History h;
    Drawing d;
    step(h, d, 1);
    step(h, d, 5, StepKind::Nudge);
    d.mark(6);
    h.extendNewest(d.table);
    d.mark(7);
    h.extendNewest(d.table);
    EXPECT_EQ(h.undoCount(), 2);
    EXPECT_EQ(h.undoKind(), StepKind::Nudge);
    EXPECT_TRUE(h.showsNewestStep(d.table));
    ASSERT_TRUE(h.undo(d.table));
    EXPECT_EQ(d.mark(), 1);
    ASSERT_TRUE(h.redo(d.table));
    EXPECT_EQ(d.mark(), 7);

    // Back where it began, the step is no step at all.
    d.mark(1);
    h.extendNewest(d.table);
    EXPECT_EQ(h.undoCount(), 1);
    EXPECT_FALSE(h.canRedo());
    EXPECT_EQ(h.undoKind(), StepKind::MoveCorners);

    // Only the newest step in effect grows: not after an undo.
    step(h, d, 8, StepKind::Nudge);
    h.undo(d.table);
    d.mark(9);
    h.extendNewest(d.table);
    EXPECT_EQ(h.redoCount(), 1);
    h.redo(d.table);
    EXPECT_EQ(d.mark(), 8);
}

// The listing and the jump that the history panel uses: a jump puts back exactly what as
// many single undos or redos would, the selection included, also past the ring's wrap.
TEST(History, ListsItsStepsAndMovesToAnyPositionAsSingleStepsWould) {
    Drawing d;
    History h;
    for (int n = 1; n <= History::kDepth + 5; ++n) {
        h.begin(d.table);
        d.mark(n);
        // The selection between steps differs from the step's own after-picture.
        d.table[2].selected = n % 2 == 0;
        ASSERT_TRUE(h.end(d.table, n % 3 == 0 ? StepKind::Rotate : StepKind::Paste));
    }
    ASSERT_EQ(h.stepCount(), History::kDepth);
    // Step 6 is the oldest kept (the first five dropped off): 6 % 3 == 0.
    EXPECT_EQ(h.kindAt(0), StepKind::Rotate);
    EXPECT_EQ(h.kindAt(1), StepKind::Paste);
    EXPECT_EQ(h.kindAt(History::kDepth - 1), h.undoKind());

    for (int target : {0, 37, History::kDepth, 1, History::kDepth - 1, 50, 49}) {
        SCOPED_TRACE(target);
        DrawingSnapshot expected;
        {
            // The same history stepped one at a time from the same position.
            History copy = h;
            Drawing walk;
            DrawingSnapshot now;
            now.capture(d.table);
            now.restore(walk.table);
            while (copy.undoCount() > target)
                ASSERT_TRUE(copy.undo(walk.table));
            while (copy.undoCount() < target)
                ASSERT_TRUE(copy.redo(walk.table));
            expected.capture(walk.table);
        }
        const bool moves = target != h.undoCount();
        EXPECT_EQ(h.moveTo(d.table, target), moves);
        EXPECT_EQ(h.undoCount(), target);
        DrawingSnapshot got;
        got.capture(d.table);
        EXPECT_EQ(got, expected);
    }
}

TEST(History, MovesNowhereOutOfRangeOrWhileAScopeIsOpen) {
    Drawing d;
    History h;
    step(h, d, 1);
    step(h, d, 2);
    EXPECT_FALSE(h.moveTo(d.table, 3));
    EXPECT_FALSE(h.moveTo(d.table, -1));
    EXPECT_FALSE(h.moveTo(d.table, 2)) << "already there";
    h.begin(d.table);
    EXPECT_FALSE(h.moveTo(d.table, 0));
    h.abandon();
    EXPECT_EQ(d.mark(), 2);
    EXPECT_TRUE(h.moveTo(d.table, 0));
    EXPECT_EQ(d.mark(), -50);
    EXPECT_EQ(h.redoCount(), 2);
}

} // namespace cse
