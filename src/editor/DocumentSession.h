#pragma once
#include "document/Document.h"
#include "editor/CommandRunner.h"
#include "editor/DrawTool.h"
#include "editor/Duplicate.h"
#include "editor/Gestures.h"
#include "editor/ProgramSession.h"
#include "editor/SelectionTool.h"
#include "editor/Unsaved.h"
#include "history/History.h"
#include "model/Element.h"
#include "model/Grid.h"
#include "view/Host.h"
#include "view/ViewTransform.h"

namespace cse {

// One open drawing and everything kept for it while it is edited: its element table, its
// document, its undo history, the gesture under way, the view (factor and transform), the
// arrow keys' burst and the press's mark of "unsaved", and its grid, which reads the
// spacing and switch its program session shares with every other drawing. Several live
// side by side on one `ProgramSession`; nothing here is seen by another drawing. Built
// once for the window's life; nothing here is reallocated while editing. Tests build
// their own, so no test sees another's.
//
// This is where the layers meet: the parts below know only what they are handed here (the
// grid reads the shared spacing and switch, the document works on the element table),
// and none of them knows this object. Members are declared so that each is handed only
// members declared before it.
struct DocumentSession {
    explicit DocumentSession(ProgramSession& program, float lastFactor = 1.0f);
    DocumentSession(const DocumentSession&) = delete;
    DocumentSession& operator=(const DocumentSession&) = delete;

    // Puts everything back as a new session built on the same program with this factor
    // would have it: an empty unnamed document, the default squares in every slot, no
    // window, no gesture. For a long-lived process (a fuzzer) that runs many independent
    // inputs through one session without paying for fresh tables each time. The program
    // session is reset first, so that start-up is not finished while the drawing clears.
    void reset(float newLastFactor = 1.0f);

    // What every drawing shares: the settings, the clipboard, the services.
    ProgramSession& program;
    // The factor last asked for, which Reset Window (1:1) goes back to.
    float lastFactor;
    bool windowReady = false;
    HostLink window;
    Grid grid{program.settings.gridSpacing, program.settings.snapToGrid, program.appStarted};
    static constexpr CornerPoints kDefaultCorners{{{-50, 50}, {-50, -50}, {50, -50}, {50, 50}}};
    CornerPoints defaultCorners = kDefaultCorners;
    ElementTable elements;
    Document document{elements, grid, window};
    ViewTransform view;
    // The surface's tools, and the one the window has chosen for the next press.
    SelectionTool selectionTool;
    DrawTool drawTool;
    Tool* tool = &selectionTool;
    Gesture gesture;
    // The burst of quick repeats (the arrow keys) that the newest step may still grow by.
    RepeatBurst repeatBurst;
    // Whether a press on an element has left its mark of "unsaved" standing open.
    PressMark pressMark;
    // The steps of the open document; emptied whenever the document is cleared or loaded.
    History history;
    // What the last Edit > Duplicate left, for the next to repeat its offset.
    DuplicateTrail duplicateTrail;
    // This drawing's recovery set's writer, when the program keeps one (tests and tools need
    // not): each window's drawing has a set of its own.
    Autosave* autosave = nullptr;

    // The window, once there is one; before that every request goes nowhere.
    Host& host() { return window.host(); }
    void attachHost(Host* host) { window.attach(host); }

  private:
    // The part of start-up that both building and resetting do; `slotsNumbered` when the
    // table's slots already carry their numbers.
    void startParts(bool slotsNumbered);
};

} // namespace cse
