// The desktop's clipboard between running programs, on an X display of the test's own (Xvfb),
// so that it needs no display to run: one editor copies and keeps running, another pastes and
// saves; xclip reads what the editor offers and puts text there as another program would.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/ClipboardCommands.h"

namespace cse {

namespace {

constexpr int kPatience = 30000;

// Three 60 by 60 blocks in a row, each linked to the next.
const char* const kRow = "Row\r\n"
                         "3 2\r\n"
                         "(-0.90 0.30) (-0.90 -0.30) (-0.30 -0.30) (-0.30 0.30) \r\n"
                         "(-0.30 0.30) (-0.30 -0.30) (0.30 -0.30) (0.30 0.30) \r\n"
                         "(0.30 0.30) (0.30 -0.30) (0.90 -0.30) (0.90 0.30) \r\n"
                         "1 right 2 left\r\n"
                         "2 right 3 left\r\n";

std::string readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "(missing)";
    return f.readAll().toStdString();
}

class ClipboardBetweenProgramsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xclip"})
            ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty())
                << tool << " is missing: scripts/install-deps installs it";
        ASSERT_TRUE(dir.isValid());
        // A display number no other server has, from this process's number up.
        for (int n = 300 + getpid() % 300, tries = 0; tries < 300; ++tries, n = 300 + (n - 299) % 300) {
            if (QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n)) ||
                QFile::exists(QString("/tmp/.X%1-lock").arg(n)))
                continue;
            display = QString(":%1").arg(n);
            xvfb.start("Xvfb", {display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
            ASSERT_TRUE(xvfb.waitForStarted(kPatience));
            const QString socket = QString("/tmp/.X11-unix/X%1").arg(n);
            if (QTest::qWaitFor([&] { return QFile::exists(socket) ||
                                             xvfb.state() == QProcess::NotRunning; }, kPatience) &&
                xvfb.state() == QProcess::Running)
                return;
            xvfb.waitForFinished(kPatience);
        }
        FAIL() << "no X display could be started";
    }
    void TearDown() override {
        for (QProcess* p : {&xclipIn, &copier, &xvfb}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(kPatience)) {
                p->kill();
                p->waitForFinished(kPatience);
            }
        }
    }

    // The environment of a program on the test's display, with folders of its own.
    QProcessEnvironment OnDisplay(const QString& name) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("WAYLAND_DISPLAY");
        env.insert("DISPLAY", display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        for (const char* folder : {"config", "state", "runtime"}) {
            const QString path = dir.filePath(name + "-" + folder);
            QDir().mkpath(path);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        env.insert("XDG_CONFIG_HOME", dir.filePath(name + "-config"));
        env.insert("XDG_STATE_HOME", dir.filePath(name + "-state"));
        env.insert("XDG_RUNTIME_DIR", dir.filePath(name + "-runtime"));
        // Under AddressSanitizer's strict string checks, the X keyboard library's strndup of
        // an atom name (not ended by a NUL, which strndup allows) is taken for an overflow
        // as the program connects to the display; that one library's calls are let through.
        if (env.contains("ASAN_OPTIONS")) {
            const QString rules = dir.filePath("asan.supp");
            QFile supp(rules);
            if (supp.open(QIODevice::WriteOnly)) supp.write("interceptor_via_lib:libxkbcommon-x11.so\n");
            // Qt's X platform of Debian 13 leaves a few blocks at exit whose stacks end inside
            // Qt Core (built without frame pointers), so no rule by library name can tell them
            // from ours. These children alone run without the leak check; the same code is
            // checked for leaks in-process and in the off-screen children.
            env.insert("ASAN_OPTIONS",
                       env.value("ASAN_OPTIONS") + ":suppressions=" + rules + ":detect_leaks=0");
        }
        return env;
    }

    // An editor that opens `file`, selects the slots `select` names and copies them, then
    // keeps running with the clipboard.
    void CopyIn(const std::string& text, const QString& select) {
        const QString file = dir.filePath("source.cs");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.c_str());
        f.close();
        QProcessEnvironment env = OnDisplay("copier");
        const QString report = dir.filePath("copier.report");
        env.insert("CSE_CHILD_MODE", "copy");
        env.insert("CSE_CHILD_SELECT", select);
        env.insert("CSE_CHILD_REPORT", report);
        copier.setProcessEnvironment(env);
        copier.start(CSE_EDITOR_CHILD, {file});
        ASSERT_TRUE(QTest::qWaitFor([&] { return readAll(report) == "copied"; }, kPatience))
            << copier.readAllStandardError().toStdString();
    }

    // Another editor pastes into a new drawing, saves it under the long name "Pasted" and
    // ends; answers the file it saved, and the status bar's message in `message`.
    std::string PasteAndSave(std::string* message = nullptr) {
        QProcess paster;
        QProcessEnvironment env = OnDisplay("paster");
        const QString saved = dir.filePath("pasted.cs");
        const QString report = dir.filePath("paster.report");
        QFile::remove(saved);
        QFile::remove(report);
        env.insert("CSE_CHILD_MODE", "paste");
        env.insert("CSE_CHILD_SAVE", saved);
        env.insert("CSE_CHILD_REPORT", report);
        paster.setProcessEnvironment(env);
        paster.start(CSE_EDITOR_CHILD, QStringList{});
        const bool ended = paster.waitForFinished(kPatience);
        EXPECT_TRUE(ended) << "the pasting editor did not end";
        if (!ended) paster.kill(), paster.waitForFinished(kPatience);
        EXPECT_EQ(paster.exitCode(), 0) << paster.readAllStandardError().toStdString();
        if (message) *message = readAll(report);
        return readAll(saved);
    }

    // What xclip reads from the clipboard as `target`.
    std::string ClipboardAs(const QString& target) {
        QProcess xclip;
        xclip.setProcessEnvironment(OnDisplay("xclip"));
        xclip.start("xclip", {"-selection", "clipboard", "-o", "-t", target});
        EXPECT_TRUE(xclip.waitForFinished(kPatience));
        return xclip.readAllStandardOutput().toStdString();
    }

    // xclip holds `text` on the clipboard, as another program that copied it, until the end.
    void XclipCopies(const std::string& text) {
        xclipIn.setProcessEnvironment(OnDisplay("xclip"));
        xclipIn.start("xclip", {"-selection", "clipboard", "-i", "-quiet"});
        ASSERT_TRUE(xclipIn.waitForStarted(kPatience));
        xclipIn.write(text.data(), static_cast<qint64>(text.size()));
        xclipIn.closeWriteChannel();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ClipboardAs("UTF8_STRING") == text; }, kPatience));
    }

    QTemporaryDir dir;
    QString display;
    QProcess xvfb, copier, xclipIn;
};

