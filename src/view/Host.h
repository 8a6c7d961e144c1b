#pragma once
#include <optional>
#include <string>

#include "model/Point.h"

namespace cse {

enum class Answer { Yes, No, Cancel };

// What the core asks of the window. The main window implements it with Qt; tests use a
// recording fake. Every method has a do-nothing default so that the core can run before a
// window exists (start-up) and in tests that care about one call only.
class Host {
  public:
    virtual ~Host() = default;

    // The drawing, the selection or the band changed: the picture is drawn anew. The window
    // schedules it, so that however many notices one event brings, it draws once, before
    // that event's result is shown.
    virtual void drawingChanged() {}
    // The main window's resize handler, run as if the window had been resized.
    virtual void formResize() {}
    virtual void setStatusText(const std::string&) {}
    virtual void setWindowTitle(const std::string&) {}
    // A plain message box with an OK button.
    virtual void showMessage(const std::string&) {}
    // A Yes/No/Cancel question; with no window there is nobody to ask, and Cancel loses nothing.
    virtual Answer askYesNoCancel(const std::string&) { return Answer::Cancel; }
    // A Yes/No question about a step that could lose work: No is the default button, and
    // with no window nobody says Yes. True for Yes.
    virtual bool askYesNo(const std::string&) { return false; }
    // Whether to reload the open file that another program changed: Reload is the default
    // button. With no window nothing is reloaded.
    virtual bool askReload(const std::string&) { return false; }
    // The file dialogs: nothing means the user cancelled.
    virtual std::optional<std::string> chooseOpenFile() { return std::nullopt; }
    virtual std::optional<std::string> chooseSaveFile() { return std::nullopt; }
    // The level long-name dialog, which cannot be cancelled.
    virtual std::string askLongName(const std::string& current) { return current; }
    // The pointer during a corner drag; the position is in surface pixels.
    virtual void hidePointer() {}
    virtual void showPointer() {}
    virtual void movePointer(Point) {}
    // The rubber band: an inverted outline between two surface pixels; drawing the same
    // outline twice restores what was there.
    virtual void xorRubberBand(Point, Point) {}
    // The draw tool's cross cursor on the surface, on or off.
    virtual void setDrawCursor(bool) {}
    // The mark on the corner a drag is snapping to, at that corner's place in model units
    // (the window puts it where the picture puts the corner, at any device pixel ratio), or
    // none. It is shown over the picture and is no part of it: exports and bitmaps never
    // hold it.
    virtual void setSnapMarker(std::optional<Point>) {}
    // A short notice in the status bar's message area, gone after a while.
    virtual void showNotice(const std::string&) {}
    // The model point the picture draws under the pointer, while the pointer is on the
    // surface; nothing when it is elsewhere (or there is no window).
    virtual std::optional<Point> pointerOnSurface() { return std::nullopt; }
};

// The window as the core reaches it: the attached window once there is one, and before that
// (start-up) or after it has gone a window that does nothing.
class HostLink {
  public:
    Host& host() { return window ? *window : noWindow; }
    void attach(Host* attached) { window = attached; }

  private:
    Host noWindow;
    Host* window = nullptr;
};

} // namespace cse
