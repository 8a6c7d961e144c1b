/*
 * Reads a cross section with the editor's own loader while a temporary host stands where the
 * window was, so that messages meant for the user become lines on a stream and the gravest one
 * becomes the result. The swap is undone by a destructor, and the host must outlive it.
 */
#include "app/FileCheck.h"

#include <algorithm>
#include <ostream>

#include "document/CsReader.h"
#include "editor/EditorState.h"

namespace {
// The window for a read without a window: its messages go to a stream, named after the file.
class ReportingHost : public Host {
  public:
    ReportingHost(const std::string& fileName, std::ostream& errors)
        : fileName(fileName), errors(errors) {}

    void showMessage(const std::string& text) override {
        errors << fileName << ": " << oneLine(text) << '\n';
        // Works because the enumerators rise with severity: Damaged (1) after Unreadable (2)
        // leaves 2.
        worst = std::max(worst, severityOf(text));
    }

    CheckResult worst = CheckResult::Clean;

  private:
    const std::string& fileName;
    std::ostream& errors;
};

// Puts the window that was attached back, however the read ends.
class HostSwap {
  public:
    HostSwap(EditorState& state, Host& replacement) : state(state), previous(&state.host()) {
        state.attachHost(&replacement);
    }
    ~HostSwap() { state.attachHost(previous); }
    HostSwap(const HostSwap&) = delete;
    HostSwap& operator=(const HostSwap&) = delete;

  private:
    EditorState& state;
    Host* previous;
};
} // namespace

std::string oneLine(const std::string& message) {
    std::string line;
    line.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        const char c = message[i];
        // The CR of a CR LF pair is dropped and its LF gives the blank, so "a\r\nb" becomes "a b".
        if (c == '\r' && i + 1 < message.size() && message[i + 1] == '\n') continue;
        line += c == '\r' || c == '\n' ? ' ' : c;
    }
    return line;
}

CheckResult severityOf(const std::string& message) {
    if (message == kInvalidConnectionMessage || message == kTooManyElementsMessage)
        return CheckResult::Damaged;
    return CheckResult::Unreadable;
}

CheckResult checkCrossSection(EditorState& state, const std::string& fileName,
                              std::ostream& errors) {
    ReportingHost host(fileName, errors);
    // Declared after `host`, so it is destroyed first: the state has its previous host back before
    // this one goes, also when load throws.
    HostSwap swap(state, host);
    state.document.load(fileName);
    return host.worst;
}
