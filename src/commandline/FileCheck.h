#pragma once
#include <iosfwd>
#include <string>

#include "document/ReadProblems.h"
#include "problems/Problem.h"

namespace cse {

struct DocumentSession;

// What reading a file showed, worst last: the exit status of the modes without a window.
enum class CheckResult { Clean = 0, Damaged = 1, Unreadable = 2 };

// The one-line form of a message: each line break (CR, LF or CR LF) becomes a blank.
std::string oneLine(const std::string& message);

// A file name as the reports print it: on one line, as UTF-8, and readable back. A backslash
// becomes "\\", a tab, line feed or carriage return "\t", "\n" or "\r", and each byte of
// any other control character (C0, DEL, C1), of U+2028 and U+2029 (line and paragraph
// separators) and each byte that is not part of a UTF-8 character "\xhh" (two lower-case
// hex digits). Every other byte stays as it is.
std::string printableName(const std::string& name);

// What a problem of the reader makes of the check: Damaged where what could be read was
// loaded, Unreadable where the file could not be read.
CheckResult severityOf(const ReadProblem& problem);

// A problem as the check prints it: "fileName: message", the name printable (also where the
// message names the file) and the message on one line.
std::string reportLine(const std::string& fileName, const ReadProblem& problem);

// A problem of the drawing as --check --problems prints it: "fileName: id: text", the name
// printable as in `reportLine`.
std::string problemLine(const std::string& fileName, const Problem& problem);

// What --check does beyond reading: nothing more (as it always has), list the drawing's
// problems after the reader's messages, or list them and fail (status 1) when there is any.
enum class ProblemReport { None, List, Strict };

// Reads `fileName` into `state`'s document with the reader Open uses, and writes every
// problem the window would show to `errors`, one a line, as `reportLine` gives it. Answers
// the worst problem's result. The state's own window, if any, is detached for the call.
CheckResult checkCrossSection(DocumentSession& state, const std::string& fileName,
                              std::ostream& errors);
// The same, then the drawing's problems as `report` asks: a file that could not be read has
// none to list.
CheckResult checkCrossSection(DocumentSession& state, const std::string& fileName,
                              std::ostream& errors, ProblemReport report);

} // namespace cse
