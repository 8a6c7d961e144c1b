// File > Recent Files.
#include <QMenu>

#include "app/FileCheck.h"
#include "app/MainWindow.h"
#include "app/Text.h"
#include "editor/EditorState.h"
#include "editor/FileCommands.h"

void MainWindow::buildRecentMenu(QMenu* fileMenu) {
    recentMenu = fileMenu->addMenu("&Recent Files");
    recentMenu->setObjectName("recentFilesMenu");
    connect(recentMenu, &QMenu::aboutToShow, this, [this] { fillRecentMenu(); });
    fillRecentMenu();
}

void MainWindow::fillRecentMenu() {
    recentMenu->clear();
    if (state.recentFiles) {
        // Read again: another editor may have opened or saved files meanwhile.
        state.recentFiles->load();
        int number = 1;
        for (const std::string& file : state.recentFiles->files()) {
            // A tab or another control character would break the menu's columns or lines:
            // shown escaped, as --check prints names.
            QString caption = toQt(printableName(file));
            caption.replace('&', "&&");
            QAction* item = recentMenu->addAction(QString("&%1 %2").arg(number++).arg(caption));
            connect(item, &QAction::triggered, this,
                    [this, file] { guardedAsking([&] { openRecentDocument(state, file); }); });
        }
    }
    // The menu stays enabled even when empty: it is filled as it opens.
    if (recentMenu->isEmpty()) recentMenu->addAction("(none)")->setEnabled(false);
}
