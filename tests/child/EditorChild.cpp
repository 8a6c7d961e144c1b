// The real editor with a test's hand on it, for the tests that kill an editor mid-edit.
// It runs the program's own start-up, autosave and recovery; the environment says what
// the hand does:
//   CSE_CHILD_MODE=edit     insert an element and set a long name through the window, wait
//                           until the autosave has written that drawing, then write the
//                           drawing's text to $CSE_CHILD_REPORT and keep running.
//   CSE_CHILD_MODE=recover  press Recover in the start-up question, then write the question,
//                           the document's file and text to $CSE_CHILD_REPORT and quit.
//   CSE_CHILD_MODE=discard  the same with Discard pressed.
//   CSE_CHILD_MODE=signal   insert an element and set a long name through the window, then at
//                           once (long before the autosave would) write the drawing's text
//                           to $CSE_CHILD_REPORT and keep running, for a signal to end it.
//   CSE_CHILD_MODE=notices  once the window is shown, answer every message box with OK
//                           for a second, then write their texts, one a line, to
//                           $CSE_CHILD_REPORT and quit.
//   CSE_CHILD_MODE=idle     once the window is shown, write "shown" to $CSE_CHILD_REPORT and
//                           keep running, changing nothing.
//   CSE_CHILD_MODE=edit-all  the same as edit in every window the start opened, each with
//                           a long name of its own ("Killed window N"); the report holds the
//                           drawings' texts, each ended by a line "----".
//   CSE_CHILD_MODE=recover-all press Recover in every start-up question, then write the
//                           number of questions, and each window's file, state and text
//                           (each ended by "----"), and quit.
//   CSE_CHILD_MODE=windows  once the windows are shown, write their titles, one a line, then
//                           close the first window; once it has gone, write the number of
//                           windows left, then close the others one by one: the program
//                           ends with the last.
//   CSE_CHILD_MODE=indicator once the window is shown, write whether the autosave indicator
//                           shows ("shown" or "hidden"), its text and its tool tip, one a
//                           line, to $CSE_CHILD_REPORT and quit.
//   CSE_CHILD_MODE=copy     select the slots $CSE_CHILD_SELECT names ("2,3") of the file
//                           opened, run Edit > Copy, write "copied" to $CSE_CHILD_REPORT
//                           and keep running, holding the desktop's clipboard.
//   CSE_CHILD_MODE=paste    run Edit > Paste, save the drawing as $CSE_CHILD_SAVE, write
//                           the status bar's message to $CSE_CHILD_REPORT and quit.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <cstdlib>
#include <string>
#include <vector>

#include "commandline/CommandLine.h"
#include "app/WindowToolkit.h"
#include "app/DrawingSurface.h"
#include "app/EditorWindows.h"
#include "app/MainWindow.h"
#include "app/Recovery.h"
#include "document/SafeFile.h"
#include "editor/DocumentSession.h"
#include "recovery/RecoveryStore.h"

namespace cse {

namespace {
std::string report() {
    const char* r = std::getenv("CSE_CHILD_REPORT");
    return r ? r : "";
}

// Whether this editor's recovery set holds exactly `text`.
bool autosaved(const std::string& text) {
    QDir folder(QString::fromStdString(recoveryFolder()));
    for (const QString& name : folder.entryList({"*.recovery"}, QDir::Files)) {
        QFile f(folder.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const auto set = parseRecoverySet(f.readAll().toStdString());
        if (set && set->text == text) return true;
    }
    return false;
}
} // namespace

} // namespace cse

int main(int argc, char* argv[]) {
    using namespace cse;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The command line as the program splits it: the toolkit sees none of it.
    const QStringList arguments = programArguments(argc, argv);
    ToolkitArguments toolkit(argc, argv);
    keepFractionalScreenRatios();
    const std::unique_ptr<QApplication> started = startWindowToolkit(toolkit);
    QApplication& app = *started;
    const std::string mode = std::getenv("CSE_CHILD_MODE") ? std::getenv("CSE_CHILD_MODE") : "";
    std::string question;
    int questions = 0;

    QTimer answer;
    if (mode == "recover" || mode == "discard" || mode == "recover-all") {
        const QString press = mode == "discard" ? "Discard" : "Recover";
        // Runs inside the question's own event loop.
        QObject::connect(&answer, &QTimer::timeout, [&question, &questions, press] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // The notes before the question are answered too.
            if (box->buttons().size() == 1) {
                box->accept();
                return;
            }
            question = box->text().toStdString();
            ++questions;
            for (QAbstractButton* b : box->buttons())
                if (b->text() == press) b->click();
        });
        answer.start(20);
    }

