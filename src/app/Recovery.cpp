#include "app/Recovery.h"

#include "commandline/CommandLine.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>
#include <ctime>

#include "app/MainWindow.h"
#include "lifecycle/SessionEnd.h"
#include "text/Text.h"
#include "document/Document.h"
#include "document/FileStamp.h"
#include "editor/DocumentSession.h"
#include "editor/FileCommands.h"
#include "exchange/DesktopClipboard.h"
#include "files/FileWrite.h"
#include "settings/Profile.h"

namespace cse {

RecoverChoice askToRecover(const LeftRecovery& left) {
    QMessageBox box(QMessageBox::Question, kAppTitle, recoverQuestion(left));
    QPushButton* recover = box.addButton("Recover", QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton("Discard", QMessageBox::DestructiveRole);
    box.setDefaultButton(recover);
    box.exec();
    if (box.clickedButton() == recover) return RecoverChoice::Recover;
    if (box.clickedButton() == discard) return RecoverChoice::Discard;
    return RecoverChoice::Later;
}

int runEditor(QApplication& app, const QStringList& arguments,
              const std::function<void(DocumentSession&, MainWindow&)>& started) {
    // The recovery question comes before the window; one set per running editor.
    RecoveryStore recovery(recoveryFolder());
    Autosave autosave(recovery);
    const bool recoveryOpen = autosave.open(std::chrono::steady_clock::now());
    // Before anything reads a file (the settings file among them).
    for (const std::string& note : putBackInterruptedWrites(recovery, recoveryOpen))
        QMessageBox::information(nullptr, kAppTitle, toQt(note));
    // The settings come first: everything after them is built from what they say.
    Settings settings;
    float lastFactor = 1.0f;
    settings.load(profilePath(), lastFactor);

    const std::optional<LeftRecovery> left = claimLeftDrawing(recovery, recoveryOpen);
    RecoverChoice choice = left ? askToRecover(*left) : RecoverChoice::Later;
    if (left && choice == RecoverChoice::Discard) recovery.removeLeft(*left);

    ProgramSession program(settings);
    program.autosave = &autosave;
    RecentFiles recentFiles(recentFilesPath());
    program.recentFiles = &recentFiles;
    Preferences preferences(preferencesPath());
    program.preferences = &preferences;
    // Copy and Paste reach other windows and programs through the desktop's clipboard.
    DesktopClipboard desktopClipboard(program);
    program.systemClipboard = &desktopClipboard;
    DocumentSession state(program, lastFactor);
    const auto file = fileToOpen(arguments);
    const bool recovering = left && choice == RecoverChoice::Recover;
    MainWindow mainForm(state, recovering ? std::nullopt : file);
    if (recovering) mainForm.recoverDrawing(recovery, *left, file);
    AutosaveTimer autosaveTimer(
        state, [&](const std::optional<std::string>& problem) { mainForm.showAutosaveProblem(problem); });
    // From here on a logout, a shutdown or Ctrl+C keeps what a close would keep.
    EndSignals endSignals([&](int signal) {
        endOnSignal(state, [&] { return mainForm.writeSettings(); }, recovery, signal);
    });
    keepDataForSession(app, state);
    state.program.appStarted = true;
    mainForm.show();
    // Said once, over the window: the next start finds them set aside already.
    if (!recovery.setAside().empty())
        QTimer::singleShot(0, &mainForm, [&] {
            state.host().showMessage(setAsideMessage(recovery.setAside()));
        });
    if (started) started(state, mainForm);
    const int result = app.exec();
    recovery.close();
    return result;
}

} // namespace cse
