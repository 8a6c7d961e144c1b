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
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "app/AboutDialog.h"
#include "app/Glyphs.h"
#include "app/GridSpacingDialog.h"
#include "app/LongNameDialog.h"
#include "app/Text.h"
#include "settings/Profile.h"
#include "editor/EditorState.h"
#include "editor/ClipboardCommands.h"
#include "editor/Commands.h"
#include "editor/NewElements.h"
#include "editor/FileCommands.h"
#include "undo/UndoSnapshot.h"
#include "picture/BitmapExport.h"
#include "app/DialogStyle.h"
#include "picture/Picture.h"
#include "picture/PictureCache.h"
#include "app/ZoomFactorDialog.h"
#include "app/DrawingSurface.h"
#include "view/Zoom.h"
#include "view/ViewTransform.h"
#include "editor/UndoCommand.h"

namespace {
constexpr int kButtonPanelHeight = 33;
// The surface panel: a 1-pixel bevel and a 5-pixel border on every side of the surface.
constexpr int kBevel = 1;
constexpr int kBorder = 5;
} // namespace

std::optional<QString> commandLineFile(const QStringList& arguments) {
    if (arguments.size() < 2) return std::nullopt;
    return arguments.at(1);
}

// The window as the core sees it.
class MainWindow::WindowHost : public Host {
  public:
    explicit WindowHost(MainWindow& form) : window(form) {}

    void repaint() override { window.repaintSurface(); }
    void formResize() override { window.updateAfterResize(); }
    void setStatusText(const std::string& text) override { window.statusLabel->setText(toQt(text)); }
    void setWindowTitle(const std::string& title) override { window.setWindowTitle(toQt(title)); }
    void showMessage(const std::string& text) override { showPlainMessage(&window, toQt(text)); }

    Answer askYesNoCancel(const std::string& question) override {
        // The prompt breaks its line with a carriage return alone.
        QString text = toQt(question);
        text.replace('\r', '\n');
        QMessageBox box(QMessageBox::Question, "Confirm", text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, &window);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
        }
    }

    std::optional<std::string> chooseOpenFile() override { return choose(window.openDialog); }
    std::optional<std::string> chooseSaveFile() override { return choose(window.saveAsDialog); }

    std::string askLongName(const std::string& current) override {
        return fromQt(window.longNameDialog->ask(toQt(current)));
    }

    void hidePointer() override {
        if (window.pointerHidden) return;
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        window.pointerHidden = true;
    }
    void showPointer() override {
        if (!window.pointerHidden) return;
        QGuiApplication::restoreOverrideCursor();
        window.pointerHidden = false;
    }
    void movePointer(Point p) override {
        QCursor::setPos(window.surface->mapToGlobal(QPoint(p.x, p.y)));
    }
    void xorRubberBand(Point a, Point b) override { window.surface->xorOutline(a, b); }
    void setDrawCursor(bool on) override {
        window.surface->setCursor(on ? crossCursor() : QCursor(Qt::ArrowCursor));
    }

  private:
    static std::optional<std::string> choose(QFileDialog* dialog) {
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return std::nullopt;
        return pathFromQt(dialog->selectedFiles().first());
    }

    MainWindow& window;
};

MainWindow::MainWindow(EditorState& state, std::optional<QString> commandLineFile)
    : state(state), host(std::make_unique<WindowHost>(*this)),
      pictureCache(std::make_unique<PictureCache>()) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(programIcon());
    QFont font("MS Sans Serif");
    font.setPixelSize(13);
    setFont(font);
    buildClientArea();
    buildToolBar();
    buildMenus();
    buildDialogs();
    resize(364, 390);
    state.attachHost(host.get());
    startUp(commandLineFile);
}

MainWindow::~MainWindow() {
    host->showPointer();
    state.attachHost(nullptr);
}

template <class Command> void MainWindow::guarded(Command&& command) {
    try {
        command();
    } catch (const std::exception& error) {
        QMessageBox::critical(this, kAppTitle, toQt(error.what()));
    }
}

