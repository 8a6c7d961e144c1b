#pragma once
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lifecycle/AutosaveTimer.h"
#include "lifecycle/RecoveryOffer.h"
#include "recovery/Autosave.h"
#include "recovery/RecoveryStore.h"

class QApplication;

namespace cse {

class MainWindow;
struct DocumentSession;

// The start-up question about a drawing left by an editor that is no longer running.
// Recover is the default button; closing the box decides nothing and leaves the files for
// a later start.
enum class RecoverChoice { Recover, Discard, Later };
RecoverChoice askToRecover(const LeftRecovery& left);

// The whole program from the settings to the end of the event loop: the recovery question,
// the window, the autosave. `arguments` is the program's command line (programArguments),
// which names the file to open. `started` runs once the window is shown (tests drive the
// real program through it).
int runEditor(QApplication& app, const QStringList& arguments,
              const std::function<void(DocumentSession&, MainWindow&)>& started = {});

} // namespace cse
