#pragma once
#include <memory>

class QApplication;

namespace cse {

class ToolkitArguments;

// The window's application object. With no display to show the window on, one line on
// standard error says that the window needs one and that --check and --export need none:
// with no platform named at all (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM) it answers
// nothing, and the program ends with kNoDisplayStatus; a platform that cannot start (an X
// display that cannot be opened) is fatal to the toolkit, and the program ends there with
// that status. The toolkit's notices while it starts are held back, so that line stands
// alone, and passed on once it has started.
inline constexpr int kNoDisplayStatus = 2;
std::unique_ptr<QApplication> startWindowToolkit(ToolkitArguments& arguments);

} // namespace cse
