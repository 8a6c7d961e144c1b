// Building the main window: the client area, the tool bar and the menus.
#include "app/MainWindow.h"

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

#include "app/DialogStyle.h"
#include "app/DrawingSurface.h"
#include "app/Glyphs.h"
#include "app/HistoryPanel.h"
#include "app/KeysMenu.h"
#include "app/StatusFields.h"
#include "app/Shortcuts.h"
#include "app/Text.h"
#include "editor/ClipboardCommands.h"
#include "editor/Commands.h"
#include "editor/EditorState.h"
#include "editor/FileCommands.h"
#include "editor/NewElements.h"
#include "editor/HistoryCommands.h"
#include "editor/Nudge.h"
#include "editor/Selection.h"
#include "picture/BitmapExport.h"
#include "picture/Picture.h"
#include "picture/PictureCache.h"
#include "settings/Preferences.h"
#include "settings/Profile.h"
#include "view/ViewTransform.h"
#include "view/Zoom.h"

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
    surfacePanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    surfacePanel->setLineWidth(kBevel);
    auto* inner = new QVBoxLayout(surfacePanel);
    inner->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
    surface = new DrawingSurface(state, surfacePanel);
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
    statusLabel = statusFields->readout;
    statusBar()->addWidget(statusFields, 1);
    statusBar()->addPermanentWidget(autosaveIndicator);
    // No size grip: at factor 1 its room is needed for the fields, and the window's frame
    // resizes the window as well.
    statusBar()->setSizeGripEnabled(false);
    StatusFields::tightenBar(statusBar());
}

QToolButton* MainWindow::addButton(QWidget* parent, QPoint place, const QIcon& glyph,
                                   const char* hint) {
    auto* button = new QToolButton(parent);
    button->setGeometry(place.x(), place.y(), 25, 25);
    button->setIcon(glyph);
    button->setIconSize({16, 16});
    button->setAutoRaise(false);
    button->setFocusPolicy(Qt::NoFocus);
    if (hint) button->setToolTip(QString::fromUtf8(hint));
    return button;
}

void MainWindow::buildToolBar() {
    clockwiseRow = new QWidget(toolBarPanel);
    clockwiseRow->setGeometry(4, 4, 74, 25);
    counterClockwiseRow = new QWidget(toolBarPanel);
    counterClockwiseRow->setGeometry(4, 4, 73, 25);
    counterClockwiseRow->hide();

    struct Rotation {
        QToolButton** button;
        QWidget* row;
        int left, degrees;
        bool clockwise;
        const char* hint;
        void (*command)(EditorState&);
    };
    const Rotation rotations[] = {
        {&rotateClockwise10Button, clockwiseRow, 0, 10, true, "Rotate 10° Clockwise",
         rotateClockwise10},
        {&rotateClockwise15Button, clockwiseRow, 24, 15, true, "Rotate 15° Clockwise",
         rotateClockwise15},
        {&rotateClockwise90Button, clockwiseRow, 48, 90, true, "Rotate 90° Clockwise",
         rotateClockwise90},
        {&rotateCounterClockwise10Button, counterClockwiseRow, 0, 10, false,
         "Rotate 10° Counter Clockwise", rotateCounterClockwise10},
        {&rotateCounterClockwise15Button, counterClockwiseRow, 24, 15, false,
         "Rotate 15° Counter Clockwise", rotateCounterClockwise15},
        {&rotateCounterClockwise90Button, counterClockwiseRow, 48, 90, false,
         "Rotate 90° Counter Clockwise", rotateCounterClockwise90},
    };
    for (const Rotation& r : rotations) {
        *r.button = addButton(r.row, {r.left, 0}, rotationGlyph(r.degrees, r.clockwise), r.hint);
        connect(*r.button, &QToolButton::clicked, this,
                [this, command = r.command] { guarded([&] { command(state); }); });
    }

    counterClockwiseButton =
        addButton(toolBarPanel, {84, 4}, directionGlyph(false), "Rotate Counter Clockwise");
    clockwiseButton = addButton(toolBarPanel, {108, 4}, directionGlyph(true), "Rotate Clockwise");
    drawElementButton = addButton(toolBarPanel, {140, 4}, drawElementGlyph(), nullptr);
    mirrorHorizontalButton =
        addButton(toolBarPanel, {172, 4}, mirrorGlyph(true), "Horizontal Mirror");
    mirrorVerticalButton = addButton(toolBarPanel, {196, 4}, mirrorGlyph(false), "Vertical Mirror");
    mirrorHorizontalButton->hide();
    mirrorVerticalButton->hide();
    // Shows and switches View > Snap To Corners: bound to that action once it exists.
    snapToCornersButton = addButton(toolBarPanel, {172, 4}, snapToCornersGlyph(), nullptr);
    for (QToolButton* b : {counterClockwiseButton, clockwiseButton, drawElementButton})
        toolGroup.add(b);
    toolGroup.onRaised = [this](QToolButton* b) { onToolButtonRaised(b); };

    connect(counterClockwiseButton, &QToolButton::clicked, this,
            [this] { showCounterClockwiseRow(); });
    connect(clockwiseButton, &QToolButton::clicked, this, [this] { showClockwiseRow(); });
    connect(drawElementButton, &QToolButton::clicked, this,
            [this] { guarded([&] { setDrawTool(state, drawElementButton->isChecked()); }); });
    connect(mirrorHorizontalButton, &QToolButton::clicked, this,
            [this] { guarded([&] { mirrorHorizontally(state); }); });
}