// ---- Building the window ----------------------------------------------------------------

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

    // The only panel is also the last one, which reaches the bar's right edge whatever its
    // own width: a read-out such as "LP: -100, -100" is wider than 50 pixels and must not be
    // cut off.
    statusLabel = new QLabel(this);
    statusLabel->setMinimumWidth(0);
    statusBar()->addWidget(statusLabel, 1);
    statusBar()->setSizeGripEnabled(true);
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
        {&rotateClockwise10Button, clockwiseRow, 0, 10, true, "Rotate 10° Clockwise", rotateClockwise10},
        {&rotateClockwise15Button, clockwiseRow, 24, 15, true, "Rotate 15° Clockwise", rotateClockwise15},
        {&rotateClockwise90Button, clockwiseRow, 48, 90, true, "Rotate 90° Clockwise", rotateClockwise90},
        {&rotateCounterClockwise10Button, counterClockwiseRow, 0, 10, false, "Rotate 10° Counter Clockwise", rotateCounterClockwise10},
        {&rotateCounterClockwise15Button, counterClockwiseRow, 24, 15, false, "Rotate 15° Counter Clockwise", rotateCounterClockwise15},
        {&rotateCounterClockwise90Button, counterClockwiseRow, 48, 90, false, "Rotate 90° Counter Clockwise", rotateCounterClockwise90},
    };
    for (const Rotation& r : rotations) {
        *r.button = addButton(r.row, {r.left, 0}, rotationGlyph(r.degrees, r.clockwise), r.hint);
        connect(*r.button, &QToolButton::clicked, this,
                [this, command = r.command] { guarded([&] { command(state); }); });
    }

    counterClockwiseButton = addButton(toolBarPanel, {84, 4}, directionGlyph(false), "Rotate Counter Clockwise");
    clockwiseButton = addButton(toolBarPanel, {108, 4}, directionGlyph(true), "Rotate Clockwise");
    drawElementButton = addButton(toolBarPanel, {140, 4}, drawElementGlyph(), nullptr);
    mirrorHorizontalButton = addButton(toolBarPanel, {172, 4}, mirrorGlyph(true), "Horizontal Mirror");
    mirrorVerticalButton = addButton(toolBarPanel, {196, 4}, mirrorGlyph(false), "Vertical Mirror");
    mirrorHorizontalButton->hide();
    mirrorVerticalButton->hide();
    for (QToolButton* b : {counterClockwiseButton, clockwiseButton, drawElementButton})
        toolGroup.add(b);
    toolGroup.onRaised = [this](QToolButton* b) { onToolButtonRaised(b); };

    connect(counterClockwiseButton, &QToolButton::clicked, this, [this] { showCounterClockwiseRow(); });
    connect(clockwiseButton, &QToolButton::clicked, this, [this] { showClockwiseRow(); });
    connect(drawElementButton, &QToolButton::clicked, this,
            [this] { guarded([&] { setDrawTool(state, drawElementButton->isChecked()); }); });
    connect(mirrorHorizontalButton, &QToolButton::clicked, this,
            [this] { guarded([&] { mirrorHorizontally(state); }); });
}

