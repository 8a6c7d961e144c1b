#pragma once
#include "app/core/Host.h"
#include "app/core/Settings.h"
#include "edit/Gestures.h"
#include "level/Level.h"
#include "model/Elems.h"
#include "undo/Undo.h"
#include "view/core/Grid.h"

// The application title, shown in the window title and the about box.
inline constexpr const char* kAppTitle = "Halbrun Cross Section Editor";

// Everything the editor keeps for the whole run, built once in start-up order. Tests build
// their own, so no test sees another's state. Nothing here is reallocated while editing.
struct State {
    explicit State(const TSettings& settings = TSettings{}, float lastFactor = 1.0f);
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    TSettings Settings;
    float LastFactor;
    TCorners DefaultCorners{{{-50, 50}, {-50, -50}, {50, -50}, {50, 50}}};
    ElemSet Elems;
    TUndo Undo{*this};
    TLevel Level{*this};
    double ScaleX = 1.0;
    double ScaleY = 1.0;
    ElemSet ClipElems;
    TGrid Grid{*this};
    bool AppStarted = false;
    bool MainFormReady = false;
    TGesture Gesture;

    // The window, once there is one; before that every request goes nowhere.
    Host& host() { return host_ ? *host_ : nullHost_; }
    void AttachHost(Host* host) { host_ = host; }

private:
    Host nullHost_;
    Host* host_ = nullptr;
};