    QTimer poll;
    std::string notices;
    return runEditor(app, arguments, [&](DocumentSession& state, MainWindow& window) {
        answer.stop();
        if (mode == "recover" || mode == "discard") {
            writeFileSafely(report(), question + "\n" + state.document.filePath + "\n" +
                                          (state.document.modified ? "modified" : "saved") +
                                          "\n" + state.document.currentText());
            // Told, the drawing may go: a normal end with no unsaved-changes prompt.
            state.document.modified = false;
            QTimer::singleShot(0, &app, &QApplication::quit);
            return;
        }
        if (mode == "notices") {
            QObject::connect(&poll, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                notices += box->text().toStdString() + "\n";
                box->accept();
            });
            poll.start(20);
            QTimer::singleShot(1000, &app, [&] {
                writeFileSafely(report(), notices);
                QApplication::quit();
            });
            return;
        }
        if (mode == "recover-all") {
            std::string all = std::to_string(questions) + "\n";
            for (MainWindow* w : window.windows()->windows()) {
                DocumentSession& s = window.windows()->sessionOf(*w);
                all += s.document.filePath + "\n" + (s.document.modified ? "modified" : "saved") +
                       "\n" + s.document.currentText() + "----\n";
                s.document.modified = false;
            }
            writeFileSafely(report(), all);
            QTimer::singleShot(0, &app, &QApplication::quit);
            return;
        }
        if (mode == "windows") {
            EditorWindows& list = *window.windows();
            std::string titles;
            for (MainWindow* w : list.windows()) titles += w->windowTitle().toStdString() + "\n";
            // Each close as the window's close button asks it, one turn of the loop apart.
            QTimer::singleShot(0, &app, [&list, titles] {
                list.windows().front()->close();
                QTimer::singleShot(100, [&list, titles] {
                    writeFileSafely(report(), titles + std::to_string(list.windows().size()) + "\n");
                    for (MainWindow* w : list.windows())
                        QTimer::singleShot(0, w, [w] { w->close(); });
                });
            });
            return;
        }
        if (mode == "edit-all") {
            std::vector<DocumentSession*> sessions;
            int number = 1;
            for (MainWindow* w : window.windows()->windows()) {
                DocumentSession& s = window.windows()->sessionOf(*w);
                w->action("edit.insertElement")->trigger();
                s.document.longName = "Killed window " + std::to_string(number++);
                s.document.modified = true;
                sessions.push_back(&s);
            }
            QObject::connect(&poll, &QTimer::timeout, [sessions, &poll] {
                std::string texts;
                for (DocumentSession* s : sessions) {
                    const std::string text = s->document.currentText();
                    if (!autosaved(text)) return;
                    texts += text + "----\n";
                }
                poll.stop();
                writeFileSafely(report(), texts);
            });
            poll.start(100);
            return;
        }
        if (mode == "idle") {
            writeFileSafely(report(), "shown");
            return;
        }
        if (mode == "indicator") {
            const QLabel* indicator = window.findChild<QLabel*>("autosaveIndicator");
            writeFileSafely(report(), std::string(indicator->isVisible() ? "shown" : "hidden") +
                                          "\n" + indicator->text().toStdString() + "\n" +
                                          indicator->toolTip().toStdString());
            QTimer::singleShot(0, &app, &QApplication::quit);
            return;
        }
        if (mode == "copy") {
            for (const QString& n :
                 qEnvironmentVariable("CSE_CHILD_SELECT").split(',', Qt::SkipEmptyParts))
                state.elements[n.toInt()].selected = true;
            window.action("edit.copy")->trigger();
            writeFileSafely(report(), "copied");
            return;
        }
        if (mode == "paste") {
            window.action("edit.paste")->trigger();
            state.document.longName = "Pasted";
            state.document.saveAs(qEnvironmentVariable("CSE_CHILD_SAVE").toStdString());
            writeFileSafely(report(), window.statusBar()->currentMessage().toStdString());
            QTimer::singleShot(0, &app, &QApplication::quit);
            return;
        }
        window.action("edit.insertElement")->trigger();
        state.document.longName = "Killed mid-edit";
        state.document.modified = true;
        if (mode == "signal") {
            writeFileSafely(report(), state.document.currentText());
            return;
        }
        // Written once: a write still going on when the test kills the editor would leave
        // its temporary file beside the user's.
        QObject::connect(&poll, &QTimer::timeout, [&state, &poll] {
            const std::string text = state.document.currentText();
            if (!autosaved(text)) return;
            poll.stop();
            writeFileSafely(report(), text);
        });
        poll.start(100);
    });
}
