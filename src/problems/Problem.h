#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/Point.h"

namespace cse {

// What the problem list finds wrong with a drawing, in the order the list shows the kinds.
enum class ProblemCheck : uint8_t {
    // Two sides lie exactly on each other, running opposite ways, and are not linked: the
    // ones Connect would link.
    UnlinkedSides,
    // Two corners of different elements nearly, but not exactly, on each other.
    NearCorners,
    // A corner nearly, but not exactly, on another element's side.
    CornerNearSide,
    // A link of the file that the reader dropped because its sides do not meet.
    DroppedLink,
    // A link of the file that names an element the file does not have.
    MissingElement,
    // Two corners of one element on one point.
    CornersOnOnePoint,
    // All four corners of one element on one line.
    CornersOnOneLine,
    // A side crosses its opposite side.
    SelfCrossing,
    // Wound the other way from the default element: it cannot be linked to a default one.
    WoundOtherWay,
    // Partly or wholly outside the drawing area.
    OutsideArea,
    // Two elements whose areas share more than sides.
    Overlap,
    // Every slot in use.
    TableFull,
};

// The check's stable name: what --check prints and what a hidden problem is kept by.
const char* problemId(ProblemCheck check);

// One problem: the check that found it, its line of text, its place on the drawing (model
// units) and what it names. `element` and `otherElement` are slots (0 for none); `part` and
// `otherPart` are side codes for the side checks and corner numbers (1 to 4) for the corner
// checks, as `check` says; for a link to a missing element `part` is the file's line.
struct Problem {
    ProblemCheck check = ProblemCheck::TableFull;
    std::string text;
    Point place;
    // Whether `place` is somewhere on the drawing: the full table and a link to a missing
    // element have no place.
    bool placed = false;
    int32_t element = 0;
    int32_t otherElement = 0;
    int part = 0;
    int otherPart = 0;

    friend bool operator==(const Problem&, const Problem&) = default;
};

using ProblemList = std::vector<Problem>;

// "No problems", "1 problem", "2 problems".
std::string problemCount(std::size_t count);

} // namespace cse
