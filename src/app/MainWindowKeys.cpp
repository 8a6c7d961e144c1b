// The window's keys: the ids its commands are known by, the standard keys beside the classic
// ones, and the user's own choices from the preferences file.
#include "app/MainWindow.h"

#include <QMenuBar>
#include <QFrame>
#include <QToolButton>

#include "app/KeysMenu.h"
#include "app/Shortcuts.h"
#include "editor/EditorState.h"
#include "settings/Preferences.h"

QMenu* MainWindow::addKeysMenu(const char* title) {
    auto* menu = new KeysMenu(title, this);
    menuBar()->addMenu(menu);
    return menu;
}

// The ids of the commands: the name their keys are kept under, whatever their captions say.
// A new menu item or tool bar button needs one here (or wherever it is built) to be listed
// by Edit > Keyboard Shortcuts.
void MainWindow::nameCommands() {
    const std::pair<QObject*, const char*> ids[] = {
        {newAction, "file.new"},
        {openAction, "file.open"},
        {saveAction, "file.save"},
        {saveAsAction, "file.saveAs"},
        {saveAsBitmapAction, "file.saveAsBitmap"},
        {exportAction, "file.export"},
        {printAction, "file.print"},
        {printSetupAction, "file.printSetup"},
        {exitAction, "file.exit"},
        {undoAction, "edit.undo"},
        {redoAction, "edit.redo"},
        {cutAction, "edit.cut"},
        {copyAction, "edit.copy"},
        {pasteAction, "edit.paste"},
        {insertElementAction, "edit.insertElement"},
        {deleteElementsAction, "edit.deleteElements"},
        {alignAction, "edit.align"},
        {separateVerticesAction, "edit.separateVertices"},
        {connectAction, "edit.connect"},
        {disconnectAction, "edit.disconnect"},
        {keyboardShortcutsAction, "edit.keyboardShortcuts"},
        {selectAllAction, "edit.selectAll"},
        {selectNoneAction, "edit.selectNone"},
        {movePreciselyAction, "edit.movePrecisely"},
        {nudgeActions[0], "edit.nudgeLeft"},
        {nudgeActions[1], "edit.nudgeRight"},
        {nudgeActions[2], "edit.nudgeUp"},
        {nudgeActions[3], "edit.nudgeDown"},
        {nudgeActions[4], "edit.nudgeLeft10"},
        {nudgeActions[5], "edit.nudgeRight10"},
        {nudgeActions[6], "edit.nudgeUp10"},
        {nudgeActions[7], "edit.nudgeDown10"},
        {gridAction, "view.grid"},
        {snapToGridAction, "view.snapToGrid"},
        {snapToCornersAction, "view.snapToCorners"},
        {gridSpacingAction, "view.gridSpacing"},
        {numberingAction, "view.numbering"},
        {sideLabelsAction, "view.sideLabels"},
        {wireframeAction, "view.wireframe"},
        {toolBarAction, "view.buttonBar"},
        {resetWindowAction, "view.resetWindow"},
        {resetWindowFactorAction, "view.resetWindowFactor"},
        {resetToLastFactorAction, "view.resetToLastFactor"},
        {zoomInAction, "view.zoomIn"},
        {zoomOutAction, "view.zoomOut"},
        {historyAction, "view.history"},
        {aboutAction, "help.about"},
        {rotateClockwise10Button, "toolBar.rotateClockwise10"},
        {rotateClockwise15Button, "toolBar.rotateClockwise15"},
        {rotateClockwise90Button, "toolBar.rotateClockwise90"},
        {rotateCounterClockwise10Button, "toolBar.rotateCounterClockwise10"},
        {rotateCounterClockwise15Button, "toolBar.rotateCounterClockwise15"},
        {rotateCounterClockwise90Button, "toolBar.rotateCounterClockwise90"},
        {counterClockwiseButton, "toolBar.counterClockwise"},
        {clockwiseButton, "toolBar.clockwise"},
        {drawElementButton, "toolBar.drawElement"},
        {mirrorHorizontalButton, "toolBar.mirrorHorizontal"},
        {mirrorVerticalButton, "toolBar.mirrorVertical"},
    };
    for (const auto& [object, id] : ids)
        object->setObjectName(id);
    // Captions that change as the editor runs are listed by what they always say.
    undoAction->setProperty("commandCaption", "&Undo");
    redoAction->setProperty("commandCaption", "&Redo");
    resetToLastFactorAction->setProperty("commandCaption", "Reset To Last Factor");
    // The draw tool's button has no hint; the list names it by this.
    drawElementButton->setAccessibleName("Draw New Element");
}

QList<Command> MainWindow::windowCommands() {
    return collectCommands(menuBar(), toolBarPanel, this);
}

void MainWindow::addStandardKeys() {
    // After the classic key, or after an empty first key where the classic editor has none,
    // so that the command's first key stays the classic one.
    const auto add = [](QAction* action, std::initializer_list<const char*> keys) {
        KeyList list = action->shortcuts();
        if (list.isEmpty()) list << QKeySequence();
        for (const char* key : keys)
            list << QKeySequence(key);
        action->setShortcuts(list);
    };
    add(openAction, {"Ctrl+O"});
    add(saveAction, {"Ctrl+S"});
    add(saveAsAction, {"Ctrl+Shift+S"});
    add(exitAction, {"Ctrl+Q"});
    add(resetWindowAction, {"Ctrl+0"});
}

void MainWindow::setUpKeys() {
    const QList<Command> commands = windowCommands();
    if (!state.preferences) return;
    applyKeys(commands, chosenKeys(commands, state.preferences->withPrefix(kKeysPrefix),
                                   reservedKeys(menuBar())));
}
