#include "commands/CommandTable.h"

#include <QAction>

#include "commands/CommandWindow.h"
#include "editor/ClipboardCommands.h"
#include "editor/Commands.h"
#include "editor/Duplicate.h"
#include "editor/FileCommands.h"
#include "editor/HistoryCommands.h"
#include "editor/MirrorAlign.h"
#include "editor/NewElements.h"
#include "editor/Nudge.h"
#include "editor/Rotation.h"
#include "editor/Selection.h"

namespace cse {

namespace {
using M = CommandMenu;
using R = CommandRun;
using C = CommandCheck;
using T = ToolBarPlace;

template <NudgeDirection direction, bool tenSteps> void nudge(DocumentSession& state) {
    nudgeSelection(state, direction, tenSteps, NudgeClock::now());
}

// The classic items keep their classic places and letters; what the classic editor did not
// have follows them in groups of its own (a letter there is one no other item of its menu
// has: a menu runs an item by its letter only when it is the one item with it), but for Undo
// and Redo at the top of Edit and Recent Files under Open.
// One row a command, kept compact by hand so that the table reads as one.
// clang-format off
constexpr CommandSpec kCommands[] = {
    {.id = "file.new", .menu = M::File, .caption = "&New", .keys = "Alt+N", .run = R::Asking,
     .core = newDocument},
    {.id = "file.open", .menu = M::File, .caption = "&Open", .keys = "Alt+O, Ctrl+O",
     .run = R::Asking, .core = openDocument},
    {.menu = M::File, .recentFiles = true},
    {.menu = M::File},
    {.id = "file.save", .menu = M::File, .caption = "&Save", .keys = "Alt+S, Ctrl+S",
     .run = R::Asking, .core = [](DocumentSession& s) { saveDocument(s); }},
    {.id = "file.saveAs", .menu = M::File, .caption = "Save &As...", .keys = "Alt+A, Ctrl+Shift+S",
     .run = R::Asking, .core = [](DocumentSession& s) { saveDocumentAs(s); }},
    {.id = "file.saveAsBitmap", .menu = M::File, .caption = "Save As &Bitmap...", .keys = "Alt+B",
     .run = R::Asking, .window = [](CommandWindow& w) { w.saveAsBitmap(); }},
    {.menu = M::File},
    {.id = "file.print", .menu = M::File, .caption = "&Print", .keys = "Ctrl+P", .enabled = false},
    {.id = "file.printSetup", .menu = M::File, .caption = "Prin&t Setup...", .enabled = false},
    {.menu = M::File},
    {.id = "file.exit", .menu = M::File, .caption = "E&xit", .keys = "Alt+F4, Ctrl+Q",
     .run = R::Asking, .window = [](CommandWindow& w) { w.exitEditor(); }},
    {.menu = M::File},
    {.id = "file.export", .menu = M::File, .caption = "&Export...", .keys = "Ctrl+E",
     .run = R::Asking, .window = [](CommandWindow& w) { w.exportPictureAs(); }},
    {.menu = M::File},
    {.id = "file.newWindow", .menu = M::File, .caption = "New &Window", .keys = "Ctrl+Shift+N",
     .run = R::Asking, .window = [](CommandWindow& w) { w.openNewWindow(); }},
    {.id = "file.openInNewWindow", .menu = M::File, .caption = "Open &In New Window...",
     .run = R::Asking, .window = [](CommandWindow& w) { w.openInNewWindow(); }},

    // Undo and Redo name their step; the list names them by what they always say.
    {.id = "edit.undo", .menu = M::Edit, .caption = "&Undo", .keys = "Ctrl+Z", .core = undoStep,
     .listedAs = "&Undo"},
    {.id = "edit.redo", .menu = M::Edit, .caption = "&Redo", .keys = "Ctrl+Y, Ctrl+Shift+Z",
     .core = redoStep, .listedAs = "&Redo"},
    {.menu = M::Edit},
    {.id = "edit.cut", .menu = M::Edit, .caption = "Cu&t", .keys = "Ctrl+X", .core = cutToClipboard},
    {.id = "edit.copy", .menu = M::Edit, .caption = "&Copy", .keys = "Ctrl+C",
     .core = copyToClipboard},
    {.id = "edit.paste", .menu = M::Edit, .caption = "&Paste", .keys = "Ctrl+V",
     .core = pasteFromClipboard},
    {.menu = M::Edit},
    {.id = "edit.insertElement", .menu = M::Edit, .caption = "&Insert New Element", .keys = "Ins",
     .core = insertNewElement},
    {.id = "edit.deleteElements", .menu = M::Edit, .caption = "&Delete Elements", .keys = "Del",
     .core = deleteSelectedElements},
    {.id = "edit.align", .menu = M::Edit, .caption = "&Align Selected To...", .keys = "Ctrl+A",
     .core = alignSelectionToAnchor},
    {.menu = M::Edit},
    {.id = "edit.connect", .menu = M::Edit, .caption = "&Connect Elements", .keys = "Ctrl+N",
     .core = connectElements},
    {.id = "edit.disconnect", .menu = M::Edit, .caption = "Disconnect &Elements",
     .core = disconnectElements},
    {.menu = M::Edit},
    {.id = "edit.separateVertices", .menu = M::Edit, .caption = "&Separate Vertices",
     .core = separateVertices},
    // Pastes where the pointer is rather than where the elements were; no key of its own.
    {.menu = M::Edit},
    {.id = "edit.pasteAtPointer", .menu = M::Edit, .caption = "Paste At P&ointer",
     .core = pasteAtPointer},
    // Exact work: Select All and None (Escape, which also cancels a drag), Move Precisely and
    // the arrow keys, each an item so that its key is listed with the others.
    {.menu = M::Edit},
    {.id = "edit.selectAll", .menu = M::Edit, .caption = "Select A&ll", .keys = "Ctrl+Shift+A",
     .core = selectAll},
    {.id = "edit.selectNone", .menu = M::Edit, .caption = "Select &None", .keys = "Esc",
     .core = cancelOrSelectNone},
    {.id = "edit.movePrecisely", .menu = M::Edit, .caption = "&Move Precisely...",
     .keys = "Ctrl+Shift+M", .run = R::Asking, .window = [](CommandWindow& w) { w.movePrecisely(); }},
    // Alt+click's keyboard route, at the pointer; its key is neither a classic nor a standard
    // one, and no desktop takes it for moving windows.
    {.id = "edit.selectNextCornerHere", .menu = M::Edit, .caption = "Select Next Corner &Here",
     .keys = "Alt+.", .window = [](CommandWindow& w) { w.selectNextCornerAtPointer(); }},
    // A held arrow key repeats: its presses are less than a second apart, one step.
    {.id = "edit.nudgeLeft", .menu = M::Nudge, .caption = "Nudge Left", .keys = "Left",
     .core = nudge<NudgeDirection::Left, false>},
    {.id = "edit.nudgeRight", .menu = M::Nudge, .caption = "Nudge Right", .keys = "Right",
     .core = nudge<NudgeDirection::Right, false>},
    {.id = "edit.nudgeUp", .menu = M::Nudge, .caption = "Nudge Up", .keys = "Up",
     .core = nudge<NudgeDirection::Up, false>},
    {.id = "edit.nudgeDown", .menu = M::Nudge, .caption = "Nudge Down", .keys = "Down",
     .core = nudge<NudgeDirection::Down, false>},
    {.menu = M::Nudge},
    {.id = "edit.nudgeLeft10", .menu = M::Nudge, .caption = "Nudge Left 10 Steps",
     .keys = "Shift+Left", .core = nudge<NudgeDirection::Left, true>},
    {.id = "edit.nudgeRight10", .menu = M::Nudge, .caption = "Nudge Right 10 Steps",
     .keys = "Shift+Right", .core = nudge<NudgeDirection::Right, true>},
    {.id = "edit.nudgeUp10", .menu = M::Nudge, .caption = "Nudge Up 10 Steps", .keys = "Shift+Up",
     .core = nudge<NudgeDirection::Up, true>},
    {.id = "edit.nudgeDown10", .menu = M::Nudge, .caption = "Nudge Down 10 Steps",
     .keys = "Shift+Down", .core = nudge<NudgeDirection::Down, true>},
    // Typed transforms and copies. Duplicate has no letter: every one of its own is taken.
    {.menu = M::Edit},
    {.id = "edit.transform", .menu = M::Edit, .caption = "Trans&form...", .run = R::Asking,
     .window = [](CommandWindow& w) { w.askTransform(); }},
    {.id = "edit.duplicate", .menu = M::Edit, .caption = "Duplicate", .keys = "Ctrl+D",
     .core = [](DocumentSession& s) { duplicateSelection(s); }},
    {.id = "edit.array", .menu = M::Edit, .caption = "Arra&y...", .run = R::Asking,
     .window = [](CommandWindow& w) { w.askArray(); }},
    {.menu = M::Edit},
    {.id = "edit.keyboardShortcuts", .menu = M::Edit, .caption = "&Keyboard Shortcuts...",
     .run = R::Asking, .window = [](CommandWindow& w) { w.editKeyboardShortcuts(); }},

    {.id = "view.grid", .menu = M::View, .caption = "&Grid",
     .window = [](CommandWindow& w) { w.toggleGrid(); }, .check = C::Toggle},
    {.id = "view.snapToGrid", .menu = M::View, .caption = "&Snap To Grid",
     .window = [](CommandWindow& w) { w.toggleSnapToGrid(); }, .check = C::Toggle},
    // Without a letter: Alt+V, Down, Down, Return reaches it.
    {.id = "view.gridSpacing", .menu = M::View, .caption = "Change Grid Spacing...",
     .run = R::Asking, .window = [](CommandWindow& w) { w.changeGridSpacing(); }},
    {.menu = M::View},
    {.id = "view.numbering", .menu = M::View, .caption = "&Numbering",
     .window = [](CommandWindow& w) { w.toggleNumbering(); }, .check = C::Toggle},
    {.id = "view.sideLabels", .menu = M::View, .caption = "Side &Reference",
     .window = [](CommandWindow& w) { w.toggleSideLabels(); }, .check = C::Toggle},
    {.id = "view.wireframe", .menu = M::View, .caption = "&Wireframe",
     .window = [](CommandWindow& w) { w.toggleWireframe(); }, .check = C::Toggle},
    {.menu = M::View},
    {.id = "view.buttonBar", .menu = M::View, .caption = "&Button Bar",
     .window = [](CommandWindow& w) { w.toggleToolBar(); }, .check = C::Toggle},
    {.menu = M::View},
    // Refused while a button is held: its key (Ctrl+0) would resize the window under it.
    {.id = "view.resetWindow", .menu = M::View, .caption = "Reset Window (1:1)", .keys = ", Ctrl+0",
     .run = R::Asking, .window = [](CommandWindow& w) { w.resetWindow(); }},
    {.id = "view.resetWindowFactor", .menu = M::View, .caption = "Reset Window (Factor)...",
     .run = R::Asking, .window = [](CommandWindow& w) { w.resetWindowToFactor(); }},
    // Its caption names the last factor.
    {.id = "view.resetToLastFactor", .menu = M::View, .caption = "Reset To Last Factor (1:1)",
     .run = R::Asking, .window = [](CommandWindow& w) { w.resetToLastFactor(); },
     .listedAs = "Reset To Last Factor"},
    {.menu = M::View},
    {.id = "view.zoomIn", .menu = M::View, .caption = "Zoom &In", .keys = "Ctrl+=, Ctrl++",
     .run = R::Asking, .window = [](CommandWindow& w) { w.stepFactor(true); }},
    {.id = "view.zoomOut", .menu = M::View, .caption = "Zoom &Out", .keys = "Ctrl+-",
     .run = R::Asking, .window = [](CommandWindow& w) { w.stepFactor(false); }},
    {.menu = M::View},
    // One action for the item and its tool bar button; its state is kept in the preferences.
    {.id = "view.snapToCorners", .menu = M::View, .caption = "Snap To &Corners",
     .window = [](CommandWindow& w) { w.toggleSnapToCorners(); }, .check = C::Toggle,
     .toolBar = T::Panel, .toolBarAt = {172, 4}, .fixedGlyph = snapToCornersPicture},
    // Kept in the preferences, as Snap To Corners is.
    {.id = "view.keepLinksWhileDragging", .menu = M::View, .caption = "&Keep Links While Dragging",
     .window = [](CommandWindow& w) { w.toggleKeepLinksWhileDragging(); }, .check = C::Toggle},
    {.menu = M::View},
    {.id = "view.history", .menu = M::View, .caption = "&History",
     .window = [](CommandWindow& w) { w.setHistoryPanelShown(w.action("view.history")->isChecked()); },
     .check = C::Toggle},
    {.id = "view.problems", .menu = M::View, .caption = "&Problems",
     .window = [](CommandWindow& w) { w.setProblemsPanelShown(w.action("view.problems")->isChecked()); },
     .check = C::Toggle},

    {.id = "help.about", .menu = M::Help, .caption = "&About...", .run = R::Asking,
     .window = [](CommandWindow& w) { w.showAbout(); }},

    // The tool bar: the two rows of turns, one shown at a time, the exclusive buttons that
    // choose the row or the draw tool, and the mirrors, built but never shown.
    {.id = "toolBar.rotateClockwise10", .caption = "Rotate 10° Clockwise",
     .core = rotateClockwise10, .toolBar = T::ClockwiseRow, .toolBarAt = {0, 0},
     .glyph = [] { return rotationPaint(10, true); }},
    {.id = "toolBar.rotateClockwise15", .caption = "Rotate 15° Clockwise",
     .core = rotateClockwise15, .toolBar = T::ClockwiseRow, .toolBarAt = {24, 0},
     .glyph = [] { return rotationPaint(15, true); }},
    {.id = "toolBar.rotateClockwise90", .caption = "Rotate 90° Clockwise",
     .core = rotateClockwise90, .toolBar = T::ClockwiseRow, .toolBarAt = {48, 0},
     .glyph = [] { return rotationPaint(90, true); }},
    {.id = "toolBar.rotateCounterClockwise10", .caption = "Rotate 10° Counter Clockwise",
     .core = rotateCounterClockwise10, .toolBar = T::CounterClockwiseRow, .toolBarAt = {0, 0},
     .glyph = [] { return rotationPaint(10, false); }},
    {.id = "toolBar.rotateCounterClockwise15", .caption = "Rotate 15° Counter Clockwise",
     .core = rotateCounterClockwise15, .toolBar = T::CounterClockwiseRow, .toolBarAt = {24, 0},
     .glyph = [] { return rotationPaint(15, false); }},
    {.id = "toolBar.rotateCounterClockwise90", .caption = "Rotate 90° Counter Clockwise",
     .core = rotateCounterClockwise90, .toolBar = T::CounterClockwiseRow, .toolBarAt = {48, 0},
     .glyph = [] { return rotationPaint(90, false); }},
    {.id = "toolBar.counterClockwise", .caption = "Rotate Counter Clockwise", .run = R::Direct,
     .window = [](CommandWindow& w) { w.showCounterClockwiseRow(); }, .check = C::Tool,
     .toolBar = T::Panel, .toolBarAt = {84, 4}, .glyph = [] { return directionPaint(false); }},
    {.id = "toolBar.clockwise", .caption = "Rotate Clockwise", .run = R::Direct,
     .window = [](CommandWindow& w) { w.showClockwiseRow(); }, .check = C::Tool,
     .toolBar = T::Panel, .toolBarAt = {108, 4}, .glyph = [] { return directionPaint(true); }},
    // The tool follows its button, so tool, cursor and button never disagree.
    {.id = "toolBar.drawElement", .caption = "Draw New Element",
     .window = [](CommandWindow& w) { w.followDrawButton(); }, .check = C::Tool,
     .toolBar = T::Panel, .toolBarAt = {140, 4}, .glyph = drawElementPaint, .noHint = true},
    {.id = "toolBar.mirrorHorizontal", .caption = "Horizontal Mirror", .core = mirrorHorizontally,
     .toolBar = T::Panel, .toolBarAt = {172, 4}, .glyph = [] { return mirrorPaint(true); },
     .hidden = true},
    {.id = "toolBar.mirrorVertical", .caption = "Vertical Mirror", .toolBar = T::Panel,
     .toolBarAt = {196, 4}, .glyph = [] { return mirrorPaint(false); }, .hidden = true},
};
// clang-format on
} // namespace

std::span<const CommandSpec> commandTable() {
    return kCommands;
}

} // namespace cse
