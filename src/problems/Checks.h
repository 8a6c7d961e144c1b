#pragma once
#include "document/ReadProblems.h"
#include "model/Element.h"
#include "problems/Problem.h"

namespace cse {

// How near two corners, or a corner and a side, must lie in both axes to be a near miss.
inline constexpr int32_t kNearMargin = 2;

// Every problem of the drawing, in the order of ProblemCheck and then of the slots. The
// links the reader dropped are listed from `atLoad` when it is given (the read report of the
// drawing as it was loaded, until its first change).
ProblemList findProblems(const ElementTable& drawing, const ReadReport* atLoad = nullptr);

// The side's name as the picture's labels and the file name it: "left", "bottom", ...
const char* sideName(int side);

} // namespace cse
