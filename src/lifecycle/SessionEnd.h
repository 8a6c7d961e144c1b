#pragma once
#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QGuiApplication;
class QSocketNotifier;

namespace cse {

class RecoveryStore;
struct DocumentSession;

// The end of the editor that no one asked of the window: a logout (SIGHUP, or SIGTERM from
// the session), a shutdown (SIGTERM), Ctrl+C in the terminal it was started from (SIGINT).
// Qt turns none of them into an event, so each would end the program at once, losing the
// edits made since the last autosave (up to five seconds) and the settings. Here the signal
// handler only puts the signal's number in a pipe of its own; a notifier reads it on the
// main thread, in whatever event loop runs then (a dialog's included), and runs `ending`
// there, between two events, never inside a write.
class EndSignals : public QObject {
  public:
    using Ending = std::function<void(int signal)>;
    // Takes SIGTERM, SIGHUP and SIGINT for `ending` until destroyed. One at a time.
    explicit EndSignals(Ending ending);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

  private:
    void received();

    Ending ending;
    QSocketNotifier* notifier = nullptr;
};

// What the session manager's request to commit data does: the drawing, when it is modified,
// goes to the recovery set at once, so a session that ends the program after it loses
// nothing. Nothing is asked: the session may not wait.
void commitSessionData(DocumentSession& state);

// What an ending signal does: the recovery set of a modified drawing and the settings are
// written as a close would write them (without its question; `writeSettings` writes them
// and answers what went wrong), what could not be written is said on the standard error,
// and the program exits with 128 + the signal's number. An unmodified drawing leaves no
// recovery files.
// Every open window's drawing is written, each to its own recovery set; the settings are
// written once.
using SettingsWrite = std::function<std::optional<std::string>()>;
struct EndingDrawing {
    DocumentSession* state = nullptr;
    RecoveryStore* store = nullptr;
};
[[noreturn]] void endOnSignal(const std::vector<EndingDrawing>& drawings,
                              const SettingsWrite& writeSettings, int signal);

// Binds the session manager's request to commit data, where the toolkit has session
// management: `commitAll` commits each drawing open when the request comes
// (commitSessionData).
void keepDataForSession(QGuiApplication& app, std::function<void()> commitAll);

} // namespace cse
