// File > Recent Files.
#include <QFontMetrics>
#include <QMenu>

#include "commandline/FileCheck.h"
#include "app/MainWindow.h"
#include "text/Text.h"
#include "editor/DocumentSession.h"
#include "editor/FileCommands.h"

namespace cse {

void MainWindow::buildRecentMenu(QMenu* fileMenu) {
    recentMenu = fileMenu->addMenu("&Recent Files");
    recentMenu->setObjectName("recentFilesMenu");
    connect(recentMenu, &QMenu::aboutToShow, this, [this] { fillRecentMenu(); });
    fillRecentMenu();
}

void MainWindow::fillRecentMenu() {
    recentMenu->clear();
    if (state.program.recentFiles) {
        // Read again: another editor may have opened or saved files meanwhile.
        state.program.recentFiles->load();
        int number = 1;
        for (const std::string& file : state.program.recentFiles->files()) {
            // A tab or another control character would break the menu's columns or lines:
            // shown escaped, as --check prints names.
            const QString full = toQt(printableName(file));
            // A name longer than the screen is wide (longer than PATH_MAX, say) keeps its
            // start and its file name.
            QString caption = recentMenu->fontMetrics().elidedText(
                full, Qt::ElideMiddle, 80 * recentMenu->fontMetrics().averageCharWidth());
            const bool shortened = caption != full;
            caption.replace('&', "&&");
            QAction* item = recentMenu->addAction(QString("&%1 %2").arg(number++).arg(caption));
            if (shortened) item->setStatusTip(full);
            connect(item, &QAction::triggered, this,
                    [this, file] { guardedAsking([&] { openRecentDocument(state, file); }); });
        }
    }
    // The menu stays enabled even when empty: it is filled as it opens.
    if (recentMenu->isEmpty()) recentMenu->addAction("(none)")->setEnabled(false);
}

} // namespace cse
