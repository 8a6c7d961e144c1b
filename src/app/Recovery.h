#pragma once
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lifecycle/RecoveryOffer.h"
#include "recovery/Autosave.h"
#include "recovery/RecoveryStore.h"

class MainWindow;
class QApplication;
struct EditorState;

// The start-up question about a drawing left by an editor that is no longer running.
// Recover is the default button; closing the box decides nothing and leaves the files for
// a later start.
enum class RecoverChoice { Recover, Discard, Later };
RecoverChoice askToRecover(const LeftRecovery& left);

// Runs the autosave once a second while the window lives, and keeps the window's autosave
// indicator showing for as long as autosave cannot keep the drawing.
class AutosaveTimer : public QObject {
  public:
    using Clock = std::function<Autosave::Time()>;
    // `clock` gives the time of each tick: the steady clock's, or a test's own.
    AutosaveTimer(EditorState& state, MainWindow& window,
                  Clock clock = [] { return std::chrono::steady_clock::now(); });
    // One tick.
    void check();

  private:
    EditorState& state;
    MainWindow& window;
    Clock clock;
    QTimer timer;
};

// The whole program from the settings to the end of the event loop: the recovery question,
// the window, the autosave. `arguments` is the program's command line (programArguments),
// which names the file to open. `started` runs once the window is shown (tests drive the
// real program through it).
int runEditor(QApplication& app, const QStringList& arguments,
              const std::function<void(EditorState&, MainWindow&)>& started = {});
