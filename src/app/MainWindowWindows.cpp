// The window among the others of the same editor: New Window, Open In New Window...,
// View > Windows, and what the others changed of what all of them share.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QTimer>
#include <algorithm>

#include "app/DialogStyle.h"
#include "app/EditorWindows.h"
#include "app/MainWindow.h"
#include "app/WindowHost.h"
#include "editor/DocumentSession.h"
#include "editor/FileCommands.h"
#include "settings/Settings.h"
#include "text/Text.h"

namespace cse {

void MainWindow::tellOtherWindows(SharedChange change) {
    // Not while start-up applies the settings, nor back to the window that told this one.
    if (sharedKey == 0 || followingShared) return;
    state.program.shared.notify(change, sharedKey);
}

void MainWindow::followSharedChange(SharedChange change) {
    followingShared = true;
    const Settings& set = state.program.settings;
    switch (change) {
    case SharedChange::ViewSwitches:
        // Check marks set, not triggered: the commands run only where the user chose them.
        showViewSwitches(set);
        if (action("view.buttonBar")->isChecked() != set.toolBar) {
            action("view.buttonBar")->setChecked(set.toolBar);
            toggleToolBar();
        }
        repaintSurface();
        break;
    case SharedChange::GridSpacing:
        repaintSurface();
        break;
    case SharedChange::Preferences:
        action("view.snapToCorners")->setChecked(state.program.snapToCorners);
        action("view.keepLinksWhileDragging")->setChecked(state.program.keepLinksWhileDragging);
        break;
    case SharedChange::Keys:
        setUpKeys();
        break;
    case SharedChange::RecentFiles:
        // Later: the change may come from an item of this very menu, which the filling
        // deletes.
        QTimer::singleShot(0, this, [this] { fillRecentMenu(); });
        break;
    }
    followingShared = false;
}

void MainWindow::buildWindowsMenu(QMenu* viewMenu) {
    // Last in View, so no classic item moves.
    viewMenu->addSeparator();
    windowsMenu = viewMenu->addMenu("Win&dows");
    windowsMenu->setObjectName("windowsMenu");
    connect(windowsMenu, &QMenu::aboutToShow, this, [this] { fillWindowsMenu(); });
    fillWindowsMenu();
}

void MainWindow::fillWindowsMenu() {
    windowsMenu->clear();
    const std::vector<MainWindow*> shown =
        windowList ? windowList->windows() : std::vector<MainWindow*>{this};
    int number = 1;
    for (MainWindow* window : shown) {
        QString title = window->windowTitle();
        title.replace('&', "&&");
        const QString caption =
            number <= 9 ? QString("&%1 %2").arg(number).arg(title) : title;
        ++number;
        QAction* item = windowsMenu->addAction(caption);
        item->setCheckable(true);
        item->setChecked(window == this);
        // Found again by the time it is chosen: the window may have closed meanwhile.
        connect(item, &QAction::triggered, this, [this, window] {
            // Without a list the menu holds this window alone.
            if (windowList) {
                const auto open = windowList->windows();
                if (std::find(open.begin(), open.end(), window) == open.end()) return;
            }
            if (window->isMinimized()) window->showNormal();
            window->raise();
            window->activateWindow();
        });
    }
}

void MainWindow::openCommandLineFile(const QString& file) {
    guarded([&] { openNamedDocument(state, pathFromQt(file)); });
}

void MainWindow::openNewWindow() {
    if (!windowList) {
        QApplication::beep();
        return;
    }
    windowList->open();
}

void MainWindow::openInNewWindow() {
    if (!windowList) {
        QApplication::beep();
        return;
    }
    // The dialog File > Open shows, as it was last left.
    if (const auto file = host->chooseOpenFile()) windowList->open(pathToQt(*file));
}

void MainWindow::openInNewWindows(const QStringList& files) {
    if (!windowList) {
        showPlainMessage(this, "Only one file can be opened at a time: drop a single .cs file.");
        return;
    }
    for (const QString& file : files)
        windowList->open(file);
}

} // namespace cse
