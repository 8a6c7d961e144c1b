#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/ProblemsPanel.h"
#include "problems/HiddenProblems.h"
#include "problems/ProblemWatch.h"

class QToolButton;

namespace cse {

// What the window keeps for the Problems panel once it has been opened: the problems it
// follows, the ones hidden, the rows shown and the status field.
struct ProblemsParts {
    ProblemsPanel* panel = nullptr;
    QToolButton* field = nullptr;
    ProblemWatch watch;
    HiddenProblems hidden;
    std::vector<ShownProblem> rows;
    // The document's file name when the rows were made.
    std::string rowsFor;
};

} // namespace cse
