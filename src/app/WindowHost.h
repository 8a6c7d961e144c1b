#pragma once
#include <optional>
#include <string>

#include "view/Host.h"

class QFileDialog;

namespace cse {

class MainWindow;

// The main window as the core sees it: repaints, the status text and title, the message
// boxes and dialogs, the pointer and the rubber band, all done with the window's widgets.
class WindowHost : public Host {
  public:
    explicit WindowHost(MainWindow& window) : window(window) {}

    void drawingChanged() override;
    void formResize() override;
    void setStatusText(const std::string& text) override;
    void setWindowTitle(const std::string& title) override;
    void showMessage(const std::string& text) override;
    Answer askYesNoCancel(const std::string& question) override;
    bool askYesNo(const std::string& question) override;
    bool askReload(const std::string& question) override;
    std::optional<std::string> chooseOpenFile() override;
    std::optional<std::string> chooseSaveFile() override;
    std::string askLongName(const std::string& current) override;
    void hidePointer() override;
    void showPointer() override;
    void movePointer(Point p) override;
    void xorRubberBand(Point a, Point b) override;
    void setDrawCursor(bool on) override;
    void setSnapMarker(std::optional<Point> target) override;
    void showNotice(const std::string& text) override;
    std::optional<Point> pointerOnSurface() override;

  private:
    static std::optional<std::string> choose(QFileDialog* dialog);

    MainWindow& window;
};

} // namespace cse
