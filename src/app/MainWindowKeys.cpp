// The window's keys: its commands found by id, and the user's own choices of their keys from
// the preferences file. The ids and the default keys are declared in CommandTable.cpp.
#include "app/MainWindow.h"

#include <QFrame>
#include <QMenuBar>

#include "app/KeysMenu.h"
#include "app/WindowCommands.h"
#include "editor/DocumentSession.h"
#include "settings/Preferences.h"

namespace cse {

QMenu* MainWindow::addKeysMenu(const char* title, const char* name) {
    auto* menu = new KeysMenu(title, this);
    menu->setObjectName(name);
    menuBar()->addMenu(menu);
    return menu;
}

QAction* MainWindow::action(const QString& id) const {
    const auto found = actions.find(id);
    return found == actions.end() ? nullptr : found->second;
}

QList<Command> MainWindow::windowCommands() {
    return collectCommands(menuBar(), toolBarPanel, this);
}

void MainWindow::setUpKeys(bool starting) {
    const Preferences* preferences = state.program.preferences;
    std::map<std::string, std::string> choices;
    if (preferences) choices = preferences->withPrefix(kKeysPrefix);
    // Nothing to apply over the table's keys: the commands are collected (and their defaults
    // taken) the first time keys change, when they still have the table's keys.
    if (starting && choices.empty()) return;
    const QList<Command> commands = windowCommands();
    if (!preferences) return;
    applyKeys(commands, chosenKeys(commands, choices, reservedKeys(menuBar())));
}

} // namespace cse