void MainWindow::refreshHistoryItems() {
    if (!undoAction || !redoAction) return;
    // Named before they are joined: GCC 12 warns falsely about a literal put before a
    // temporary string in optimised builds.
    const std::string undoText = undoCaption(state);
    const std::string redoText = redoCaption(state);
    undoAction->setText(toQt("&" + undoText));
    undoAction->setEnabled(canUndo(state));
    redoAction->setText(toQt("&" + redoText));
    redoAction->setEnabled(canRedo(state));
    refreshHistoryPanel();
}

QAction* MainWindow::addItem(QMenu* menu, const char* caption, const QKeySequence& shortcut,
                             void (*command)(EditorState&)) {
    QAction* item = menu->addAction(caption);
    item->setShortcut(shortcut);
    if (command)
        connect(item, &QAction::triggered, this,
                [this, command] { guarded([&] { command(state); }); });
    return item;
}

QAction* MainWindow::addAskingItem(QMenu* menu, const char* caption,
                                  const QKeySequence& shortcut, void (*command)(EditorState&)) {
    QAction* item = menu->addAction(caption);
    item->setShortcut(shortcut);
    connect(item, &QAction::triggered, this,
            [this, command] { guardedAsking([&] { command(state); }); });
    return item;
}

QAction* MainWindow::addToggle(QMenu* menu, const char* caption, void (MainWindow::*handler)()) {
    // The action inverts its own check mark before it runs the handler.
    QAction* item = menu->addAction(caption);
    item->setCheckable(true);
    connect(item, &QAction::triggered, this,
            [this, handler] { guarded([&] { (this->*handler)(); }); });
    return item;
}

