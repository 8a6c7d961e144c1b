#pragma once
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>

#include "app/MainWindow.h"
#include "settings/Profile.h"
#include "editor/EditorState.h"
#include "ui_support/DialogDriver.h"
#include "app/DrawingSurface.h"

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
        state = std::make_unique<EditorState>(settings, lastFactor);
        state->preferences = preferences.get();
        form = std::make_unique<MainWindow>(*state, file);
        state->appStarted = true;
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get(), kPatience));
        Activate();
        return *form;
    }

    // Shortcuts reach only the active window; a closed dialog may leave none active.
    void Activate() {
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get(), kPatience));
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

    QSize Surface() const { return form->surface->size(); }
    QImage Picture() const { return form->surface->shown(); }

    QTemporaryDir configDir;
    Settings settings;
    float lastFactor = 1.0f;
    // The editor's own preferences file, when a test gives the editor one, as the program
    // does; none otherwise.
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<EditorState> state;
    std::unique_ptr<MainWindow> form;
    DialogDriver dialogs;
};
