#pragma once
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

#include "app/EditorWindows.h"
#include "app/MainWindow.h"
#include "editor/DocumentSession.h"
#include "settings/Preferences.h"
#include "settings/Profile.h"
#include "ui_support/DialogDriver.h"

namespace cse {

// Several windows of one editor in the test's own process, on one program session, as the
// program builds them (the settings file read first, the preferences kept): `Open` opens
// the next window, with an empty drawing or a file, shows it and makes it the active one.
// No recovery sets are kept unless `recoveryFolder` is set before the first Open.
class WindowsFixture : public ::testing::Test {
  public:
    static constexpr int kPatience = 30000;

    WindowsFixture() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(configDir.path())); }
    ~WindowsFixture() override {
        // Nothing must ask on the way out.
        if (windows)
            for (MainWindow* w : windows->windows()) Session(*w).document.modified = false;
        windows.reset();
    }

    MainWindow& Open(const std::optional<QString>& file = std::nullopt) {
        if (!windows) {
            settings.load(profilePath(), lastFactor);
            program = std::make_unique<ProgramSession>(settings);
            preferences = std::make_unique<Preferences>(preferencesPath());
            program->preferences = preferences.get();
            windows = std::make_unique<EditorWindows>(*program, recoveryFolder, lastFactor);
        }
        MainWindow& window = windows->open(file);
        program->appStarted = true;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, kPatience));
        Activate(window);
        return window;
    }
    DocumentSession& Session(const MainWindow& window) const { return windows->sessionOf(window); }

    // Makes `window` the active one, for both the platform and the widgets (see FormFixture).
    static void Activate(MainWindow& window) {
        window.activateWindow();
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(&window);
        QT_WARNING_POP
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; },
                                    kPatience));
    }
    // Lets every call queued so far run, with what it queues in turn.
    static void RunQueued() {
        for (int round = 0; round < 3; ++round) {
            bool reached = false;
            QMetaObject::invokeMethod(qApp, [&reached] { reached = true; }, Qt::QueuedConnection);
            EXPECT_TRUE(QTest::qWaitFor([&reached] { return reached; }, kPatience));
        }
    }

    QTemporaryDir configDir;
    std::string recoveryFolder;
    Settings settings;
    float lastFactor = 1.0f;
    std::unique_ptr<ProgramSession> program;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<EditorWindows> windows;
    DialogDriver dialogs;
};

} // namespace cse
