#pragma once
#include <iosfwd>
#include <string>

struct EditorState;

// What reading a file showed, worst last: the exit status of the modes without a window.
enum class CheckResult { Clean = 0, Damaged = 1, Unreadable = 2 };

// The one-line form of a message: each line break (CR, LF or CR LF) becomes a blank.
std::string oneLine(const std::string& message);

// How bad a message of the reader is: the invalid-link and too-many-elements notices mean
// that what could be read was loaded; any other (not found, read failure) that the file
// could not be read.
CheckResult severityOf(const std::string& message);

// Reads `fileName` into `state`'s document with the reader Open uses, and writes every
// message the window would show to `errors`, one a line, as "fileName: message". Answers
// the worst message's result. The state's own window, if any, is detached for the call.
CheckResult checkCrossSection(EditorState& state, const std::string& fileName,
                              std::ostream& errors);