void MainWindow::buildMenus() {
    // Every command that can ask or open a dialog is bound as asking: see guardedAsking.
    auto bindAsking = [this](QAction* item, void (MainWindow::*handler)()) {
        connect(item, &QAction::triggered, this,
                [this, handler] { guardedAsking([&] { (this->*handler)(); }); });
        return item;
    };
    // The shortcuts as the window is built; startUp puts the ones in force.
    fileMenu = addKeysMenu("&File");
    newAction = addAskingItem(fileMenu, "&New", {}, newDocument);
    openAction = addAskingItem(fileMenu, "&Open", QKeySequence("Ctrl+O"), openDocument);
    buildRecentMenu();
    fileMenu->addSeparator();
    saveAction = addAskingItem(fileMenu, "&Save", QKeySequence("Ctrl+S"),
                               [](EditorState& s) { saveDocument(s); });
    saveAsAction =
        addAskingItem(fileMenu, "Save &As...", {}, [](EditorState& s) { saveDocumentAs(s); });
    saveAsBitmapAction = bindAsking(addItem(fileMenu, "Save As &Bitmap...", {}, nullptr),
                                    &MainWindow::saveAsBitmap);
    fileMenu->addSeparator();
    printAction = addItem(fileMenu, "&Print", QKeySequence("Ctrl+P"), nullptr);
    printAction->setEnabled(false);
    printSetupAction = addItem(fileMenu, "Prin&t Setup...", {}, nullptr);
    printSetupAction->setEnabled(false);
    fileMenu->addSeparator();
    exitAction = bindAsking(addItem(fileMenu, "E&xit", {}, nullptr), &MainWindow::exitEditor);
    fileMenu->addSeparator();
    exportAction = bindAsking(addItem(fileMenu, "&Export...", QKeySequence("Ctrl+E"), nullptr),
                              &MainWindow::exportPictureAs);

    editMenu = addKeysMenu("&Edit");
    undoAction = addItem(editMenu, "&Undo", QKeySequence("Ctrl+Z"), undoStep);
    redoAction = addItem(editMenu, "&Redo", QKeySequence("Ctrl+Y"), redoStep);
    redoAction->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
    connect(editMenu, &QMenu::aboutToShow, this, [this] { refreshHistoryItems(); });
    editMenu->addSeparator();
    cutAction = addItem(editMenu, "Cu&t", QKeySequence("Ctrl+X"), cutToClipboard);
    copyAction = addItem(editMenu, "&Copy", QKeySequence("Ctrl+C"), copyToClipboard);
    pasteAction = addItem(editMenu, "&Paste", QKeySequence("Ctrl+V"), pasteFromClipboard);
    editMenu->addSeparator();
    insertElementAction =
        addItem(editMenu, "&Insert New Element", QKeySequence(Qt::Key_Insert), insertNewElement);
    deleteElementsAction =
        addItem(editMenu, "&Delete Elements", QKeySequence(Qt::Key_Delete), deleteSelectedElements);
    alignAction =
        addItem(editMenu, "&Align Selected To...", QKeySequence("Ctrl+A"), alignSelectionToAnchor);
    editMenu->addSeparator();
    connectAction = addItem(editMenu, "&Connect Elements", QKeySequence("Ctrl+N"), connectElements);
    disconnectAction = addItem(editMenu, "Disconnect &Elements", {}, disconnectElements);
    // What the classic editor did not have follows its items, so that their places and
    // letters stay as its users know them. A letter here is one no other item of the menu
    // has: a menu runs an item by its letter only when it is the one item with it.
    editMenu->addSeparator();
    separateVerticesAction = addItem(editMenu, "&Separate Vertices", {}, separateVertices);
    buildPreciseEditingItems();
    editMenu->addSeparator();
    keyboardShortcutsAction = bindAsking(editMenu->addAction("&Keyboard Shortcuts..."),
                                         &MainWindow::editKeyboardShortcuts);

    viewMenu = addKeysMenu("&View");
    gridAction = addToggle(viewMenu, "&Grid", &MainWindow::toggleGrid);
    snapToGridAction = addToggle(viewMenu, "&Snap To Grid", &MainWindow::toggleSnapToGrid);
    // Without a letter: Alt+V, Down, Down, Return reaches it.
    gridSpacingAction =
        bindAsking(viewMenu->addAction("Change Grid Spacing..."), &MainWindow::changeGridSpacing);
    viewMenu->addSeparator();
    numberingAction = addToggle(viewMenu, "&Numbering", &MainWindow::toggleNumbering);
    sideLabelsAction = addToggle(viewMenu, "Side &Reference", &MainWindow::toggleSideLabels);
    wireframeAction = addToggle(viewMenu, "&Wireframe", &MainWindow::toggleWireframe);
    viewMenu->addSeparator();
    toolBarAction = addToggle(viewMenu, "&Button Bar", &MainWindow::toggleToolBar);
    viewMenu->addSeparator();
    // Refused while a button is held: its key (Ctrl+0) would resize the window under it.
    resetWindowAction =
        bindAsking(viewMenu->addAction("Reset Window (1:1)"), &MainWindow::resetWindow);
    resetWindowFactorAction = bindAsking(viewMenu->addAction("Reset Window (Factor)..."),
                                         &MainWindow::resetWindowToFactor);
    resetToLastFactorAction = bindAsking(viewMenu->addAction("Reset To Last Factor (1:1)"),
                                         &MainWindow::resetToLastFactor);
    // The additions, after the classic items as in the other menus.
    viewMenu->addSeparator();
    zoomInAction = addItem(viewMenu, "Zoom &In", {}, nullptr);
    zoomInAction->setShortcuts({QKeySequence("Ctrl+="), QKeySequence("Ctrl++")});
    connect(zoomInAction, &QAction::triggered, this,
            [this] { guardedAsking([&] { stepFactor(true); }); });
    zoomOutAction = addItem(viewMenu, "Zoom &Out", QKeySequence("Ctrl+-"), nullptr);
    connect(zoomOutAction, &QAction::triggered, this,
            [this] { guardedAsking([&] { stepFactor(false); }); });
    viewMenu->addSeparator();
    snapToCornersAction =
        addToggle(viewMenu, "Snap To &Corners", &MainWindow::toggleSnapToCorners);
    snapToCornersAction->setIcon(snapToCornersGlyph());
    snapToCornersAction->setIconVisibleInMenu(false);
    snapToCornersButton->setDefaultAction(snapToCornersAction);
    viewMenu->addSeparator();
    historyAction = viewMenu->addAction("&History");
    historyAction->setCheckable(true);
    connect(historyAction, &QAction::triggered, this,
            [this](bool shown) { guarded([&] { setHistoryPanelShown(shown); }); });

    helpMenu = addKeysMenu("&Help");
    aboutAction = bindAsking(helpMenu->addAction("&About..."), &MainWindow::showAbout);
}

