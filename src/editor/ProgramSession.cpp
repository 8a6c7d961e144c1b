#include "editor/ProgramSession.h"

ProgramSession::ProgramSession(const Settings& settings) : settings(settings) {
    clipboard.create(clipboardGrid, clipboard, CornerPoints{});
}

// The services are the program's to hand in again; a fresh session has none.
void ProgramSession::reset(const Settings& newSettings) {
    settings = newSettings;
    appStarted = false;
    snapToCorners = false;
    clipboard.create(clipboardGrid, clipboard, CornerPoints{});
    autosave = nullptr;
    recentFiles = nullptr;
    preferences = nullptr;
}
