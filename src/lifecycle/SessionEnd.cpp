#include "lifecycle/SessionEnd.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>

#include "editor/DocumentSession.h"
#include "editor/FileCommands.h"
#include "recovery/Autosave.h"
#include "recovery/RecoveryStore.h"

namespace cse {

namespace {
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe the handler writes to: [0] read by the notifier, [1] written by the handler.
int signalPipe[2] = {-1, -1};

extern "C" void noteSignal(int signal) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal to end on: this one adds nothing.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
    errno = saved;
}
} // namespace

EndSignals::EndSignals(Ending ending) : ending(std::move(ending)) {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        // Without the pipe the signals keep their default: the program ends as before.
        std::perror("cross-section-editor: signals are not kept");
        return;
    }
    notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] { received(); });
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndingSignals)
        ::sigaction(signal, &action, nullptr);
}

EndSignals::~EndSignals() {
    if (!notifier) return;
    for (const int signal : kEndingSignals)
        std::signal(signal, SIG_DFL);
    delete notifier;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void EndSignals::received() {
    unsigned char number = 0;
    if (::read(signalPipe[0], &number, 1) == 1 && ending) ending(number);
}

void commitSessionData(DocumentSession& state) {
    if (!state.autosave || !state.document.modified) return;
    state.autosave->writeNow(std::chrono::steady_clock::now(), state.document.currentText(),
                             recoveryInfo(state, std::time(nullptr)));
}

void endOnSignal(const std::vector<EndingDrawing>& drawings, const SettingsWrite& writeSettings,
                 int signal) {
    for (const EndingDrawing& drawing : drawings) {
        DocumentSession& state = *drawing.state;
        if (state.document.modified) {
            commitSessionData(state);
            if (state.autosave && state.autosave->problem())
                std::fprintf(stderr, "cross-section-editor: the drawing is not kept: %s\n",
                             state.autosave->problem()->c_str());
        } else if (drawing.store) {
            // Nothing to recover: no lock file is left for the next start to clear.
            drawing.store->close();
        }
    }
    if (const auto trouble = writeSettings())
        std::fprintf(stderr, "cross-section-editor: %s\n", trouble->c_str());
    std::fflush(stderr);
    // At once: the window and the toolkit are left to the system, and nothing else runs, not
    // even the rest of a command whose dialog was open when the signal came.
    ::_exit(128 + signal);
}

void keepDataForSession([[maybe_unused]] QGuiApplication& app,
                        [[maybe_unused]] std::function<void()> commitAll) {
#if QT_CONFIG(sessionmanager)
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [commitAll = std::move(commitAll)](QSessionManager&) { commitAll(); });
#endif
}

} // namespace cse
