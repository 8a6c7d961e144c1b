#include "editor/ProgramSession.h"

namespace cse {

ProgramSession::ProgramSession(const Settings& settings) : settings(settings) {
    clipboard.create(CornerPoints{});
}

// The services are the program's to hand in again; a fresh session has none.
void ProgramSession::reset(const Settings& newSettings) {
    settings = newSettings;
    appStarted = false;
    snapToCorners = false;
    keepLinksWhileDragging = false;
    clipboard.create(CornerPoints{});
    recentFiles = nullptr;
    preferences = nullptr;
    systemClipboard = nullptr;
    lastCopiedText.clear();
}

} // namespace cse
