#include <QApplication>

#include "app/MainForm.h"
#include "app/core/Profile.h"
#include "app/core/State.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(kAppTitle);

    // The settings come first: everything after them is built from what they say.
    TSettings settings;
    float lastFactor = 1.0f;
    settings.Load(ProfilePath(), lastFactor);
    State state(settings, lastFactor);

    TMainForm mainForm(state, CommandLineFile(QApplication::arguments()));
    state.AppStarted = true;
    mainForm.show();
    return app.exec();
}
