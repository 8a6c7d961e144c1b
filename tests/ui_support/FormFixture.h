#pragma once
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>

#include "app/DrawingSurface.h"
#include "app/MainWindow.h"
#include "editor/DocumentSession.h"
#include "settings/Preferences.h"
#include "settings/Profile.h"
#include "ui_support/DialogDriver.h"
#include "ui_support/WindowParts.h"

namespace cse {

// Starts the editor as the program does, in its start-up order, with a settings folder of
// the test's own: the settings file (if the test wrote one) is read, the state is built
// from it, the main window is created and shown.
class FormFixture : public ::testing::Test {
  public:
    // Generous: under the sanitizers on a loaded machine a window can take seconds to show.
    static constexpr int kPatience = 30000;

    FormFixture() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(configDir.path())); }
    ~FormFixture() override {
        // Nothing must ask on the way out.
        if (state) state->document.modified = false;
        form.reset();
    }

    MainWindow& Start(std::optional<QString> file = std::nullopt) {
        settings.load(profilePath(), lastFactor);
        program = std::make_unique<ProgramSession>(settings);
        state = std::make_unique<DocumentSession>(*program, lastFactor);
        // Read at every start, as the program reads it.
        if (usePreferences) {
            preferences = std::make_unique<Preferences>(preferencesPath());
            state->program.preferences = preferences.get();
        }
        form = std::make_unique<MainWindow>(*state, file);
        state->program.appStarted = true;
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get(), kPatience));
        Activate();
        return *form;
    }

    // Shortcuts reach only the active window; a closed dialog may leave none active. Both
    // records of the active window are set: the platform's (a key goes to its window) and
    // the widgets' own (a shortcut is matched against it). Once a modal dialog has closed
    // either may already name the form while the other does not, and setting only one would
    // then change nothing.
    void Activate() {
        form->activateWindow();
        // Deprecated since Qt 6.5 for programs, which should leave activation to the window
        // system; a test without one has no other way to set the widgets' record.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(form.get());
        QT_WARNING_POP
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get(), kPatience));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); },
                                    kPatience));
    }

    // Lets every call queued so far run, with what it queues in turn, by waiting for a marker
    // queued behind them: the window queues what must not run inside an event (the open of a
    // drop, the check after a gesture or an activation). A dialog they open is answered by
    // the dialog driver within this wait.
    static void RunQueued() {
        for (int round = 0; round < 2; ++round) {
            bool reached = false;
            QMetaObject::invokeMethod(
                qApp, [&reached] { reached = true; }, Qt::QueuedConnection);
            EXPECT_TRUE(QTest::qWaitFor([&reached] { return reached; }, kPatience));
        }
    }

    // The left button pressed or released at surface pixel `at`, sent to the surface as the
    // platform sends it.
    void PressOnSurface(QPoint at) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(at),
                      QPointF(surfaceOf(*form)->mapToGlobal(at)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(surfaceOf(*form), &e);
    }
    void ReleaseOnSurface(QPoint at) {
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(at),
                      QPointF(surfaceOf(*form)->mapToGlobal(at)), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(surfaceOf(*form), &e);
    }

    void WriteSettings(const std::string& text) {
        std::ofstream(profilePath(), std::ios::binary) << text;
    }
    std::string ReadSettings() const {
        std::ifstream in(profilePath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool SettingsExist() const { return QFile::exists(QFile::decodeName(profilePath().c_str())); }

    QSize Surface() const { return surfaceOf(*form)->size(); }
    // What the surface shows, once the paint that the last change scheduled has drawn it.
    QImage Picture() const {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !surfaceOf(*form)->picturePending(); }, kPatience));
        return surfaceOf(*form)->shown();
    }

    QTemporaryDir configDir;
    Settings settings;
    float lastFactor = 1.0f;
    // The editor's own preferences file, kept as the program keeps it, for tests that set
    // this before starting.
    bool usePreferences = false;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<ProgramSession> program;
    std::unique_ptr<DocumentSession> state;
    std::unique_ptr<MainWindow> form;
    DialogDriver dialogs;
};

} // namespace cse
