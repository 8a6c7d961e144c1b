// Files dropped on the window: opening what a drop carries (exchange/DropTarget.h) once the
// drop is over.
#include <QDragEnterEvent>
#include <QDropEvent>

#include "app/MainWindow.h"
#include "app/DialogStyle.h"
#include "text/Text.h"
#include "editor/DocumentSession.h"
#include "editor/FileCommands.h"

namespace cse {

// Anything may be dropped: what cannot be opened is said so at the drop. A drop is a copy,
// so that the program it came from never deletes what was dragged.
void MainWindow::dragEnterEvent(QDragEnterEvent* e) {
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* e) {
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

void MainWindow::dropEvent(QDropEvent* e) {
    const DropTarget target = dropTarget(e->mimeData());
    e->setDropAction(Qt::CopyAction);
    e->accept();
    // Opened once the drop is over: the unsaved-changes question must not hold up the
    // program the file was dragged from.
    QMetaObject::invokeMethod(this, [this, target] { openDropped(target); }, Qt::QueuedConnection);
}

void MainWindow::openDropped(const DropTarget& target) {
    guardedAsking([&] {
        if (!target.message.isEmpty()) {
            showPlainMessage(this, target.message);
            if (target.newWindows.isEmpty()) return;
        }
        if (!target.newWindows.isEmpty()) {
            openInNewWindows(target.newWindows);
            return;
        }
        openDroppedDocument(state, absoluteFileName(pathFromQt(target.fileName)));
    });
}

} // namespace cse
