// Building the main window: the client area, the tool bar and the menus.
#include "app/MainWindow.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <map>

#include "commands/CommandTable.h"
#include "app/DialogStyle.h"
#include "app/DrawingSurface.h"
#include "app/Glyphs.h"
#include "app/HistoryPanel.h"
#include "app/KeysMenu.h"
#include "keys/Shortcuts.h"
#include "app/StatusFields.h"
#include "text/Text.h"
#include "editor/ClipboardCommands.h"
#include "editor/Commands.h"
#include "editor/DocumentSession.h"
#include "editor/FileCommands.h"
#include "editor/HistoryCommands.h"
#include "editor/NewElements.h"
#include "editor/Nudge.h"
#include "editor/Selection.h"
#include "picture/BitmapExport.h"
#include "picture/Picture.h"
#include "picture/PictureCache.h"
#include "settings/Preferences.h"
#include "settings/Profile.h"
#include "view/ViewTransform.h"
#include "view/Zoom.h"

namespace cse {

namespace {
// A row's default keys, read from its text once a program: the table never changes.
const KeyList& tableKeys(const char* text) {
    static std::map<const char*, KeyList> read;
    const auto found = read.find(text);
    if (found != read.end()) return found->second;
    return read.emplace(text, defaultKeys(text)).first->second;
}
} // namespace

void MainWindow::buildClientArea() {
    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    toolBarPanel = new QFrame(client);
    toolBarPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    toolBarPanel->setFixedHeight(kButtonPanelHeight);
    toolBarPanel->setMinimumWidth(0);
    column->addWidget(toolBarPanel);

    surfacePanel = new QFrame(client);
    surfacePanel->setObjectName("surfacePanel");
    surfacePanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    surfacePanel->setLineWidth(kBevel);
    auto* inner = new QVBoxLayout(surfacePanel);
    inner->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
    surface = new DrawingSurface(state, surfacePanel);
    surface->setObjectName("surface");
    inner->addWidget(surface);
    column->addWidget(surfacePanel, 1);
    setCentralWidget(client);

    // The fields stretch to the bar's right edge (or to the autosave indicator) whatever
    // their own width: a read-out such as "LP: -100, -100" is wider than 50 pixels and must
    // not be cut off. The measurement beside it takes what the read-out leaves.
    // Lasting, unlike a message: it stays until autosave works again; the reason is in its
    // tool tip. Its least width is not its text's, so showing it never widens the window.
    autosaveIndicator = new QLabel("Autosave off", this);
    autosaveIndicator->setObjectName("autosaveIndicator");
    QPalette warning = autosaveIndicator->palette();
    warning.setColor(QPalette::WindowText, QColor(0xb0, 0, 0));
    autosaveIndicator->setPalette(warning);
    autosaveIndicator->setMinimumWidth(1);
    autosaveIndicator->hide();
    statusFields = new StatusFields(this, autosaveIndicator);
    statusFields->setObjectName("statusFields");
    statusFields->drawingDue = [this] { return surface && surface->picturePending(); };
    // No size grip: at factor 1 its room is needed for the fields, and the window's frame
    // resizes the window as well. Turned off before the fields go in, so none is made.
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(statusFields, 1);
    statusBar()->addPermanentWidget(autosaveIndicator);
    StatusFields::tightenBar(statusBar());
}

void MainWindow::buildToolBar() {
    toolBarPanel->setObjectName("toolBar");
    clockwiseRow = new QWidget(toolBarPanel);
    clockwiseRow->setObjectName("clockwiseRow");
    clockwiseRow->setGeometry(4, 4, 74, 25);
    counterClockwiseRow = new QWidget(toolBarPanel);
    counterClockwiseRow->setObjectName("counterClockwiseRow");
    counterClockwiseRow->setGeometry(4, 4, 73, 25);
    counterClockwiseRow->hide();
    // At most one of the exclusive buttons is down, and a click on the one down raises it.
    toolGroup = new QActionGroup(this);
    toolGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
}

void MainWindow::refreshHistoryItems() {
    QAction* undo = action("edit.undo");
    QAction* redo = action("edit.redo");
    if (!undo || !redo) return;
    // Named before they are joined: GCC 12 warns falsely about a literal put before a
    // temporary string in optimised builds.
    const std::string undoText = undoCaption(state);
    const std::string redoText = redoCaption(state);
    undo->setText(toQt("&" + undoText));
    undo->setEnabled(canUndo(state));
    redo->setText(toQt("&" + redoText));
    redo->setEnabled(canRedo(state));
    refreshHistoryPanel();
}

void MainWindow::runCommand(const CommandSpec& spec) {
    const auto run = [&] {
        if (spec.core) spec.core(state);
        if (spec.window) spec.window(*this);
    };
    switch (spec.run) {
    case CommandRun::Guarded:
        guarded(run);
        break;
    case CommandRun::Asking:
        guardedAsking(run);
        break;
    case CommandRun::Direct:
        run();
        break;
    }
}

QAction* MainWindow::addCommand(const CommandSpec& spec) {
    const QString caption = QString::fromUtf8(spec.caption);
    auto* item = new QAction(spec.noHint ? QString() : caption, this);
    item->setObjectName(spec.id);
    if (spec.noHint || spec.listedAs)
        item->setProperty("commandCaption",
                          spec.listedAs ? QString::fromUtf8(spec.listedAs) : caption);
    // The shortcuts as the window is built; startUp puts the ones in force.
    item->setShortcuts(tableKeys(spec.keys));
    item->setEnabled(spec.enabled);
    item->setCheckable(spec.check != CommandCheck::None);
    // Its picture before it goes into a menu or onto a button: each change after that would
    // make them take the whole action in again.
    if (spec.glyph) item->setIcon(sharedGlyphIcon(spec.glyph));
    if (spec.fixedGlyph) item->setIcon(sharedFixedIcon(spec.fixedGlyph));
    if (spec.menu != CommandMenu::None && (spec.glyph || spec.fixedGlyph))
        item->setIconVisibleInMenu(false);
    if (spec.check == CommandCheck::Tool) toolGroup->addAction(item);
    if (spec.core || spec.window) {
        // A tool follows its button however it went down or up, also when another raised it;
        // anything else runs when chosen, a toggle after inverting its check mark.
        if (spec.check == CommandCheck::Tool)
            connect(item, &QAction::toggled, this, [this, &spec] { runCommand(spec); });
        else
            connect(item, &QAction::triggered, this, [this, &spec] { runCommand(spec); });
    }
    actions[item->objectName()] = item;
    return item;
}

void MainWindow::addToolBarButton(const CommandSpec& spec, QAction* item) {
    QWidget* parent = spec.toolBar == ToolBarPlace::ClockwiseRow          ? clockwiseRow
                      : spec.toolBar == ToolBarPlace::CounterClockwiseRow ? counterClockwiseRow
                                                                          : toolBarPanel;
    // Its keys work wherever the window has the focus, its row or the tool bar hidden too.
    if (spec.menu == CommandMenu::None) addAction(item);
    auto* button = new QToolButton(parent);
    button->setObjectName(spec.id);
    button->setGeometry(spec.toolBarAt.x(), spec.toolBarAt.y(), 25, 25);
    button->setDefaultAction(item);
    button->setIconSize({16, 16});
    button->setAutoRaise(false);
    button->setFocusPolicy(Qt::NoFocus);
    if (spec.noHint) button->setAccessibleName(QString::fromUtf8(spec.caption));
    if (spec.hidden) button->hide();
}

void MainWindow::buildMenus() {
    QMenu* const fileMenu = addKeysMenu("&File", "fileMenu");
    QMenu* const editMenu = addKeysMenu("&Edit", "editMenu");
    QMenu* const viewMenu = addKeysMenu("&View", "viewMenu");
    QMenu* const helpMenu = addKeysMenu("&Help", "helpMenu");
    // Undo and Redo name their step as the menu opens.
    connect(editMenu, &QMenu::aboutToShow, this, [this] { refreshHistoryItems(); });
    QMenu* nudgeMenu = nullptr;
    const auto menuOf = [&](CommandMenu menu) -> QMenu* {
        switch (menu) {
        case CommandMenu::File:
            return fileMenu;
        case CommandMenu::Edit:
            return editMenu;
        case CommandMenu::Nudge:
            if (!nudgeMenu) {
                nudgeMenu = editMenu->addMenu("Nud&ge");
                nudgeMenu->setObjectName("nudgeMenu");
            }
            return nudgeMenu;
        case CommandMenu::View:
            return viewMenu;
        case CommandMenu::Help:
            return helpMenu;
        case CommandMenu::None:
            break;
        }
        return nullptr;
    };
    for (const CommandSpec& spec : commandTable()) {
        QMenu* menu = menuOf(spec.menu);
        if (!spec.id) {
            if (spec.recentFiles)
                buildRecentMenu(menu);
            else if (menu)
                menu->addSeparator();
            continue;
        }
        QAction* item = addCommand(spec);
        if (menu) menu->addAction(item);
        if (spec.toolBar != ToolBarPlace::None) addToolBarButton(spec, item);
    }
    buildWindowsMenu(viewMenu);
}

} // namespace cse