QAction* MainWindow::addItem(QMenu* menu, const char* caption, const QKeySequence& shortcut,
                            void (*command)(EditorState&)) {
    QAction* item = menu->addAction(caption);
    item->setShortcut(shortcut);
    if (command)
        connect(item, &QAction::triggered, this, [this, command] { guarded([&] { command(state); }); });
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
    auto bind = [this](QAction* item, void (MainWindow::*handler)()) {
        connect(item, &QAction::triggered, this,
                [this, handler] { guarded([&] { (this->*handler)(); }); });
        return item;
    };
    // The shortcuts as the window is built; startUp puts the ones in force.
    fileMenu = menuBar()->addMenu("&File");
    newAction = addItem(fileMenu, "&New", {}, newDocument);
    openAction = addItem(fileMenu, "&Open", QKeySequence("Ctrl+O"), openDocument);
    fileMenu->addSeparator();
    saveAction = addItem(fileMenu, "&Save", QKeySequence("Ctrl+S"), [](EditorState& s) { saveDocument(s); });
    saveAsAction = addItem(fileMenu, "Save &As...", {}, [](EditorState& s) { saveDocumentAs(s); });
    saveAsBitmapAction =
        bind(addItem(fileMenu, "Save As &Bitmap...", {}, nullptr), &MainWindow::saveAsBitmap);
    fileMenu->addSeparator();
    printAction = addItem(fileMenu, "&Print", QKeySequence("Ctrl+P"), nullptr);
    printAction->setEnabled(false);
    printSetupAction = addItem(fileMenu, "Prin&t Setup...", {}, nullptr);
    printSetupAction->setEnabled(false);
    fileMenu->addSeparator();
    exitAction = bind(addItem(fileMenu, "E&xit", {}, nullptr), &MainWindow::exitEditor);

    editMenu = menuBar()->addMenu("&Edit");
    undoAction = addItem(editMenu, "&Undo", QKeySequence("Ctrl+Z"), undoToSnapshot);
    editMenu->addSeparator();
    cutAction = addItem(editMenu, "Cu&t", QKeySequence("Ctrl+X"), cutToClipboard);
    copyAction = addItem(editMenu, "&Copy", QKeySequence("Ctrl+C"), copyToClipboard);
    pasteAction = addItem(editMenu, "&Paste", QKeySequence("Ctrl+V"), pasteFromClipboard);
    editMenu->addSeparator();
    insertElementAction =
        addItem(editMenu, "&Insert New Element", QKeySequence(Qt::Key_Insert), insertNewElement);
    deleteElementsAction =
        addItem(editMenu, "&Delete Elements", QKeySequence(Qt::Key_Delete), deleteSelectedElements);
    alignAction = addItem(editMenu, "&Align Selected To...", QKeySequence("Ctrl+A"), alignSelectionToAnchor);
    separateVerticesAction = addItem(editMenu, "Se&parate Vertices", {}, separateVertices);
    editMenu->addSeparator();
    connectAction =
        addItem(editMenu, "&Connect Elements", QKeySequence("Ctrl+N"), connectElements);
    disconnectAction = addItem(editMenu, "Disconnect &Elements", {}, disconnectElements);

    viewMenu = menuBar()->addMenu("&View");
    gridAction = addToggle(viewMenu, "&Grid", &MainWindow::toggleGrid);
    snapToGridAction = addToggle(viewMenu, "&Snap To Grid", &MainWindow::toggleSnapToGrid);
    gridSpacingAction =
        bind(viewMenu->addAction("Change Grid Spacing..."), &MainWindow::changeGridSpacing);
    viewMenu->addSeparator();
    numberingAction = addToggle(viewMenu, "&Numbering", &MainWindow::toggleNumbering);
    sideLabelsAction = addToggle(viewMenu, "Side &Reference", &MainWindow::toggleSideLabels);
    wireframeAction = addToggle(viewMenu, "&Wireframe", &MainWindow::toggleWireframe);
    viewMenu->addSeparator();
    toolBarAction = addToggle(viewMenu, "&Button Bar", &MainWindow::toggleToolBar);
    viewMenu->addSeparator();
    resetWindowAction = bind(viewMenu->addAction("Reset Window (1:1)"), &MainWindow::resetWindow);
    resetWindowFactorAction =
        bind(viewMenu->addAction("Reset Window (Factor)..."), &MainWindow::resetWindowToFactor);
    resetToLastFactorAction =
        bind(viewMenu->addAction("Reset To Last Factor (1:1)"), &MainWindow::resetToLastFactor);

    helpMenu = menuBar()->addMenu("&Help");
    aboutAction = bind(helpMenu->addAction("&About..."), &MainWindow::showAbout);
}

void MainWindow::buildDialogs() {
    openDialog = new QFileDialog(this);
    openDialog->setAcceptMode(QFileDialog::AcceptOpen);
    openDialog->setFileMode(QFileDialog::ExistingFile);
    openDialog->setNameFilter("Halbrun cross section files (*.cs)");

    // A save dialog must accept a name that does not exist yet.
    saveAsDialog = new QFileDialog(this);
    saveAsDialog->setAcceptMode(QFileDialog::AcceptSave);
    saveAsDialog->setFileMode(QFileDialog::AnyFile);
    saveAsDialog->setNameFilter("Halbrun cross section file (*.cs)");
    saveAsDialog->setDefaultSuffix("cs");

    saveAsBitmapDialog = new QFileDialog(this);
    saveAsBitmapDialog->setAcceptMode(QFileDialog::AcceptSave);
    saveAsBitmapDialog->setFileMode(QFileDialog::AnyFile);
    saveAsBitmapDialog->setNameFilter("Bitmap picture of Cross Section (*.bmp)");
    saveAsBitmapDialog->setDefaultSuffix("bmp");

    aboutDialog = new AboutDialog(this);
    longNameDialog = new LongNameDialog(this);
    gridSpacingDialog = new GridSpacingDialog(this);
    zoomFactorDialog = new ZoomFactorDialog(this);
}

// ---- Start-up, resize and close --------------------------------------------------------

