/*
 * Runs the problem list against a live editor state and then checks which problems stay hidden
 * between runs. The session tests load a drawing from text, ask one ProblemWatch what it finds,
 * change the state by a fix, a link or an undo, and ask again, so the watch has to notice changes
 * nobody reports to it. The hiding tests use several HiddenProblems objects as separate editors
 * that share what they know through one file. In the drawings 0.01 is one unit, and elements,
 * corners and sides are counted from 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "editor/HistoryCommands.h"
#include "editor/NewElements.h"
#include "editor/Selection.h"
#include "problems/Checks.h"
#include "problems/HiddenProblems.h"
#include "problems/ProblemFixes.h"
#include "problems/ProblemWatch.h"
#include "problems/ProblemFixtures.h"
#include "support/StateFixture.h"

namespace cse {

namespace {
const std::string& kSessionLeft = kLeftBlock;
const std::string& kSessionRight = kRightBlock;
// Element 2 sits 10 units right of element 1 but the file links them.
const std::string kApartButLinked =
    "N\r\n2 1\r\n" + kSessionLeft + "(0.10 0.30) (0.10 -0.30) (0.70 -0.30) (0.70 0.30) \r\n" +
    "1 right 2 left\r\n";

class ProblemSessionTest : public StateFixture {
protected:
    void Load(const std::string& text) {
        std::istringstream in(text);
        state.document.loadFrom(in, "mem.cs");
    }
    // Keeps the watch's order and its duplicates, so two problems of one kind give the same id
    // twice.
    std::vector<std::string> Found() {
        std::vector<std::string> ids;
        for (const Problem& p : watch.problems(state))
            ids.push_back(problemId(p.check));
        return ids;
    }
    // One watch serves a whole test, since what it reports can depend on what it saw before, as
    // with dropped links.
    ProblemWatch watch;
};

using Ids = std::vector<std::string>;

TEST_F(ProblemSessionTest, DroppedLinksShowUntilTheDrawingFirstChanges) {
    Load(kApartButLinked);
    EXPECT_EQ(Found(), Ids{"dropped-link"});
    // Choosing is no change.
    selectAll(state);
    EXPECT_EQ(Found(), Ids{"dropped-link"});
    insertNewElement(state);
    EXPECT_EQ(Found(), (Ids{"overlap", "overlap"}));
    // Back to the drawing as loaded, which is not the moment of the load.
    undoStep(state);
    EXPECT_EQ(Found(), Ids{});
    // A new load shows its own again.
    Load(kApartButLinked);
    EXPECT_EQ(Found(), Ids{"dropped-link"});
}

// The link is made directly, with no fix or undo step, and must still reach the watch's next
// answer.
TEST_F(ProblemSessionTest, FollowsEveryChangeOfTheTable) {
    Load("N\r\n2 0\r\n" + kSessionLeft + kSessionRight);
    EXPECT_EQ(Found(), Ids{"unlinked-sides"});
    link(1, RightSide, 2, LeftSide);
    EXPECT_EQ(Found(), Ids{});
}

// `before` and `after` are the full lists of ids around the fix, and `undo` is the caption
// expected once it is made.
struct FixRow {
    const char* what;
    std::string cs;
    ProblemFix fix;
    Ids before, after;
    const char* undo;
};

// Each fix is one step named after it, takes its problem away and comes back with Undo.
TEST_F(ProblemSessionTest, EachFixIsOneStepNamedAfterIt) {
    // In the second row the pairs meet at x 0 and x 60, so one fix must clear two problems. In the
    // third, corner (1, 31) moves onto (0, 30); the two sides then coincide without a link, which
    // is why a different problem remains.
    const FixRow rows[] = {
        {"link these sides", "N\r\n2 0\r\n" + kSessionLeft + kSessionRight, ProblemFix::LinkTheseSides,
         {"unlinked-sides"}, {}, "Undo Link These Sides"},
        {"link all: three in a row",
         "N\r\n3 0\r\n" + kSessionLeft + kSessionRight + "(0.60 0.30) (0.60 -0.30) (0.90 -0.30) (0.90 0.30) \r\n",
         ProblemFix::LinkAllCoincident, {"unlinked-sides", "unlinked-sides"}, {},
         "Undo Link All Exactly Coincident Sides"},
        {"snap a corner onto the near one",
         "N\r\n2 0\r\n" + kSessionLeft + "(0.01 0.31) (0.00 -0.30) (0.60 -0.30) (0.60 0.30) \r\n",
         ProblemFix::SnapCornerOntoThat, {"near-corners"},
         {"unlinked-sides"}, "Undo Snap This Corner Onto That One"},
    };
    for (const FixRow& row : rows) {
        Load(row.cs);
        // Stops the test on a mismatch, because front() on an empty list would be undefined.
        ASSERT_EQ(Found(), row.before) << row.what;
        // A copy, so it does not depend on a list made before the fix changed the drawing.
        const Problem first = watch.problems(state).front();
        applyFix(state, first, row.fix);
        EXPECT_EQ(Found(), row.after) << row.what;
        EXPECT_TRUE(state.document.modified) << row.what;
        EXPECT_EQ(undoCaption(state), row.undo) << row.what;
        undoStep(state);
        EXPECT_EQ(Found(), row.before) << row.what;
        // One undo having emptied the history shows that the fix was a single step, even where it
        // linked several sides.
        EXPECT_FALSE(canUndo(state)) << row.what;
    }
}

// The problem is found first and then solved by hand, so applyFix gets a stale copy and has to
// check it against the present drawing.
TEST_F(ProblemSessionTest, AFixOfAProblemThatNoLongerStandsDoesNothing) {
    Load("N\r\n2 0\r\n" + kSessionLeft + kSessionRight);
    const Problem found = watch.problems(state).front();
    link(1, RightSide, 2, LeftSide);
    applyFix(state, found, ProblemFix::LinkTheseSides);
    EXPECT_FALSE(canUndo(state));
    // And a fix the problem does not offer is not made.
    Load("N\r\n2 0\r\n" + kSessionLeft + kSessionRight);
    applyFix(state, watch.problems(state).front(), ProblemFix::SnapCornerOntoThat);
    EXPECT_FALSE(canUndo(state));
    EXPECT_EQ(Found(), Ids{"unlinked-sides"});
}

TEST_F(ProblemSessionTest, LinkingASideLinkedElsewhereEndsTheOldPartnersHalf) {
    // Elements 2 and 3 lie on each other; the right side of 1 is linked to 2's left side.
    Load("N\r\n3 1\r\n" + kSessionLeft + kSessionRight + kSessionRight + "1 right 2 left\r\n");
    for (const Problem& p : findProblems(state.elements))
        if (p.check == ProblemCheck::UnlinkedSides && p.otherElement == 3)
            applyFix(state, p, ProblemFix::LinkTheseSides);
    // Connection 3 is the right side, from corner 3 to corner 4, and connection 1 the left. Each
    // element holds its own half of a link, so element 2's half must be cleared too, or it would
    // still point at element 1.
    EXPECT_TRUE(state.elements[1].connections[3].connected);
    EXPECT_EQ(state.elements[1].connections[3].otherSlot, 3);
    EXPECT_FALSE(state.elements[2].connections[1].connected);
}

TEST_F(ProblemSessionTest, ChoosingAProblemSelectsWhatItNamesAndNothingElse) {
    Load("N\r\n3 0\r\n" + kSessionLeft + "(0.01 0.31) (0.00 -0.30) (0.60 -0.30) (0.60 0.30) \r\n" +
         "(-0.90 0.90) (-0.90 0.80) (-0.80 0.80) (-0.80 0.90) \r\n");
    // Selected beforehand and far from the other two, so it shows that choosing a problem replaces
    // the selection.
    state.elements[3].selected = true;
    const ProblemList found = watch.problems(state);
    ASSERT_EQ(found.front().check, ProblemCheck::NearCorners);
    selectProblem(state, found.front());
    EXPECT_FALSE(state.elements[3].selected);
    EXPECT_TRUE(state.elements[1].corners[4].selected);
    EXPECT_TRUE(state.elements[2].corners[1].selected);
    // This corner lies exactly on element 2's corner 2, but the problem is about the pair (0, 30)
    // and (1, 31) only.
    EXPECT_FALSE(state.elements[1].corners[3].selected);
    EXPECT_FALSE(state.document.modified);
    EXPECT_FALSE(canUndo(state));

    Load("N\r\n2 0\r\n" + kSessionLeft + kSessionRight);
    selectProblem(state, watch.problems(state).front());
    // A problem about sides selects both elements whole, not their corners.
    EXPECT_TRUE(state.elements[1].selected);
    EXPECT_TRUE(state.elements[2].selected);
    EXPECT_FALSE(state.elements[1].corners[3].selected);
    EXPECT_FALSE(state.document.modified);
}

class HiddenProblemsTest : public ::testing::Test {
protected:
    // Fills in just the check and the place, the parts of a problem these tests vary.
    static Problem At(ProblemCheck check, Point place) {
        Problem p;
        p.check = check;
        p.place = place;
        return p;
    }
};

TEST_F(HiddenProblemsTest, KeptPerFileIdAndPlaceForTheNextRun) {
    const std::string path = hiddenProblemsPath();
    ASSERT_FALSE(path.empty());
    HiddenProblems hidden;
    const Problem overlap = At(ProblemCheck::Overlap, {10, 20});
    EXPECT_EQ(hidden.setHidden("/levels/a.cs", overlap, true).outcome, SharedEdit::Outcome::Written);
    HiddenProblems nextRun;
    EXPECT_TRUE(nextRun.isHidden("/levels/a.cs", overlap));
    EXPECT_FALSE(nextRun.isHidden("/levels/b.cs", overlap));
    // One unit away counts as another problem.
    EXPECT_FALSE(nextRun.isHidden("/levels/a.cs", At(ProblemCheck::Overlap, {10, 21})));
    EXPECT_FALSE(nextRun.isHidden("/levels/a.cs", At(ProblemCheck::NearCorners, {10, 20})));
    // Another editor's hiding is kept by this one's change.
    nextRun.setHidden("/levels/b.cs", overlap, true);
    // `hidden` was made before the entry for b.cs was written, so saving only its own view would
    // lose that entry.
    hidden.setHidden("/levels/a.cs", overlap, false);
    HiddenProblems third;
    EXPECT_FALSE(third.isHidden("/levels/a.cs", overlap));
    EXPECT_TRUE(third.isHidden("/levels/b.cs", overlap));
}

TEST_F(HiddenProblemsTest, UntitledAndUnwritableNamesHideNothing) {
    HiddenProblems hidden;
    const Problem p = At(ProblemCheck::Overlap, {0, 0});
    for (const std::string& name : {std::string(), std::string("relative.cs"), std::string("/a\nb.cs")}) {
        EXPECT_FALSE(HiddenProblems::canHide(name)) << name;
        EXPECT_EQ(hidden.setHidden(name, p, true).outcome, SharedEdit::Outcome::NotLocked) << name;
        EXPECT_FALSE(hidden.isHidden(name, p)) << name;
    }
    // Refusal comes before anything is written, so not even an empty file appears.
    EXPECT_FALSE(std::filesystem::exists(hiddenProblemsPath()));
}
} // namespace

} // namespace cse