TEST_F(ClipboardBetweenProgramsTest, WhatOneEditorCopiesAnotherPastesAndSaves) {
    CopyIn(kRow, "2,3");
    // Elements 2 and 3 of the file, numbered 1 and 2, their link kept, the one to 1 dropped.
    const std::string copied = "Row\r\n"
                               "2 1\r\n"
                               "(-0.30 0.30) (-0.30 -0.30) (0.30 -0.30) (0.30 0.30) \r\n"
                               "(0.30 0.30) (0.30 -0.30) (0.90 -0.30) (0.90 0.30) \r\n"
                               "1 right 2 left\r\n";
    const std::string targets = ClipboardAs("TARGETS");
    for (const char* type : {"application/x-cross-section-elements", "text/plain", "image/svg+xml"})
        EXPECT_NE(targets.find(type), std::string::npos) << type << " in " << targets;
    EXPECT_EQ(ClipboardAs("UTF8_STRING"), copied);
    EXPECT_EQ(ClipboardAs("application/x-cross-section-elements"), copied);
    const std::string svg = ClipboardAs("image/svg+xml");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 200 198\""), std::string::npos) << svg.substr(0, 600);

    std::string message;
    EXPECT_EQ(PasteAndSave(&message), "Pasted" + copied.substr(3));
    EXPECT_EQ(message, "");
}

TEST_F(ClipboardBetweenProgramsTest, TextAnotherProgramCopiedIsPastedOrRefused) {
    struct Case {
        const char* what;
        std::string text;
        std::string saved;
        std::string message;
    };
    const Case cases[] = {
        {"a cross section", kRow, "Pasted" + std::string(kRow).substr(3), ""},
        // Line ends of one kind or the other read alike.
        {"a cross section with bare line feeds",
         "Two\n2 1\n(0 0.1) (0 0) (0.1 0) (0.1 0.1)\n(0.1 0.1) (0.1 0) (0.2 0) (0.2 0.1)\n"
         "1 right 2 left\n",
         "Pasted\r\n2 1\r\n(0.00 0.10) (0.00 0.00) (0.10 0.00) (0.10 0.10) \r\n"
         "(0.10 0.10) (0.10 0.00) (0.20 0.00) (0.20 0.10) \r\n1 right 2 left\r\n",
         ""},
        {"prose", "Meet at noon\nin the hall\n", "Pasted\r\n0 0\r\n", kNoCrossSectionMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XclipCopies(c.text);
        std::string message;
        EXPECT_EQ(PasteAndSave(&message), c.saved);
        EXPECT_EQ(message, c.message);
        xclipIn.terminate();
        xclipIn.waitForFinished(kPatience);
    }
}

} // namespace
} // namespace cse