void MainWindow::startUp(const std::optional<QString>& commandLineFile) {
    state.windowReady = true;
    setWindowTitle(kAppTitle);
    resetWindow();
    applySettings();
    newAction->setShortcut(QKeySequence("Alt+N"));
    openAction->setShortcut(QKeySequence("Alt+O"));
    saveAction->setShortcut(QKeySequence("Alt+S"));
    saveAsAction->setShortcut(QKeySequence("Alt+A"));
    saveAsBitmapAction->setShortcut(QKeySequence("Alt+B"));
    exitAction->setShortcut(QKeySequence("Alt+F4"));
    setLastFactor(state.lastFactor);
    // A file that cannot be read is reported by the reader; start-up goes on regardless.
    if (commandLineFile) guarded([&] { state.document.load(pathFromQt(*commandLineFile)); });
}

void MainWindow::applySettings() {
    const Settings& set = state.settings;
    gridAction->setChecked(set.gridVisible);
    snapToGridAction->setChecked(set.snapToGrid);
    numberingAction->setChecked(set.numbering);
    sideLabelsAction->setChecked(set.sideLabels);
    wireframeAction->setChecked(set.wireframe);
    toolBarAction->setChecked(set.toolBar);
    toggleToolBar();

    // The file holds the outer size; the frame is what the window manager adds around the
    // client area, unknown until it has framed the window.
    const QSize frame = frameGeometry().size() - size();
    std::optional<int> outerWidth, outerHeight;
    if (set.windowWidth > 0) {
        setClientSize({set.windowWidth - frame.width(), height()});
        outerWidth = set.windowWidth;
    } else {
        resetWindow();
    }
    if (set.windowHeight > 0) {
        setClientSize({width(), set.windowHeight - frame.height()});
        outerHeight = set.windowHeight;
    } else {
        // The 1:1 sizing sets the width as well.
        resetWindow();
        outerWidth.reset();
    }
    if (set.windowX >= 0 || set.windowY >= 0)
        move(set.windowX >= 0 ? set.windowX : x(), set.windowY >= 0 ? set.windowY : y());
    if (!isVisible() && (outerWidth || outerHeight))
        pendingOuterSize = QSize(outerWidth.value_or(-1), outerHeight.value_or(-1));
}

bool MainWindow::event(QEvent* e) {
    const bool result = QMainWindow::event(e);
    // The frame becomes known at some event after the window is shown; which one depends
    // on the window system.
    if (pendingOuterSize && isVisible()) {
        const QSize frame = frameGeometry().size() - size();
        if (!frame.isNull()) {
            const QSize outer = *pendingOuterSize;
            pendingOuterSize.reset();
            setClientSize({outer.width() > 0 ? outer.width() - frame.width() : width(),
                           outer.height() > 0 ? outer.height() - frame.height() : height()});
        }
    }
    return result;
}

void MainWindow::layOutNow() {
    for (QWidget* w :
         {static_cast<QWidget*>(this), centralWidget(), static_cast<QWidget*>(surfacePanel)}) {
        if (QLayout* layout = w->layout()) {
            layout->invalidate();
            layout->activate();
        }
    }
}

void MainWindow::setClientSize(QSize size) {
    if (size == this->size()) return;
    resize(size);
    // A shown window has run its resize handler by now; a hidden one gets no resize event
    // until it is shown.
    if (!isVisible()) {
        layOutNow();
        updateAfterResize();
    }
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // A bar shown or hidden just before has only asked for a new layout: settle it now, so
    // that the scales come from the surface's new size.
    layOutNow();
    guarded([&] { updateAfterResize(); });
}

void MainWindow::updateAfterResize() {
    state.document.recount();
    if (!state.windowReady) return;
    updateScales(state.view, surface->width(), surface->height());
    repaintSurface();
}

void MainWindow::closeEvent(QCloseEvent* e) {
    bool mayClose = false;
    try {
        mayClose = confirmClose(state);
    } catch (const std::exception& error) {
        // The close is abandoned, and the settings are left as they are.
        QMessageBox::critical(this, kAppTitle, toQt(error.what()));
        e->ignore();
        return;
    }
    const QRect outer = frameGeometry();
    try {
        state.settings.save(profilePath(), {outer.x(), outer.y(), outer.width(), outer.height()},
                        state.lastFactor);
    } catch (const std::exception& error) {
        // Said, but the window still closes as the prompt decided: a settings file that
        // cannot be written must not keep the editor open for ever.
        QMessageBox::critical(this, kAppTitle, toQt(error.what()));
    }
    if (mayClose) {
        host->showPointer();
        e->accept();
    } else {
        e->ignore();
    }
}

