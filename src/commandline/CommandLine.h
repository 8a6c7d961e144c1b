#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <string>

namespace cse {

// The program's command line. Without options the first argument names a .cs file for the
// window to open; --check and --export work without a window, and --help and --version
// print their texts.

// The arguments as text, the program's name first. A file name keeps every byte: one that
// is not UTF-8 comes back whole from pathFromQt (see text/Text.h).
QStringList programArguments(int argc, char* argv[]);

// Whether the arguments ask for the window. Read from the raw arguments before any
// application object exists, so that the other modes can choose their platform first.
bool wantsWindow(int argc, char* argv[]);

// Runs every mode but the window: --help, --version, a malformed command line, --check and
// --export. They use the offscreen platform whatever display there is or is not. Never
// writes the settings file. Answers the exit status.
int runWithoutWindow(int argc, char* argv[]);

// The files the windows open, one window each: the positional arguments in their order (a
// name starting with '-' comes after "--"), each made absolute from the current folder (see
// absoluteFileName). Empty for none, or for a command line that cannot be read.
QStringList filesToOpen(const QStringList& arguments);

// The command line the toolkit is given: the program's name alone. The toolkit takes the
// options it knows (-reverse, -style, -platform, ...) from anywhere in its list, even after
// "--" where only file names stand, and ours accepts none of them: the rest of the command
// line is ours to read, from programArguments. Lives as long as the application object.
class ToolkitArguments {
  public:
    ToolkitArguments(int argc, char* argv[]);
    int& count() { return argumentCount; }
    char** values() { return list.data(); }

  private:
    int argumentCount = 1;
    std::array<char*, 2> list{};
};

// The line on standard error when the window has no display: that it needs one, what
// names one (or that nothing does), and that --check and --export need none.
std::string noDisplayLine();
// Whether anything names a display: DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM.
bool displayNamed();

} // namespace cse
