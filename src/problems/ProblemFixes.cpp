/*
 * Turns a problem from the list into an action on the drawing, either a selection or a repair, run
 * through runCommand. fixesFor decides what a check offers; applyFix holds to that same list and,
 * for a fix of one problem, searches the drawing afresh for it before changing anything. One
 * mapping from fix to step gives both the menu's words and the step that is run.
 */
#include "problems/ProblemFixes.h"

#include <algorithm>

#include "editor/CommandRunner.h"
#include "editor/Connect.h"
#include "editor/DocumentSession.h"
#include "editor/GestureParts.h"
#include "problems/Checks.h"

namespace cse {

namespace {
bool namesSlot(int32_t n) {
    return n >= 1 && n <= kMaxElements;
}

// The range test comes first, so a slot of 0, which stands for none, does not index the table.
bool inUse(const DocumentSession& state, int32_t slot) {
    return namesSlot(slot) && state.elements[slot].used;
}

// Whether `problem` is still among the drawing's problems as it was found.
bool stillStands(const DocumentSession& state, const Problem& problem) {
    // Place and text are not compared: two corners that moved but are still near each other, under
    // the same slots and corner numbers, count as the same problem.
    for (const Problem& p : findProblems(state.elements))
        if (p.check == problem.check && p.element == problem.element &&
            p.otherElement == problem.otherElement && p.part == problem.part &&
            p.otherPart == problem.otherPart)
            return true;
    return false;
}

StepKind stepOf(ProblemFix fix) {
    switch (fix) {
    case ProblemFix::LinkTheseSides:
        return StepKind::LinkSides;
    case ProblemFix::LinkAllCoincident:
        return StepKind::LinkAllSides;
    case ProblemFix::SnapCornerOntoThat:
        return StepKind::SnapCorner;
    }
    return StepKind::LinkSides;
}
} // namespace

std::vector<ProblemFix> fixesFor(const Problem& problem) {
    switch (problem.check) {
    case ProblemCheck::UnlinkedSides:
        return {ProblemFix::LinkTheseSides, ProblemFix::LinkAllCoincident};
    case ProblemCheck::NearCorners:
        return {ProblemFix::SnapCornerOntoThat};
    default:
        return {};
    }
}

const char* fixCaption(ProblemFix fix) {
    return stepName(stepOf(fix));
}

void applyFix(DocumentSession& state, const Problem& problem, ProblemFix fix) {
    if (state.gesture.buttonDown()) return;
    const std::vector<ProblemFix> offered = fixesFor(problem);
    if (std::find(offered.begin(), offered.end(), fix) == offered.end()) return;
    // Linking all works from a fresh list of its own, so it does not depend on the one problem it
    // was chosen from.
    if (fix != ProblemFix::LinkAllCoincident && !stillStands(state, problem)) return;
    const CommandNeeds needs{.step = stepOf(fix),
                             .whileHeld = WhileHeld::Refused,
                             .links = fix == ProblemFix::SnapCornerOntoThat ? LinkCheck::After
                                                                            : LinkCheck::Before};
    runCommand(state, needs, [&] {
        switch (fix) {
        case ProblemFix::LinkTheseSides:
            linkSides(state.elements, problem.element, Side(problem.part), problem.otherElement,
                      Side(problem.otherPart));
            return true;
        case ProblemFix::LinkAllCoincident: {
            bool linked = false;
            // The list is worked out once, before the first link is made, so linking inside the
            // loop does not disturb the walk.
            for (const Problem& p : findProblems(state.elements)) {
                if (p.check != ProblemCheck::UnlinkedSides) continue;
                linkSides(state.elements, p.element, Side(p.part), p.otherElement, Side(p.otherPart));
                linked = true;
            }
            return linked;
        }
        case ProblemFix::SnapCornerOntoThat: {
            // The first element's corner moves and the other stays: with element 3, part 2,
            // otherElement 5 and otherPart 4, corner 2 of slot 3 takes the position of corner 4 of
            // slot 5.
            const Point target =
                state.elements[problem.otherElement].corners[problem.otherPart].position();
            state.elements[problem.element].corners[problem.part].setPosition(target);
            return true;
        }
        }
        return false;
    });
}

void selectProblem(DocumentSession& state, const Problem& problem) {
    static constexpr CommandNeeds kSelecting{.whileHeld = WhileHeld::Refused};
    runCommand(state, kSelecting, [&] {
        deselectAllCorners(state);
        deselectAllElements(state);
        const bool corners = problem.check == ProblemCheck::NearCorners ||
                             problem.check == ProblemCheck::CornerNearSide;
        const auto select = [&](int32_t slot, int part, bool corner) {
            if (!inUse(state, slot)) return;
            if (corner && part >= 1 && part <= 4)
                state.elements[slot].corners[part].selected = true;
            else
                state.elements[slot].selected = true;
        };
        select(problem.element, problem.part, corners);
        // For a corner near a side, otherPart is a side code, so the other element is selected
        // whole; read as a corner number it could mark an unrelated corner.
        select(problem.otherElement, problem.otherPart,
               problem.check == ProblemCheck::NearCorners);
    });
}

} // namespace cse
