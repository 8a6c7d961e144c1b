#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The program's command line. Without options the first argument names a .cs file for the
// window to open; --check and --export work without a window, and --help and --version
// print their texts.

// Whether the arguments ask for the window. Read from the raw arguments before any
// application object exists, so that the other modes can choose their platform first.
bool wantsWindow(int argc, char* argv[]);

// Runs every mode but the window: --help, --version, a malformed command line, --check and
// --export. Without a display (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM) it uses the
// offscreen platform. Never writes the settings file. Answers the exit status.
int runWithoutWindow(int argc, char* argv[]);

// The file the window opens: the first positional argument, if any (a name starting with
// '-' comes after "--"); further ones are ignored.
std::optional<QString> fileToOpen(const QStringList& arguments);
