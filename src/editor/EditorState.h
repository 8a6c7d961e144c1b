#pragma once
#include "document/Document.h"
#include "editor/Gestures.h"
#include "model/Element.h"
#include "model/Grid.h"
#include "recovery/Autosave.h"
#include "settings/RecentFiles.h"
#include "settings/Settings.h"
#include "undo/UndoSnapshot.h"
#include "view/Host.h"
#include "view/ViewTransform.h"

// Everything the editor keeps for the whole run, built once in start-up order. Tests build
// their own, so no test sees another's state. Nothing here is reallocated while editing.
//
// This is where the layers meet: the parts below know only what they are handed here (the
// grid reads the settings' spacing and switch, the document and the undo snapshot work on
// the element table), and none of them knows this object. Members are declared so that
// each is handed only members declared before it, except that the document keeps a
// reference to the undo snapshot, which it uses only after construction.
struct EditorState {
    explicit EditorState(const Settings& settings = Settings{}, float lastFactor = 1.0f);
    EditorState(const EditorState&) = delete;
    EditorState& operator=(const EditorState&) = delete;

    Settings settings;
    float lastFactor;
    bool appStarted = false;
    bool windowReady = false;
    HostLink window;
    Grid grid{settings.gridSpacing, settings.snapToGrid, appStarted};
    CornerPoints defaultCorners{{{-50, 50}, {-50, -50}, {50, -50}, {50, 50}}};
    ElementTable elements;
    Document document{elements, undo, window};
    UndoSnapshot undo{elements, grid, document.modified, window};
    ViewTransform view;
    ElementTable clipboard;
    Gesture gesture;
    // The recovery file's writer, when the program keeps one (tests and tools need not).
    Autosave* autosave = nullptr;
    // The recent-files list, when the program keeps one.
    RecentFiles* recentFiles = nullptr;

    // The window, once there is one; before that every request goes nowhere.
    Host& host() { return window.host(); }
    void attachHost(Host* host) { window.attach(host); }
};
