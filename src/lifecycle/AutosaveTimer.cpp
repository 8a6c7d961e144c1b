/*
 * Polls the session's autosave from a repeating one-second timer. Each tick passes on the clock's
 * time, the modified flag and the button state, then hands the autosave's current problem, or
 * none, to the window's indicator.
 */
#include "lifecycle/AutosaveTimer.h"

#include <ctime>

#include "editor/DocumentSession.h"
#include "editor/FileCommands.h"
#include "text/Text.h"

namespace cse {

AutosaveTimer::AutosaveTimer(DocumentSession& state, Show show, Clock clock)
    : state(state), show(std::move(show)), clock(std::move(clock)) {
    timer.setInterval(1000);
    connect(&timer, &QTimer::timeout, this, [this] { check(); });
    timer.start();
    // A folder that could not be used at start-up is shown from the first moment.
    if (state.autosave) this->show(state.autosave->problem());
}

void AutosaveTimer::check() {
    if (!state.autosave) return;
    // The text and recovery info go in as callbacks, so neither is built unless tick asks for it.
    state.autosave->tick(
        clock(), state.document.modified, state.gesture.buttonDown(),
        [this] { return state.document.currentText(); },
        [this] { return recoveryInfo(state, std::time(nullptr)); });
    show(state.autosave->problem());
}

QString autosaveProblemTip(const std::string& problem) {
    return "Autosave is failing: " + toQt(problem) +
           ". Changes are not kept for recovery after a crash until it works again; it tries "
           "every few seconds.";
}

} // namespace cse