void MainWindow::exitEditor() {
    close();
}

// ---- The picture ------------------------------------------------------------------------

void MainWindow::repaintSurface() {
    if (!state.windowReady) return;
    QImage BackBuffer(surface->size(), QImage::Format_RGB32);
    if (BackBuffer.isNull()) return;
    paintCrossSection(state, BackBuffer, *pictureCache);
    surface->showPicture(BackBuffer);
}

void MainWindow::saveAsBitmap() {
    if (saveAsBitmapDialog->exec() != QDialog::Accepted || saveAsBitmapDialog->selectedFiles().isEmpty())
        return;
    const QString fileName = saveAsBitmapDialog->selectedFiles().first();
    repaintSurface();
    // The pixels now on the surface, taken before anything else can reach it.
    if (!saveBitmap24(surface->shown(), fileName))
        QMessageBox::critical(this, kAppTitle, "Cannot create file " + fileName);
}

// ---- View switches and tool bar ---------------------------------------------------------

void MainWindow::toggleGrid() {
    state.settings.gridVisible = gridAction->isChecked();
    repaintSurface();
}

void MainWindow::toggleSnapToGrid() {
    // Nothing on screen changes: snapping acts on the next point resolved.
    state.settings.snapToGrid = snapToGridAction->isChecked();
}

void MainWindow::toggleNumbering() {
    state.settings.numbering = numberingAction->isChecked();
    repaintSurface();
}

void MainWindow::toggleSideLabels() {
    state.settings.sideLabels = sideLabelsAction->isChecked();
    repaintSurface();
}

void MainWindow::toggleWireframe() {
    state.settings.wireframe = wireframeAction->isChecked();
    repaintSurface();
}

void MainWindow::toggleToolBar() {
    const bool shown = toolBarAction->isChecked();
    toolBarPanel->setHidden(!shown);
    const int change = shown ? kButtonPanelHeight : -kButtonPanelHeight;
    setClientSize({width(), height() + change});
    state.settings.toolBar = shown;
}

void MainWindow::changeGridSpacing() {
    gridSpacingDialog->spacingEdit->setValue(state.settings.gridSpacing);
    gridSpacingDialog->exec();
    gridSpacingDialog->spacingEdit->interpretText();
    state.settings.gridSpacing = gridSpacingDialog->spacingEdit->value();
    repaintSurface();
}

void MainWindow::showCounterClockwiseRow() {
    if (!counterClockwiseButton->isChecked()) return;
    clockwiseRow->hide();
    counterClockwiseRow->show();
}

void MainWindow::showClockwiseRow() {
    if (!clockwiseButton->isChecked()) return;
    counterClockwiseRow->hide();
    clockwiseRow->show();
}

void MainWindow::onToolButtonRaised(QToolButton* button) {
    // The draw tool follows its button, so tool, cursor and button never disagree.
    if (button == drawElementButton) guarded([&] { setDrawTool(state, false); });
}

void MainWindow::showAbout() {
    aboutDialog->exec();
}

// ---- Zoom -------------------------------------------------------------------------------

QSize MainWindow::frameExtra() const {
    return frameGeometry().size() - surface->size();
}

bool MainWindow::resetView(double factor) {
    if (!isVisible()) layOutNow();
    const QSize extra = frameExtra();
    if (!factorFits(factor, extra.width(), extra.height())) return false;
    const SurfaceSize wanted = surfaceForFactor(factor);
    // Width first: the bars may need another height in a window of another width.
    setClientSize({width() + wanted.width - surface->width(), height()});
    setClientSize({width(), height() + wanted.height - surface->height()});
    return true;
}

void MainWindow::setLastFactor(float factor) {
    state.lastFactor = factor;
    resetToLastFactorAction->setText(QString::fromStdString(lastFactorCaption(factor)));
}

void MainWindow::resetWindow() {
    resetView(1.0);
}

void MainWindow::resetToLastFactor() {
    if (!resetView(state.lastFactor)) showPlainMessage(this, "Invalid factor value.");
}

void MainWindow::resetWindowToFactor() {
    // However the dialog closes, its text is taken.
    zoomFactorDialog->exec();
    const std::optional<double> factor = textToFloat(zoomFactorDialog->factorEdit->text().toStdString());
    if (!factor || !resetView(*factor)) {
        showPlainMessage(this, "Invalid factor value.");
        return;
    }
    setLastFactor(static_cast<float>(*factor));
}
