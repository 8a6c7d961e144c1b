#pragma once
#include <optional>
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
};

} // namespace cse
