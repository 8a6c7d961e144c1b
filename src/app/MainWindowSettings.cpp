#include "app/MainWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <exception>

#include "layout/ScreenFit.h"
#include "editor/DocumentSession.h"
#include "settings/Profile.h"

namespace cse {

// ---- The window's place and size, from and to the settings file -------------------------

// The screen a place from the settings file lies on (an edge not given counts as 0), else
// the window's own; its area without panels and docks.
QRect MainWindow::screenAreaFor(int left, int top) const {
    const QScreen* screen = QGuiApplication::screenAt(QPoint(std::max(left, 0), std::max(top, 0)));
    if (!screen) screen = this->screen();
    return screen ? screen->availableGeometry() : QRect();
}

void MainWindow::showViewSwitches(const Settings& set) {
    action("view.grid")->setChecked(set.gridVisible);
    action("view.snapToGrid")->setChecked(set.snapToGrid);
    action("view.numbering")->setChecked(set.numbering);
    action("view.sideLabels")->setChecked(set.sideLabels);
    action("view.wireframe")->setChecked(set.wireframe);
}

void MainWindow::applySettings() {
    const Settings& set = state.program.settings;
    showViewSwitches(set);
    action("view.buttonBar")->setChecked(set.toolBar);
    // Only the bar's state: the window is sized below, after it, whatever size it has now.
    if (toolBarPanel->isHidden() == set.toolBar) toolBarPanel->setHidden(!set.toolBar);

    // The file holds the outer size; the frame is what the window manager adds around the
    // client area, unknown until it has framed the window. A hand-edited size is fitted to
    // the screen the file places the window on, as a window manager fits what it maps: every
    // repaint draws a picture of the surface's size.
    laidOutAt = QSize();
    const QRect area = screenAreaFor(set.windowX, set.windowY);
    const QSize frame = frameGeometry().size() - size();
    const int fileWidth = set.windowWidth > 0 ? fitLength(set.windowWidth, area.width()) : 0;
    const int fileHeight = set.windowHeight > 0 ? fitLength(set.windowHeight, area.height()) : 0;
    std::optional<int> outerWidth, outerHeight;
    if (fileWidth > 0) {
        setClientSize({fileWidth - frame.width(), height()});
        outerWidth = fileWidth;
    } else {
        resetWindow();
    }
    if (fileHeight > 0) {
        setClientSize({width(), fileHeight - frame.height()});
        outerHeight = fileHeight;
    } else {
        // The 1:1 sizing sets the width as well; done just above when the file gave no width.
        if (fileWidth > 0) resetWindow();
        outerWidth.reset();
    }
    // A window that had its size already was not resized above, so nothing laid it out or
    // followed its size yet: done here, as a resize of a hidden window does.
    if (!isVisible()) {
        if (laidOutAt != size()) layOutNow();
        updateAfterResize();
    }
    placeWindow(set.windowX, set.windowY);
    if (!isVisible() && (outerWidth || outerHeight))
        pendingOuterSize = QSize(outerWidth.value_or(-1), outerHeight.value_or(-1));
}

// Each edge is set on its own, only from a coordinate of 0 or more. A window cannot have
// one coordinate fixed and the other left to the window manager, so when only one is given
// the window is centred on its screen along the other axis. An edge given is fitted so that
// the window lies on its screen's available area. The window may still change its size
// before it is shown, so a hidden window is centred again once it is shown.
void MainWindow::placeWindow(int left, int top) {
    if (left < 0 && top < 0) return;
    const QRect area = screenAreaFor(left, top);
    QRect frame = frameGeometry();
    if (!area.isEmpty()) frame.moveCenter(area.center());
    move(left >= 0 ? fitEdge(left, frame.width(), area.x(), area.width()) : frame.x(),
         top >= 0 ? fitEdge(top, frame.height(), area.y(), area.height()) : frame.y());
    if ((left < 0 || top < 0) && !isVisible()) pendingPlace = QPoint(left, top);
}

std::optional<std::string> MainWindow::writeSettings() {
    const QRect outer = frameGeometry();
    // The settings file keeps the window as it is without the history panel, which is the
    // editor's own business: the panel's width is added again when it opens at the next start.
    const int classicWidth = outer.width() - historyPanelShare();
    try {
        state.program.settings.save(profilePath(), {outer.x(), outer.y(), classicWidth, outer.height()},
                            state.lastFactor);
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

} // namespace cse
