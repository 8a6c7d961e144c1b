#pragma once
#include <QList>

#include "keys/Shortcuts.h"

class QMenuBar;
class QWidget;

namespace cse {

// The window's commands as the keys know them (keys/Shortcuts.h), found by walking its menus
// and its tool bar: a new menu item or button needs nothing but its objectName to be listed
// and given keys.

// Every command of the menu bar's menus (and their sub-menus) and of the tool bar, in their
// order. A tool bar button that is not hidden itself counts when it has a default action
// (listed once, as that action) or else an objectName: it is then given an action of its own,
// added to `window` so that its keys work wherever the window has the focus, that clicks it.
// An action's "commandCaption" property, where set, is the caption listed. Items
// without an objectName (separators, sub-menus, the recent files) are not commands. The
// defaults are the keys each action has the first time it is collected.
QList<Command> collectCommands(QMenuBar* menuBar, QWidget* toolBar, QWidget* window);

// The Alt keys of the menu bar's menus.
QList<ReservedKey> reservedKeys(QMenuBar* menuBar);

} // namespace cse
