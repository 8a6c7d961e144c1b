#pragma once
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "document/ReadProblems.h"

namespace cse {

class Grid;
struct ElementTable;

// The reader's messages, word for word as the user sees them.
std::string notFoundMessage(const std::string& fileName);
std::string ioErrorMessage(int code);
inline constexpr const char* kInvalidConnectionMessage =
    "Invalid connection data.  Loading what I can.";
inline constexpr const char* kTooManyElementsMessage =
    "Too many elements.  Only the first 50 were loaded.";

// The error number of a field that does not hold an integer. A file that is not text at
// all (it holds a NUL byte) is reported with the same number: it is an invalid file too.
inline constexpr int kInvalidNumericFormat = 106;

// A coordinate token of an element line in model units: the value times 100, rounded
// half to even. Anything that is not a plain decimal real (empty, a decimal comma, nan,
// inf, hex) and any value whose model units do not fit 32 bits count as 0.
int32_t parseCoordinate(std::string_view token);

// The longest line the reader keeps: far beyond any line the editor writes, and small enough
// that a file with no line end at all (or gigabytes of one line) is refused without filling
// the memory. Such a file is told to the user as an invalid file.
inline constexpr std::size_t kLongestLine = 64 * 1024;

// How a read ended.
struct ReadOutcome {
    // False when the link data was invalid.
    bool linksValid = true;
    // False when the user was told of any trouble: what was read is not the file as it stands.
    bool whole = true;
    // What was found wrong and what was dropped.
    ReadReport report;
};

// Reads a .cs text into the element table and the long name: the long name, the counts,
// the element lines into slots 1 upward and the links, then the links' geometric check.
// The table must be empty beforehand. Each problem is in the outcome's report and is also
// handed to `told` the moment it is found.
// The corners' bases go onto `grid`.
ReadOutcome readCrossSection(ElementTable& drawing, const Grid& grid, std::string& longName,
                             std::istream& in, const ProblemListener& told = {});

} // namespace cse
