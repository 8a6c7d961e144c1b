/*
 * Gives each problem check its fixed id and puts a count of problems into words.
 */
#include "problems/Problem.h"

namespace cse {

// The hidden problems' file holds these strings inside its keys, so changing one leaves the
// entries saved under the old id matching nothing. A value outside the enumeration matches no case
// and comes out as "unknown".
const char* problemId(ProblemCheck check) {
    switch (check) {
    case ProblemCheck::UnlinkedSides:
        return "unlinked-sides";
    case ProblemCheck::NearCorners:
        return "near-corners";
    case ProblemCheck::CornerNearSide:
        return "corner-near-side";
    case ProblemCheck::DroppedLink:
        return "dropped-link";
    case ProblemCheck::MissingElement:
        return "missing-element";
    case ProblemCheck::CornersOnOnePoint:
        return "corners-on-one-point";
    case ProblemCheck::CornersOnOneLine:
        return "corners-on-one-line";
    case ProblemCheck::SelfCrossing:
        return "self-crossing";
    case ProblemCheck::WoundOtherWay:
        return "wound-other-way";
    case ProblemCheck::OutsideArea:
        return "outside-area";
    case ProblemCheck::Overlap:
        return "overlap";
    case ProblemCheck::TableFull:
        return "table-full";
    }
    return "unknown";
}

std::string problemCount(std::size_t count) {
    if (count == 0) return "No problems";
    return std::to_string(count) + (count == 1 ? " problem" : " problems");
}

} // namespace cse
