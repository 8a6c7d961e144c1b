#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/Point.h"

namespace cse {

// What reading a .cs text found wrong, as values: the window's message boxes, --check and
// anything that lists problems are all made from these, so none of them has to take a
// message's words apart to learn what happened.

enum class ProblemKind {
    // The file is not there, or is no file that can be read.
    NotFound,
    // Reading stopped at an error: the system's, or an invalid file (a field that is not
    // an integer, a NUL byte, a line too long to keep), told with its error number.
    ReadFailed,
    // Reading stopped at anything else (memory running out, a stream that throws).
    Failed,
    // A link names an element that the file does not have; the links after it are not read.
    InvalidConnection,
    // The file declares more element lines than the drawing has slots.
    TooManyElements,
};

// What a problem means for the drawing read: that what could be read was loaded, or that
// the file could not be read.
enum class ProblemSeverity { PartLoaded, Unreadable };

struct ReadProblem {
    ProblemKind kind = ProblemKind::Failed;
    ProblemSeverity severity = ProblemSeverity::Unreadable;
    // The line of the text where it was found, counting from 1; 0 when it belongs to no line
    // (a file that is not there).
    int64_t line = 0;
    // The text the user is shown, word for word.
    std::string message;
    // For ReadFailed, the error number the message gives.
    int errorCode = 0;

    friend bool operator==(const ReadProblem&, const ReadProblem&) = default;
};

// A link the file gave that the drawing does not keep, because its two sides do not
// coincide; named by the element lines (1 upward) and sides the file gave.
struct DroppedLink {
    int32_t element = 0;
    Side side = LeftSide;
    int32_t otherElement = 0;
    Side otherSide = LeftSide;

    friend bool operator==(const DroppedLink&, const DroppedLink&) = default;
};

// Everything one read found beyond the drawing itself.
struct ReadReport {
    // In the order they were found, which is the order the user is told them.
    std::vector<ReadProblem> problems;
    std::vector<DroppedLink> droppedLinks;
    // Element lines beyond the last slot, skipped so that the links after them are found.
    int64_t skippedElementLines = 0;
};

// Hears of each problem the moment it is found, while reading goes on: the window tells the
// user then, as it always has, with what was read so far on show behind the message.
using ProblemListener = std::function<void(const ReadProblem&)>;

// The problem of a file that is not there, as it is told.
ReadProblem notFoundProblem(const std::string& fileName);

} // namespace cse
