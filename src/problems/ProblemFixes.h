#pragma once
#include <vector>

#include "problems/Problem.h"

namespace cse {

struct DocumentSession;

// What a problem's row offers beyond choosing it: only fixes whose outcome is certain.
enum class ProblemFix {
    LinkTheseSides,     // links the two sides an unlinked-sides problem names
    LinkAllCoincident,  // links every pair of sides that lie exactly on each other
    SnapCornerOntoThat, // puts the corner a near-corners problem names on the other one
};

// The fixes for `problem`, in the order its menu offers them.
std::vector<ProblemFix> fixesFor(const Problem& problem);
// The menu's words for a fix, which are also its history step's name.
const char* fixCaption(ProblemFix fix);

// Applies `fix` to what `problem` names as one history step named after it, links checked
// afterwards. Nothing happens while a button is held on the drawing (the drag owns the
// drawing then) or when the problem no longer stands as it was found.
void applyFix(DocumentSession& state, const Problem& problem, ProblemFix fix);

// Selects what `problem` names: its elements (and its corners, for the corner checks),
// nothing else. No history step, no mark of "unsaved"; nothing while a button is held.
void selectProblem(DocumentSession& state, const Problem& problem);

} // namespace cse
