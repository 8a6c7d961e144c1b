#pragma once
#include <QPixmap>
#include <QPoint>
#include <span>

#include "glyphs/GlyphPictures.h"

namespace cse {

class CommandWindow;
struct DocumentSession;

// The window's commands, each declared once: its id, caption, default keys, where it sits
// and what runs it. The menus, the tool bar and the keys are built from this table, and the
// window keeps each command's QAction under its id (MainWindow::action), where the shortcut
// editor and the tests find it. A window command runs on the window as a CommandWindow.

// The menus of the menu bar, and the Nudge sub-menu of Edit.
enum class CommandMenu { None, File, Edit, Nudge, View, Help };

// How a command runs. Guarded: an error it raises is shown and ends only it. Asking: it may
// ask or open a dialog (or resize the window), so it is refused while a button is held on
// the surface. Direct: a tool bar row's switch, which can neither fail nor change the drawing.
enum class CommandRun { Guarded, Asking, Direct };

// What its check mark does. Toggle: the item inverts it before the handler runs. Tool: one of
// the tool bar's exclusive buttons, at most one down, a click on the one down raising it.
enum class CommandCheck { None, Toggle, Tool };

// Where a tool bar button sits: on the panel, or in one of the two rows of turns, of which
// one is shown at a time.
enum class ToolBarPlace { None, Panel, ClockwiseRow, CounterClockwiseRow };

struct CommandSpec {
    // Empty: a separator of `menu`, or, with `recentFiles`, File > Recent Files.
    const char* id = nullptr;
    CommandMenu menu = CommandMenu::None;
    // The caption with its letter ("Save &As..."); for a button of the tool bar alone, its
    // hint, which the keys list names it by too.
    const char* caption = "";
    // The default keys, spelt as the preferences keep them ("Alt+O, Ctrl+O"); a command the
    // classic editor gave no key starts with ", " so that its first key stays empty.
    const char* keys = "";
    CommandRun run = CommandRun::Guarded;
    void (*core)(DocumentSession&) = nullptr;
    void (*window)(CommandWindow&) = nullptr;
    CommandCheck check = CommandCheck::None;
    // The caption the keys list shows where the item's own one changes as the editor runs.
    const char* listedAs = nullptr;
    bool enabled = true;
    ToolBarPlace toolBar = ToolBarPlace::None;
    QPoint toolBarAt{};
    // Its button's glyph: drawn for any size, or one fixed 16 x 16 picture.
    GlyphPaint (*glyph)() = nullptr;
    QPixmap (*fixedGlyph)() = nullptr;
    // A button that is built but not shown.
    bool hidden = false;
    // Hides the hint of a tool bar button without one; the keys list still names it.
    bool noHint = false;
    bool recentFiles = false;
};

// Every row in order: the menus' items and separators as they are shown, then the tool bar's
// buttons in the order they are built. A command that is in a menu and on the tool bar is one
// row, and one action.
std::span<const CommandSpec> commandTable();

} // namespace cse
