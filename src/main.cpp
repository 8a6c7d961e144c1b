#include <QApplication>

#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "editor/EditorState.h"
#include "settings/Profile.h"

int main(int argc, char* argv[]) {
    // Checking, exporting and the help texts need no window, and may run with no display.
    if (!wantsWindow(argc, argv)) return runWithoutWindow(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(kAppTitle);

    // The settings come first: everything after them is built from what they say.
    Settings settings;
    float lastFactor = 1.0f;
    settings.load(profilePath(), lastFactor);
    EditorState state(settings, lastFactor);

    MainWindow mainForm(state, fileToOpen(QApplication::arguments()));
    state.appStarted = true;
    mainForm.show();
    return app.exec();
}