// The commands for exact work: Select All and None (Escape, which also cancels a drag), Move
// Precisely and the arrow keys, each an item of the Edit menu so that its key is listed with
// the others.
void MainWindow::buildPreciseEditingItems() {
    editMenu->addSeparator();
    selectAllAction = addItem(editMenu, "Select A&ll", QKeySequence("Ctrl+Shift+A"), selectAll);
    selectNoneAction =
        addItem(editMenu, "Select &None", QKeySequence(Qt::Key_Escape), cancelOrSelectNone);
    movePreciselyAction = addItem(editMenu, "&Move Precisely...", QKeySequence("Ctrl+Shift+M"),
                                  nullptr);
    connect(movePreciselyAction, &QAction::triggered, this,
            [this] { guardedAsking([&] { movePrecisely(); }); });
    nudgeMenu = editMenu->addMenu("Nud&ge");
    struct Nudge {
        const char* caption;
        Qt::Key key;
        NudgeDirection direction;
    };
    const Nudge nudges[] = {
        {"Nudge Left", Qt::Key_Left, NudgeDirection::Left},
        {"Nudge Right", Qt::Key_Right, NudgeDirection::Right},
        {"Nudge Up", Qt::Key_Up, NudgeDirection::Up},
        {"Nudge Down", Qt::Key_Down, NudgeDirection::Down},
    };
    std::size_t next = 0;
    for (const bool tenSteps : {false, true}) {
        for (const Nudge& n : nudges) {
            const QString caption = QString(n.caption) + (tenSteps ? " 10 Steps" : "");
            QAction* item = nudgeMenu->addAction(caption);
            item->setShortcut(tenSteps ? QKeySequence(Qt::SHIFT | n.key) : QKeySequence(n.key));
            // A held key repeats: its presses are less than a second apart, one step.
            item->setAutoRepeat(true);
            connect(item, &QAction::triggered, this, [this, direction = n.direction, tenSteps] {
                guarded([&] {
                    nudgeSelection(state, direction, tenSteps, NudgeClock::now());
                });
            });
            nudgeActions[next++] = item;
        }
        if (!tenSteps) nudgeMenu->addSeparator();
    }
}
