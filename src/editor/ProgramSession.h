#pragma once
#include "editor/SystemClipboard.h"
#include "editor/SharedChanges.h"
#include "model/Element.h"
#include "recovery/Autosave.h"
#include "settings/Preferences.h"
#include "settings/RecentFiles.h"
#include "settings/Settings.h"

namespace cse {

// What every open drawing of one running editor shares: VARNEL.INI's settings (the view
// switches, the grid spacing and Snap To Grid), the editor's own preferences, the recent
// list and the private clipboard. Each drawing keeps its own recovery set. A drawing lives in a
// `DocumentSession`, which reads these through its `program`; a switch changed here is
// changed for every drawing at once. Built before any document session and outliving them.
struct ProgramSession {
    explicit ProgramSession(const Settings& settings = Settings{});
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // Puts everything back as a new program session built with these settings would have
    // it: an empty clipboard, start-up not finished, Snap To Corners off, no services. For a
    // long-lived process (a fuzzer) that runs many independent inputs through one.
    void reset(const Settings& newSettings = Settings{});

    Settings settings;
    // Start-up has finished: before it nothing snaps and copies between tables do nothing.
    bool appStarted = false;
    // Snap To Corners: a dragged corner lands on a corner of an element that stays put. The
    // editor's own choice, kept in its preferences, not in the settings other tools read.
    bool snapToCorners = false;
    // Keep Links While Dragging: a drag, an arrow key or Move Precisely also moves the corners
    // that linked sides hold on a moving corner. The editor's own choice, in its preferences.
    bool keepLinksWhileDragging = false;

    // The editor's own clipboard: what Copy took from any drawing, for Paste into any.
    ElementTable clipboard;
    // The recent-files list, when the program keeps one.
    RecentFiles* recentFiles = nullptr;
    // The editor's own choices (not VARNEL.INI), when the program keeps them.
    Preferences* preferences = nullptr;
    // The desktop's clipboard, when the program reaches one, and the .cs text of what this
    // program last put there: while the clipboard holds that, Paste is the private one.
    SystemClipboard* systemClipboard = nullptr;
    std::string lastCopiedText;
    // The notice every window listens to, so that a change made in one shows in all.
    SharedChanges shared;
};

} // namespace cse
