#pragma once
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <array>
#include <gtest/gtest.h>

#include "app/DrawingSurface.h"
#include "app/MainWindow.h"
#include "app/StatusFields.h"

namespace cse {

// The parts of the window a test works with, found as the window names them: its commands
// by id (MainWindow::action), its widgets by objectName. A part that is not there fails the
// test rather than crash it later.
template <class Part = QWidget> Part* partOf(const MainWindow& window, const char* name) {
    Part* part = window.findChild<Part*>(QString::fromUtf8(name));
    if (!part) ADD_FAILURE() << "the window has no part named " << name;
    return part;
}

inline QAction* commandOf(const MainWindow& window, const char* id) {
    QAction* action = window.action(QString::fromUtf8(id));
    if (!action) ADD_FAILURE() << "the window has no command " << id;
    return action;
}

inline DrawingSurface* surfaceOf(const MainWindow& window) {
    return partOf<DrawingSurface>(window, "surface");
}
// A tool bar button, named by the id of the command it runs.
inline QToolButton* buttonOf(const MainWindow& window, const char* id) {
    return partOf<QToolButton>(window, id);
}
inline QMenu* menuOf(const MainWindow& window, const char* name) {
    return partOf<QMenu>(window, name);
}
inline StatusFields* statusFieldsOf(const MainWindow& window) {
    return partOf<StatusFields>(window, "statusFields");
}
// The status bar's pointer read-out.
inline QLabel* readoutOf(const MainWindow& window) {
    return statusFieldsOf(window)->readout;
}
// Edit > Nudge: left, right, up and down by one step, then the same by ten.
inline std::array<QAction*, 8> nudgeActionsOf(const MainWindow& window) {
    return {commandOf(window, "edit.nudgeLeft"),   commandOf(window, "edit.nudgeRight"),
            commandOf(window, "edit.nudgeUp"),     commandOf(window, "edit.nudgeDown"),
            commandOf(window, "edit.nudgeLeft10"), commandOf(window, "edit.nudgeRight10"),
            commandOf(window, "edit.nudgeUp10"),   commandOf(window, "edit.nudgeDown10")};
}

} // namespace cse
