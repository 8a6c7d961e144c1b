#pragma once

class QAction;
class QString;

namespace cse {

// What the command table's window commands run on: the main window, seen only through the
// commands it offers, so that the table needs none of its widgets. Each is described where
// the window declares it (app/MainWindow.h).
class CommandWindow {
  public:
    virtual void saveAsBitmap() = 0;
    virtual void exitEditor() = 0;
    virtual void openNewWindow() = 0;
    virtual void openInNewWindow() = 0;
    virtual void exportPictureAs() = 0;
    virtual void movePrecisely() = 0;
    virtual void askTransform() = 0;
    virtual void askArray() = 0;
    virtual void editKeyboardShortcuts() = 0;
    virtual void toggleGrid() = 0;
    virtual void toggleSnapToGrid() = 0;
    virtual void changeGridSpacing() = 0;
    virtual void toggleNumbering() = 0;
    virtual void toggleSideLabels() = 0;
    virtual void toggleWireframe() = 0;
    virtual void toggleToolBar() = 0;
    virtual void resetWindow() = 0;
    virtual void resetWindowToFactor() = 0;
    virtual void resetToLastFactor() = 0;
    virtual void stepFactor(bool up) = 0;
    virtual void toggleSnapToCorners() = 0;
    virtual void toggleKeepLinksWhileDragging() = 0;
    virtual void selectNextCornerAtPointer() = 0;
    virtual void setHistoryPanelShown(bool shown) = 0;
    virtual void setProblemsPanelShown(bool shown) = 0;
    virtual void showAbout() = 0;
    virtual void showCounterClockwiseRow() = 0;
    virtual void showClockwiseRow() = 0;
    virtual void followDrawButton() = 0;
    // The command with this id, or null.
    virtual QAction* action(const QString& id) const = 0;

  protected:
    ~CommandWindow() = default;
};

} // namespace cse
