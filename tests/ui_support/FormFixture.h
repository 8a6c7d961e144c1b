#pragma once
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>

#include "app/MainForm.h"
#include "app/core/Profile.h"
#include "app/core/State.h"
#include "ui_support/DialogDriver.h"
#include "view/ShowBox.h"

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
        if (state) state->Level.Modified = false;
        form.reset();
    }

    TMainForm& Start(std::optional<QString> file = std::nullopt) {
        settings.Load(ProfilePath(), lastFactor);
        state = std::make_unique<State>(settings, lastFactor);
        form = std::make_unique<TMainForm>(*state, file);
        state->AppStarted = true;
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
        std::ofstream(ProfilePath(), std::ios::binary) << text;
    }
    std::string ReadSettings() const {
        std::ifstream in(ProfilePath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool SettingsExist() const { return QFile::exists(QFile::decodeName(ProfilePath().c_str())); }

    QSize Surface() const { return form->ShowBox->size(); }
    QImage Picture() const { return form->ShowBox->Shown(); }

    QTemporaryDir configDir;
    TSettings settings;
    float lastFactor = 1.0f;
    std::unique_ptr<State> state;
    std::unique_ptr<TMainForm> form;
    DialogDriver dialogs;
};
