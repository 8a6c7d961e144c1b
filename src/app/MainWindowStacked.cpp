// The main window's commands for corners that lie on each other: Keep Links While Dragging
// and the keyboard route through a stack.
#include <QApplication>
#include <QCursor>

#include "app/DrawingSurface.h"
#include "app/MainWindow.h"
#include "editor/CornerStack.h"
#include "editor/DocumentSession.h"
#include "settings/Preferences.h"

namespace cse {

namespace {
// The editor's own key: VARNEL.INI is read by other tools and keeps only what they know.
const char* const kKeepLinksKey = "view.keepLinksWhileDragging";
} // namespace

void MainWindow::toggleKeepLinksWhileDragging() {
    Preferences* preferences = state.program.preferences;
    state.program.keepLinksWhileDragging = action(kKeepLinksKey)->isChecked();
    if (preferences) preferences->setFlag(kKeepLinksKey, state.program.keepLinksWhileDragging);
    tellIfPreferenceNotKept();
    tellOtherWindows(SharedChange::Preferences);
}

void MainWindow::applyKeepLinksPreference() {
    Preferences* preferences = state.program.preferences;
    state.program.keepLinksWhileDragging = preferences && preferences->flag(kKeepLinksKey, false);
    action(kKeepLinksKey)->setChecked(state.program.keepLinksWhileDragging);
}

void MainWindow::selectNextCornerAtPointer() {
    const QPointF at = surface->mapFromGlobal(QPointF(QCursor::pos()));
    if (!QRectF(surface->rect()).contains(at)) {
        QApplication::beep();
        return;
    }
    stepThroughCornersAt(state, modelUnderPointer(state.view, at.x(), at.y(), surface->pictureRatio()));
}

} // namespace cse
