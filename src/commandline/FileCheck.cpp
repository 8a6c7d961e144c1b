#include "commandline/FileCheck.h"

#include <algorithm>
#include <ostream>

#include "text/Text.h"
#include "document/CsReader.h"
#include "editor/DocumentSession.h"
#include "problems/Checks.h"

namespace cse {

namespace {
// Puts the window that was attached back, however the read ends.
class HostSwap {
  public:
    HostSwap(DocumentSession& state, Host& replacement) : state(state), previous(&state.host()) {
        state.attachHost(&replacement);
    }
    ~HostSwap() { state.attachHost(previous); }
    HostSwap(const HostSwap&) = delete;
    HostSwap& operator=(const HostSwap&) = delete;

  private:
    DocumentSession& state;
    Host* previous;
};
} // namespace

std::string oneLine(const std::string& message) {
    std::string line;
    line.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        const char c = message[i];
        if (c == '\r' && i + 1 < message.size() && message[i + 1] == '\n') continue;
        line += c == '\r' || c == '\n' ? ' ' : c;
    }
    return line;
}

namespace {
// A character that some readers take for a line break, beyond the C0 controls: C1 (U+0080
// to U+009F, NEL among them) and the Unicode line and paragraph separators U+2028, U+2029.
bool breaksLines(const std::string& text, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    if (length == 2) return byte(0) == 0xC2 && byte(1) < 0xA0;
    return length == 3 && byte(0) == 0xE2 && byte(1) == 0x80 &&
           (byte(2) == 0xA8 || byte(2) == 0xA9);
}

// A bidirectional control: it reorders the characters after it on a terminal or in a log
// viewer, so that a name could show as another (U+202E turns "gpj.cs" round). The Arabic
// letter mark U+061C, the marks U+200E and U+200F, the embeddings and overrides U+202A to
// U+202E and the isolates U+2066 to U+2069.
bool reordersText(const std::string& text, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    if (length == 2) return byte(0) == 0xD8 && byte(1) == 0x9C;
    if (length != 3 || byte(0) != 0xE2) return false;
    if (byte(1) == 0x80)
        return byte(2) == 0x8E || byte(2) == 0x8F || (byte(2) >= 0xAA && byte(2) <= 0xAE);
    return byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9;
}
} // namespace

std::string printableName(const std::string& name) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string printed;
    printed.reserve(name.size());
    const auto escape = [&](unsigned char byte) {
        printed += "\\x";
        printed += kHex[byte >> 4];
        printed += kHex[byte & 0xF];
    };
    std::size_t at = 0;
    while (at < name.size()) {
        const auto byte = static_cast<unsigned char>(name[at]);
        const std::size_t length = utf8CharacterLength(name, at);
        if (length == 0) {
            escape(byte);
            ++at;
        } else if (byte == '\\') {
            printed += "\\\\";
            ++at;
        } else if (byte == '\t' || byte == '\n' || byte == '\r') {
            printed += byte == '\t' ? "\\t" : byte == '\n' ? "\\n" : "\\r";
            ++at;
        } else if (byte < 0x20 || byte == 0x7F || breaksLines(name, at, length) ||
                   reordersText(name, at, length)) {
            for (std::size_t i = 0; i < length; ++i)
                escape(static_cast<unsigned char>(name[at + i]));
            at += length;
        } else {
            printed.append(name, at, length);
            at += length;
        }
    }
    return printed;
}

CheckResult severityOf(const ReadProblem& problem) {
    return problem.severity == ProblemSeverity::PartLoaded ? CheckResult::Damaged
                                                            : CheckResult::Unreadable;
}

std::string reportLine(const std::string& fileName, const ReadProblem& problem) {
    const std::string shown = printableName(fileName);
    // The not-found message names the file: there it is named as the report names it.
    const std::string text =
        problem.kind == ProblemKind::NotFound ? notFoundMessage(shown) : problem.message;
    return shown + ": " + oneLine(text);
}

CheckResult checkCrossSection(DocumentSession& state, const std::string& fileName,
                              std::ostream& errors) {
    // Nobody is asked or told while reading: the report is made from what the read found.
    Host quiet;
    {
        HostSwap swap(state, quiet);
        state.document.load(fileName);
    }
    CheckResult worst = CheckResult::Clean;
    for (const ReadProblem& problem : state.document.lastRead.problems) {
        errors << reportLine(fileName, problem) << '\n';
        worst = std::max(worst, severityOf(problem));
    }
    return worst;
}

std::string problemLine(const std::string& fileName, const Problem& problem) {
    return printableName(fileName) + ": " + problemId(problem.check) + ": " + oneLine(problem.text);
}

CheckResult checkCrossSection(DocumentSession& state, const std::string& fileName,
                              std::ostream& errors, ProblemReport report) {
    CheckResult worst = checkCrossSection(state, fileName, errors);
    if (report == ProblemReport::None || worst == CheckResult::Unreadable) return worst;
    const ProblemList problems = findProblems(state.elements, &state.document.lastRead);
    for (const Problem& problem : problems)
        errors << problemLine(fileName, problem) << '\n';
    if (report == ProblemReport::Strict && !problems.empty())
        worst = std::max(worst, CheckResult::Damaged);
    return worst;
}

} // namespace cse
