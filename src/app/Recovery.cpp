#include "app/Recovery.h"

#include "commandline/CommandLine.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>
#include <ctime>

#include "app/EditorWindows.h"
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
    // The recovery question comes before the window. Each window keeps a set of its own; the
    // first window's store is opened now, and the lost drawings are claimed through it.
    const std::string folder = recoveryFolder();
    RecoverySlot firstSlot = openRecoverySlot(folder);
    RecoveryStore& recovery = *firstSlot.store;
    const bool recoveryOpen = recovery.isOpen();
    // Before anything reads a file (the settings file among them).
    for (const std::string& note : putBackInterruptedWrites(recovery, recoveryOpen))
        QMessageBox::information(nullptr, kAppTitle, toQt(note));
    // The settings come first: everything after them is built from what they say.
    Settings settings;
    float lastFactor = 1.0f;
    settings.load(profilePath(), lastFactor);

    // Every drawing lost editors or windows left, newest first, each asked about in turn.
    // Closing a question decides nothing: that drawing stays for a later start.
    std::vector<LeftRecovery> recovered;
    for (const LeftRecovery& left : claimLeftDrawings(recovery, recoveryOpen)) {
        const RecoverChoice choice = askToRecover(left);
        if (choice == RecoverChoice::Discard) recovery.removeLeft(left);
        if (choice == RecoverChoice::Recover) recovered.push_back(left);
    }

    ProgramSession program(settings);
    RecentFiles recentFiles(recentFilesPath());
    program.recentFiles = &recentFiles;
    Preferences preferences(preferencesPath());
    program.preferences = &preferences;
    // Copy and Paste reach other windows and programs through the desktop's clipboard.
    DesktopClipboard desktopClipboard(program);
    program.systemClipboard = &desktopClipboard;
    EditorWindows windows(program, folder, lastFactor);
    // One window a file; the first window takes the newest lost drawing, and then the first
    // file through the unsaved-changes prompt.
    const QStringList files = filesToOpen(arguments);
    const std::optional<QString> firstFile =
        files.isEmpty() ? std::nullopt : std::optional<QString>(files.first());
    const bool recovering = !recovered.empty();
    MainWindow& mainForm = windows.add(recovering ? std::nullopt : firstFile, std::move(firstSlot));
    DocumentSession& state = windows.sessionOf(mainForm);
    if (recovering) mainForm.recoverDrawing(recovery, recovered.front(), firstFile);
    // From here on a logout, a shutdown or Ctrl+C keeps what a close would keep, in every
    // window; the settings as the first window would write them.
    EndSignals endSignals([&](int signal) {
        const std::vector<MainWindow*> open = windows.windows();
        std::vector<EndingDrawing> drawings;
        for (MainWindow* window : open)
            drawings.push_back({&windows.sessionOf(*window), windows.storeOf(*window)});
        endOnSignal(drawings, [&]() -> std::optional<std::string> {
            if (open.empty()) return std::nullopt;
            return open.front()->writeSettings();
        }, signal);
    });
    keepDataForSession(app, [&] {
        for (MainWindow* window : windows.windows()) commitSessionData(windows.sessionOf(*window));
    });
    state.program.appStarted = true;
    mainForm.show();
    // Said once, over the window: the next start finds them set aside already.
    if (!recovery.setAside().empty())
        QTimer::singleShot(0, &mainForm, [&] {
            state.host().showMessage(setAsideMessage(recovery.setAside()));
        });
    for (std::size_t i = 1; i < recovered.size(); ++i) windows.openRecovered(recovery, recovered[i]);
    for (qsizetype i = 1; i < files.size(); ++i) windows.open(files[i]);
    if (started) started(state, mainForm);
    return app.exec();
}

} // namespace cse
