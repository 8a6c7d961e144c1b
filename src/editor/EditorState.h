#pragma once
#include "document/Document.h"
#include "editor/CommandRunner.h"
#include "editor/DrawTool.h"
#include "editor/Gestures.h"
#include "editor/SelectionTool.h"
#include "editor/Unsaved.h"
#include "history/History.h"
#include "model/Element.h"
#include "model/Grid.h"
#include "recovery/Autosave.h"
#include "settings/Preferences.h"
#include "settings/RecentFiles.h"
#include "settings/Settings.h"
#include "view/Host.h"
#include "view/ViewTransform.h"

// Everything the editor keeps for the whole run, built once in start-up order. Tests build
// their own, so no test sees another's state. Nothing here is reallocated while editing.
//
// This is where the layers meet: the parts below know only what they are handed here (the
// grid reads the settings' spacing and switch, the document works on the element table),
// and none of them knows this object. Members are declared so that each is handed only
// members declared before it.
struct EditorState {
    explicit EditorState(const Settings& settings = Settings{}, float lastFactor = 1.0f);
    EditorState(const EditorState&) = delete;
    EditorState& operator=(const EditorState&) = delete;

    // Puts everything back as a new state built with these arguments would have it: an empty
    // unnamed document, the default squares in every slot, an empty clipboard,
    // no window, no gesture, start-up not finished. For a long-lived process (a fuzzer) that
    // runs many independent inputs through one state without paying for three fresh tables
    // each time.
    void reset(const Settings& newSettings = Settings{}, float newLastFactor = 1.0f);

    Settings settings;
    float lastFactor;
    bool appStarted = false;
    bool windowReady = false;
    HostLink window;
    Grid grid{settings.gridSpacing, settings.snapToGrid, appStarted};
    static constexpr CornerPoints kDefaultCorners{{{-50, 50}, {-50, -50}, {50, -50}, {50, 50}}};
    CornerPoints defaultCorners = kDefaultCorners;
    ElementTable elements;
    Document document{elements, window};
    ViewTransform view;
    ElementTable clipboard;
    // The surface's tools, and the one the window has chosen for the next press.
    SelectionTool selectionTool;
    DrawTool drawTool;
    Tool* tool = &selectionTool;
    Gesture gesture;
    // Snap To Corners: a dragged corner lands on a corner of an element that stays put. The
    // editor's own choice, kept in its preferences, not in the settings other tools read.
    bool snapToCorners = false;
    // The burst of quick repeats (the arrow keys) that the newest step may still grow by.
    RepeatBurst repeatBurst;
    // Whether a press on an element has left its mark of "unsaved" standing open.
    PressMark pressMark;
    // The steps of the open document; emptied whenever the document is cleared or loaded.
    History history;
    // The recovery file's writer, when the program keeps one (tests and tools need not).
    Autosave* autosave = nullptr;
    // The recent-files list, when the program keeps one.
    RecentFiles* recentFiles = nullptr;
    // The editor's own choices (not VARNEL.INI), when the program keeps them.
    Preferences* preferences = nullptr;

    // The window, once there is one; before that every request goes nowhere.
    Host& host() { return window.host(); }
    void attachHost(Host* host) { window.attach(host); }

  private:
    // The part of start-up that both building and resetting do; `slotsBound` when the
    // tables' slots are already bound to this state's grid and drawing.
    void startParts(bool slotsBound);
};
