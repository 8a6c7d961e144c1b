// The real editor with a test's hand on it, for the tests that kill an editor mid-edit.
// It runs the program's own start-up, autosave and recovery; the environment says what
// the hand does:
//   CSE_CHILD_MODE=edit     insert an element and set a long name through the window, wait
//                           until the autosave has written that drawing, then write the
//                           drawing's text to $CSE_CHILD_REPORT and keep running.
//   CSE_CHILD_MODE=recover  press Recover in the start-up question, then write the question,
//                           the document's file and text to $CSE_CHILD_REPORT and quit.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "app/DrawingSurface.h"
#include "app/MainWindow.h"
#include "app/Recovery.h"
#include "document/SafeFile.h"
#include "editor/EditorState.h"
#include "recovery/RecoveryStore.h"

namespace {
std::string report() {
    const char* r = std::getenv("CSE_CHILD_REPORT");
    return r ? r : "";
}

// Whether this editor's recovery file holds exactly `text`.
bool autosaved(const std::string& text) {
    QDir folder(QString::fromStdString(recoveryFolder()));
    for (const QString& name : folder.entryList({"*.cs"}, QDir::Files)) {
        QFile f(folder.filePath(name));
        if (f.open(QIODevice::ReadOnly) && f.readAll().toStdString() == text) return true;
    }
    return false;
}
} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    keepFractionalScreenRatios();
    QApplication app(argc, argv);
    const std::string mode = std::getenv("CSE_CHILD_MODE") ? std::getenv("CSE_CHILD_MODE") : "";
    std::string question;

    QTimer answer;
    if (mode == "recover") {
        // Runs inside the question's own event loop.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            question = box->text().toStdString();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == "Recover") b->click();
        });
        answer.start(20);
    }

    QTimer poll;
    return runEditor(app, [&](EditorState& state, MainWindow& window) {
        answer.stop();
        if (mode == "recover") {
            writeFileSafely(report(), question + "\n" + state.document.filePath + "\n" +
                                          (state.document.modified ? "modified" : "saved") +
                                          "\n" + state.document.currentText());
            // Told, the drawing may go: a normal end with no unsaved-changes prompt.
            state.document.modified = false;
            QTimer::singleShot(0, &app, &QApplication::quit);
            return;
        }
        window.insertElementAction->trigger();
        state.document.longName = "Killed mid-edit";
        state.document.modified = true;
        QObject::connect(&poll, &QTimer::timeout, [&state] {
            const std::string text = state.document.currentText();
            if (autosaved(text)) writeFileSafely(report(), text);
        });
        poll.start(100);
    });
}
