/*
 * The main window of the cross section editor: it builds the tool bar, menus, drawing surface and
 * dialogs around one State, and is the host through which the core reaches the user. Buttons and
 * menu items run commands on the State inside Guarded, and the core calls back through WindowHost
 * to repaint, ask or report. Size changes end in FormResize, which derives the scales from the
 * surface and paints. The widgets must exist before the host is attached, and the host must be
 * attached before FormCreate sizes the window, applies the settings and loads a file.
 */
#include "app/MainForm.h"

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

#include "app/AboutBox.h"
#include "app/Glyphs.h"
#include "app/GridSizeBox.h"
#include "app/NameForm.h"
#include "app/Text.h"
#include "app/core/Profile.h"
#include "app/core/State.h"
#include "clipboard/Clipboard.h"
#include "edit/Commands.h"
#include "edit/NewElements.h"
#include "level/FileCommands.h"
#include "undo/Undo.h"
#include "view/BitmapExport.h"
#include "view/DialogStyle.h"
#include "view/Picture.h"
#include "view/PictureCache.h"
#include "view/ResetFactor.h"
#include "view/ShowBox.h"
#include "view/Zoom.h"
#include "view/core/Transform.h"

namespace {
// Also the amount by which Buttonbar1Click changes the window's height, so the panel and the
// window must go on using the same number.
constexpr int kButtonPanelHeight = 33;
// The surface panel: a 1-pixel bevel and a 5-pixel border on every side of the surface.
constexpr int kBevel = 1;
// With the bevel this makes 1 + 5 = 6 pixels on each side, so the panel is 12 pixels wider and
// higher than the surface in it.
constexpr int kBorder = 5;
} // namespace

std::optional<QString> CommandLineFile(const QStringList& arguments) {
    // The first argument is the program itself, so a file needs at least two: {"editor", "a.cs"}
    // gives "a.cs", and further arguments are ignored.
    if (arguments.size() < 2) return std::nullopt;
    return arguments.at(1);
}

// The window as the core sees it.
class TMainForm::WindowHost : public Host {
  public:
    // Made in the form's initialiser list, before any widget exists, so it may do no more here
    // than keep the reference.
    explicit WindowHost(TMainForm& form) : F(form) {}

    void repaint() override { F.ShowBoxPaint(); }
    void formResize() override { F.FormResize(); }
    void setStatusText(const std::string& text) override { F.StatusPanel->setText(ToQt(text)); }
    void setWindowTitle(const std::string& title) override { F.setWindowTitle(ToQt(title)); }
    void showMessage(const std::string& text) override { ShowPlainMessage(&F, ToQt(text)); }

    Answer askYesNoCancel(const std::string& question) override {
        // The prompt breaks its line with a carriage return alone.
        QString text = ToQt(question);
        text.replace('\r', '\n');
        QMessageBox box(QMessageBox::Question, "Confirm", text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, &F);
        box.setDefaultButton(QMessageBox::Yes);
        // Escape and the box's close button answer Cancel, which the default branch below returns;
        // a dismissed question is thus not taken for Yes or No.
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

    std::optional<std::string> chooseOpenFile() override { return Choose(F.OpenBox); }
    std::optional<std::string> chooseSaveFile() override { return Choose(F.SaveAsBox); }

    std::string askLongName(const std::string& current) override {
        return FromQt(F.NameForm->Ask(ToQt(current)));
    }

    void hidePointer() override {
        // Qt stacks override cursors, and each one set needs its own restore. The flag keeps this
        // window to one at most, so repeated calls to hide or show the pointer do no harm.
        if (F.pointerHidden) return;
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        F.pointerHidden = true;
    }
    void showPointer() override {
        if (!F.pointerHidden) return;
        QGuiApplication::restoreOverrideCursor();
        F.pointerHidden = false;
    }
    void movePointer(TPoint p) override {
        // The point comes in surface pixels, while the cursor is placed in screen coordinates.
        QCursor::setPos(F.ShowBox->mapToGlobal(QPoint(p.X, p.Y)));
    }
    void xorRubberBand(TPoint a, TPoint b) override { F.ShowBox->XorOutline(a, b); }
    void setDrawCursor(bool on) override {
        F.ShowBox->setCursor(on ? CrossCursor() : QCursor(Qt::ArrowCursor));
    }

  private:
    static std::optional<std::string> Choose(QFileDialog* dialog) {
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return std::nullopt;
        return PathFromQt(dialog->selectedFiles().first());
    }

    TMainForm& F;
};

TMainForm::TMainForm(State& state, std::optional<QString> commandLineFile)
    : S(state), host(std::make_unique<WindowHost>(*this)),
      pictureCache(std::make_unique<TPictureCache>()) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    QFont font("MS Sans Serif");
    // In pixels rather than points, so that the text does not grow with the screen's font
    // resolution.
    font.setPixelSize(13);
    setFont(font);
    BuildClientArea();
    BuildToolBar();
    BuildMenus();
    BuildDialogs();
    resize(364, 390);
    // From here on the core can call back into the form, so every widget the host touches has to
    // be built by now. FormCreate already needs the host, since loading a file may report through
    // it.
    S.AttachHost(host.get());
    FormCreate(commandLineFile);
}

TMainForm::~TMainForm() {
    // The override cursor belongs to the whole application and would stay blank after this window
    // has gone.
    host->showPointer();
    // The State outlives the form, and the host is destroyed with the form's members, so the State
    // must let go of it first.
    S.AttachHost(nullptr);
}

// Runs a command from a button or menu item. An exception must not travel on through Qt's event
// loop, so it ends here as a message box; the command stops where it threw and the window goes on.
template <class F> void TMainForm::Guarded(F&& command) {
    try {
        command();
    } catch (const std::exception& error) {
        QMessageBox::critical(this, kAppTitle, ToQt(error.what()));
    }
}

// ---- Building the window ----------------------------------------------------------------

void TMainForm::BuildClientArea() {
    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    buttonPanel = new QFrame(client);
    buttonPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    buttonPanel->setFixedHeight(kButtonPanelHeight);
    buttonPanel->setMinimumWidth(0);
    column->addWidget(buttonPanel);

    ShowBoxPanel = new QFrame(client);
    ShowBoxPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ShowBoxPanel->setLineWidth(kBevel);
    auto* inner = new QVBoxLayout(ShowBoxPanel);
    inner->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
    ShowBox = new TShowBox(S, ShowBoxPanel);
    inner->addWidget(ShowBox);
    // The stretch of 1 gives the surface all the height that the fixed button panel leaves, so
    // resizing the window resizes the surface.
    column->addWidget(ShowBoxPanel, 1);
    setCentralWidget(client);

    // The only panel is also the last one, which reaches the bar's right edge whatever its
    // own width: a read-out such as "LP: -100, -100" is wider than 50 pixels and must not be
    // cut off.
    StatusPanel = new QLabel(this);
    StatusPanel->setMinimumWidth(0);
    statusBar()->addWidget(StatusPanel, 1);
    statusBar()->setSizeGripEnabled(true);
}

QToolButton* TMainForm::AddButton(QWidget* parent, QPoint place, const QIcon& glyph,
                                  const char* hint) {
    auto* button = new QToolButton(parent);
    button->setGeometry(place.x(), place.y(), 25, 25);
    button->setIcon(glyph);
    button->setIconSize({16, 16});
    button->setAutoRaise(false);
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    // Read as UTF-8 because the rotation hints hold a degree sign. A null hint, as for the draw
    // button, sets no tip.
    if (hint) button->setToolTip(QString::fromUtf8(hint));
    return button;
}

void TMainForm::BuildToolBar() {
    // The two rows of rotation buttons lie on the same spot and take turns: the clockwise one is
    // shown first, and CCWButtonClick and CWButtonClick swap them.
    CWButtons = new QWidget(buttonPanel);
    CWButtons->setGeometry(4, 4, 74, 25);
    CCWButtons = new QWidget(buttonPanel);
    CCWButtons->setGeometry(4, 4, 73, 25);
    CCWButtons->hide();

    struct Rotation {
        // Points at the form's own member, so the loop below can store the button it has just made
        // there.
        QToolButton** button;
        QWidget* row;
        int left, degrees;
        bool clockwise;
        const char* hint;
        void (*command)(State&);
    };
    // Lefts of 0, 24 and 48 with buttons 25 wide let neighbours share one pixel column; the last
    // button ends at 48 + 25 = 73.
    const Rotation rotations[] = {
        {&CW10, CWButtons, 0, 10, true, "Rotate 10° Clockwise", CW10Click},
        {&CW15, CWButtons, 24, 15, true, "Rotate 15° Clockwise", CW15Click},
        {&CW90, CWButtons, 48, 90, true, "Rotate 90° Clockwise", CW90Click},
        {&CCW10, CCWButtons, 0, 10, false, "Rotate 10° Counter Clockwise", CCW10Click},
        {&CCW15, CCWButtons, 24, 15, false, "Rotate 15° Counter Clockwise", CCW15Click},
        {&CCW90, CCWButtons, 48, 90, false, "Rotate 90° Counter Clockwise", CCW90Click},
    };
    for (const Rotation& r : rotations) {
        *r.button = AddButton(r.row, {r.left, 0}, RotationGlyph(r.degrees, r.clockwise), r.hint);
        // The command is copied into the slot, since `r` and the table are gone by the time the
        // button is clicked.
        connect(*r.button, &QToolButton::clicked, this,
                [this, command = r.command] { Guarded([&] { command(S); }); });
    }

    CCWButton = AddButton(buttonPanel, {84, 4}, DirectionGlyph(false), "Rotate Counter Clockwise");
    CWButton = AddButton(buttonPanel, {108, 4}, DirectionGlyph(true), "Rotate Clockwise");
    DrawElemButton = AddButton(buttonPanel, {140, 4}, DrawElementGlyph(), nullptr);
    SpeedButton5 = AddButton(buttonPanel, {172, 4}, MirrorGlyph(true), "Horizontal Mirror");
    SpeedButton6 = AddButton(buttonPanel, {196, 4}, MirrorGlyph(false), "Vertical Mirror");
    SpeedButton5->hide();
    SpeedButton6->hide();
    for (QToolButton* b : {CCWButton, CWButton, DrawElemButton})
        group1.Add(b);
    group1.OnRaised = [this](QToolButton* b) { GroupButtonRaised(b); };

    connect(CCWButton, &QToolButton::clicked, this, [this] { CCWButtonClick(); });
    connect(CWButton, &QToolButton::clicked, this, [this] { CWButtonClick(); });
    connect(DrawElemButton, &QToolButton::clicked, this,
            [this] { Guarded([&] { DrawNewElement1Click(S, DrawElemButton->isChecked()); }); });
    connect(SpeedButton5, &QToolButton::clicked, this,
            [this] { Guarded([&] { SpeedButton5Click(S); }); });
}

QAction* TMainForm::AddItem(QMenu* menu, const char* caption, const QKeySequence& shortcut,
                            void (*command)(State&)) {
    QAction* item = menu->addAction(caption);
    item->setShortcut(shortcut);
    // Null for an item that is given a member of the form through bind() afterwards, and for the
    // print items, which are disabled.
    if (command)
        connect(item, &QAction::triggered, this, [this, command] { Guarded([&] { command(S); }); });
    return item;
}

QAction* TMainForm::AddToggle(QMenu* menu, const char* caption, void (TMainForm::*handler)()) {
    // The action inverts its own check mark before it runs the handler.
    QAction* item = menu->addAction(caption);
    item->setCheckable(true);
    connect(item, &QAction::triggered, this,
            [this, handler] { Guarded([&] { (this->*handler)(); }); });
    return item;
}

void TMainForm::BuildMenus() {
    // For commands that need the form and not just the State. It hands the item back, so that
    // making, connecting and storing it fit in one statement.
    auto bind = [this](QAction* item, void (TMainForm::*handler)()) {
        connect(item, &QAction::triggered, this,
                [this, handler] { Guarded([&] { (this->*handler)(); }); });
        return item;
    };
    // The shortcuts as the window is built; FormCreate puts the ones in force.
    File1 = menuBar()->addMenu("&File");
    New1 = AddItem(File1, "&New", {}, New1Click);
    Open1 = AddItem(File1, "&Open", QKeySequence("Ctrl+O"), Open1Click);
    File1->addSeparator();
    Save1 = AddItem(File1, "&Save", QKeySequence("Ctrl+S"), [](State& s) { Save1Click(s); });
    SaveAs1 = AddItem(File1, "Save &As...", {}, [](State& s) { SaveAs1Click(s); });
    SaveAsBitmap1 =
        bind(AddItem(File1, "Save As &Bitmap...", {}, nullptr), &TMainForm::SaveAsBitmap1Click);
    File1->addSeparator();
    Print1 = AddItem(File1, "&Print", QKeySequence("Ctrl+P"), nullptr);
    Print1->setEnabled(false);
    PrintSetup1 = AddItem(File1, "Prin&t Setup...", {}, nullptr);
    PrintSetup1->setEnabled(false);
    File1->addSeparator();
    Exit1 = bind(AddItem(File1, "E&xit", {}, nullptr), &TMainForm::Exit1Click);

    MEdit1 = menuBar()->addMenu("&Edit");
    Undo1 = AddItem(MEdit1, "&Undo", QKeySequence("Ctrl+Z"), Undo1Click);
    MEdit1->addSeparator();
    Cut1 = AddItem(MEdit1, "Cu&t", QKeySequence("Ctrl+X"), Cut1Click);
    Copy1 = AddItem(MEdit1, "&Copy", QKeySequence("Ctrl+C"), Copy1Click);
    Paste1 = AddItem(MEdit1, "&Paste", QKeySequence("Ctrl+V"), Paste1Click);
    MEdit1->addSeparator();
    InsertElement1 =
        AddItem(MEdit1, "&Insert New Element", QKeySequence(Qt::Key_Insert), InsertElement1Click);
    Deleteallselected1 =
        AddItem(MEdit1, "&Delete Elements", QKeySequence(Qt::Key_Delete), Deleteallselected1Click);
    Alignto1 = AddItem(MEdit1, "&Align Selected To...", QKeySequence("Ctrl+A"), Alignto1Click);
    SeparateVertices1 = AddItem(MEdit1, "Se&parate Vertices", {}, SeperateVerticies1Click);
    MEdit1->addSeparator();
    ConnectElements1 =
        AddItem(MEdit1, "&Connect Elements", QKeySequence("Ctrl+N"), ConnectElements1Click);
    DisconnectElements1 = AddItem(MEdit1, "Disconnect &Elements", {}, DisconnectElements1Click);

    View1 = menuBar()->addMenu("&View");
    Grid1 = AddToggle(View1, "&Grid", &TMainForm::Grid1Click);
    Snaptogrid1 = AddToggle(View1, "&Snap To Grid", &TMainForm::Snaptogrid1Click);
    Changegridspacing1 =
        bind(View1->addAction("Change Grid Spacing..."), &TMainForm::Changegridspacing1Click);
    View1->addSeparator();
    Numbering1 = AddToggle(View1, "&Numbering", &TMainForm::Numbering1Click);
    Sidereference1 = AddToggle(View1, "Side &Reference", &TMainForm::Sidereference1Click);
    Wireframe1 = AddToggle(View1, "&Wireframe", &TMainForm::Wireframe1Click);
    View1->addSeparator();
    Buttonbar1 = AddToggle(View1, "&Button Bar", &TMainForm::Buttonbar1Click);
    View1->addSeparator();
    ResetWindow1 = bind(View1->addAction("Reset Window (1:1)"), &TMainForm::ResetWindow1Click);
    ResetWindowFactor1 =
        bind(View1->addAction("Reset Window (Factor)..."), &TMainForm::ResetWindowFactor1Click);
    Resettolastfactor =
        bind(View1->addAction("Reset To Last Factor (1:1)"), &TMainForm::ResettolastfactorClick);

    Help1 = menuBar()->addMenu("&Help");
    About1 = bind(Help1->addAction("&About..."), &TMainForm::About1Click);
}

// Each dialog is made once as a child of the window, which deletes it in the end; later openings
// use the same object again.
void TMainForm::BuildDialogs() {
    OpenBox = new QFileDialog(this);
    OpenBox->setAcceptMode(QFileDialog::AcceptOpen);
    OpenBox->setFileMode(QFileDialog::ExistingFile);
    OpenBox->setNameFilter("Halbrun cross section files (*.cs)");

    // A save dialog must accept a name that does not exist yet.
    SaveAsBox = new QFileDialog(this);
    SaveAsBox->setAcceptMode(QFileDialog::AcceptSave);
    SaveAsBox->setFileMode(QFileDialog::AnyFile);
    SaveAsBox->setNameFilter("Halbrun cross section file (*.cs)");
    // Added to a name typed without a suffix: "a" is saved as "a.cs".
    SaveAsBox->setDefaultSuffix("cs");

    SaveAsBitmapBox = new QFileDialog(this);
    SaveAsBitmapBox->setAcceptMode(QFileDialog::AcceptSave);
    SaveAsBitmapBox->setFileMode(QFileDialog::AnyFile);
    SaveAsBitmapBox->setNameFilter("Bitmap picture of Cross Section (*.bmp)");
    SaveAsBitmapBox->setDefaultSuffix("bmp");

    AboutBox = new TAboutBox(this);
    NameForm = new TNameForm(this);
    GridSizeBox = new TGridSizeBox(this);
    ResetFactor = new TResetFactor(this);
}

// ---- Start-up, resize and close --------------------------------------------------------

void TMainForm::FormCreate(const std::optional<QString>& commandLineFile) {
    // Must come first: FormResize and ShowBoxPaint return early without it, and the sizing below
    // relies on them for the scales and the first picture.
    S.MainFormReady = true;
    setWindowTitle(kAppTitle);
    ResetWindow1Click();
    ApplySettings();
    // setShortcut replaces what an item had, so Open now answers to Alt+O and no longer to Ctrl+O.
    // Items not named here keep the keys from BuildMenus.
    New1->setShortcut(QKeySequence("Alt+N"));
    Open1->setShortcut(QKeySequence("Alt+O"));
    Save1->setShortcut(QKeySequence("Alt+S"));
    SaveAs1->setShortcut(QKeySequence("Alt+A"));
    SaveAsBitmap1->setShortcut(QKeySequence("Alt+B"));
    Exit1->setShortcut(QKeySequence("Alt+F4"));
    // The factor itself does not change here; the call is made for the menu caption that
    // SetLastFactor writes along with it.
    SetLastFactor(S.LastFactor);
    // A file that cannot be read is reported by the reader; start-up goes on regardless.
    if (commandLineFile) Guarded([&] { S.Level.Load(PathFromQt(*commandLineFile)); });
}

void TMainForm::ApplySettings() {
    const TSettings& set = S.Settings;
    // setChecked does not emit `triggered`, so putting the marks in place runs none of the
    // handlers. The button bar's handler is therefore called by hand below.
    Grid1->setChecked(set.GridVisible);
    Snaptogrid1->setChecked(set.SnapToGrid);
    Numbering1->setChecked(set.Numbering);
    Sidereference1->setChecked(set.SideReference);
    Wireframe1->setChecked(set.Wireframe);
    Buttonbar1->setChecked(set.ButtonBar);
    // Has to run before the sizing: it moves the height by 33 from whatever it is now, and the
    // stored or 1:1 height is then set on top of that.
    Buttonbar1Click();

    // The file holds the outer size; the frame is what the window manager adds around the
    // client area, unknown until it has framed the window.
    const QSize frame = frameGeometry().size() - size();
    std::optional<int> outerWidth, outerHeight;
    if (set.WindowWidth > 0) {
        // A stored width of 400 with a frame 8 wide gives a client width of 392. Before the window
        // is framed the difference is 0 and the client gets the full 400, which event() corrects
        // later.
        SetClientSize({set.WindowWidth - frame.width(), height()});
        outerWidth = set.WindowWidth;
    } else {
        ResetWindow1Click();
    }
    if (set.WindowHeight > 0) {
        SetClientSize({width(), set.WindowHeight - frame.height()});
        outerHeight = set.WindowHeight;
    } else {
        // The 1:1 sizing sets the width as well.
        ResetWindow1Click();
        // Otherwise event() would later bring the stored width back over the 1:1 width just set.
        outerWidth.reset();
    }
    // A negative coordinate counts as not stored and keeps the present one: 100 and -1 move the
    // window to x = 100 at its present height on the screen.
    if (set.WindowX >= 0 || set.WindowY >= 0)
        move(set.WindowX >= 0 ? set.WindowX : x(), set.WindowY >= 0 ? set.WindowY : y());
    // Only a window not yet shown needs the correction in event(). A size of -1 marks a direction
    // for which nothing was stored, and event() leaves that one alone.
    if (!isVisible() && (outerWidth || outerHeight))
        pendingOuterSize = QSize(outerWidth.value_or(-1), outerHeight.value_or(-1));
}

bool TMainForm::event(QEvent* e) {
    const bool result = QMainWindow::event(e);
    // The frame becomes known at some event after the window is shown; which one depends
    // on the window system.
    if (pendingOuterSize && isVisible()) {
        const QSize frame = frameGeometry().size() - size();
        // Null means that no frame is known yet; the pending size then waits for the next event.
        if (!frame.isNull()) {
            const QSize outer = *pendingOuterSize;
            // Cleared before the resize, because resizing a visible window sends events back into
            // this method, which would then apply the same size a second time.
            pendingOuterSize.reset();
            SetClientSize({outer.width() > 0 ? outer.width() - frame.width() : width(),
                           outer.height() > 0 ? outer.height() - frame.height() : height()});
        }
    }
    return result;
}

void TMainForm::LayOutNow() {
    // From the outside in: each layout places the widget whose own layout comes next, ending with
    // the panel that sizes the surface.
    for (QWidget* w :
         {static_cast<QWidget*>(this), centralWidget(), static_cast<QWidget*>(ShowBoxPanel)}) {
        if (QLayout* layout = w->layout()) {
            // activate() does nothing for a layout that counts as up to date, so it is marked
            // stale first.
            layout->invalidate();
            layout->activate();
        }
    }
}

void TMainForm::SetClientSize(QSize size) {
    if (size == this->size()) return;
    resize(size);
    // A shown window has run its resize handler by now; a hidden one gets no resize event
    // until it is shown.
    if (!isVisible()) {
        // The surface must have its new size before FormResize reads it for the scales.
        LayOutNow();
        FormResize();
    }
}

void TMainForm::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // A bar shown or hidden just before has only asked for a new layout: settle it now, so
    // that the scales come from the surface's new size.
    LayOutNow();
    Guarded([&] { FormResize(); });
}

void TMainForm::FormResize() {
    S.Level.UpDate();
    // Until FormCreate sets the flag there is nothing to scale or paint for.
    if (!S.MainFormReady) return;
    // Scales before paint, so that the picture is drawn for the surface's present size.
    UpdateScales(S, ShowBox->width(), ShowBox->height());
    ShowBoxPaint();
}

void TMainForm::closeEvent(QCloseEvent* e) {
    bool mayClose = false;
    try {
        mayClose = FormClose(S);
    } catch (const std::exception& error) {
        // The close is abandoned, and the settings are left as they are.
        QMessageBox::critical(this, kAppTitle, ToQt(error.what()));
        // A close event starts out accepted, so without this the window would close in spite of
        // the error.
        e->ignore();
        return;
    }
    // The outer rectangle, because ApplySettings takes the frame off again when it reads the size.
    const QRect outer = frameGeometry();
    try {
        // Written whether or not the close was agreed to, so a cancelled close stores the settings
        // as well.
        S.Settings.Save(ProfilePath(), {outer.x(), outer.y(), outer.width(), outer.height()},
                        S.LastFactor);
    } catch (const std::exception& error) {
        // Said, but the window still closes as the prompt decided: a settings file that
        // cannot be written must not keep the editor open for ever.
        QMessageBox::critical(this, kAppTitle, ToQt(error.what()));
    }
    if (mayClose) {
        // An accepted close hides the window but need not destroy it, so the pointer is not left
        // to the destructor.
        host->showPointer();
        e->accept();
    } else {
        e->ignore();
    }
}

void TMainForm::Exit1Click() {
    // Goes through closeEvent, so Exit asks and saves just as the title bar's close button does.
    close();
}

// ---- The picture ------------------------------------------------------------------------

void TMainForm::ShowBoxPaint() {
    if (!S.MainFormReady) return;
    // The picture is composed off the screen and handed to the surface in one piece. The image is
    // null when the surface has no width or height or memory runs out, and the surface then keeps
    // what it shows.
    QImage BackBuffer(ShowBox->size(), QImage::Format_RGB32);
    if (BackBuffer.isNull()) return;
    PaintCrossSection(S, BackBuffer, *pictureCache);
    ShowBox->Show(BackBuffer);
}

void TMainForm::SaveAsBitmap1Click() {
    if (SaveAsBitmapBox->exec() != QDialog::Accepted || SaveAsBitmapBox->selectedFiles().isEmpty())
        return;
    const QString fileName = SaveAsBitmapBox->selectedFiles().first();
    // Painted afresh once the dialog has closed, so the file gets the drawing at the present size
    // and view settings.
    ShowBoxPaint();
    // The pixels now on the surface, taken before anything else can reach it.
    if (!SaveBitmap24(ShowBox->Shown(), fileName))
        QMessageBox::critical(this, kAppTitle, "Cannot create file " + fileName);
}

// ---- View switches and tool bar ---------------------------------------------------------

void TMainForm::Grid1Click() {
    // Copied from the check mark rather than inverted, so the menu and the setting cannot drift
    // apart.
    S.Settings.GridVisible = Grid1->isChecked();
    ShowBoxPaint();
}

void TMainForm::Snaptogrid1Click() {
    // Nothing on screen changes: snapping acts on the next point resolved.
    S.Settings.SnapToGrid = Snaptogrid1->isChecked();
}

void TMainForm::Numbering1Click() {
    S.Settings.Numbering = Numbering1->isChecked();
    ShowBoxPaint();
}

void TMainForm::Sidereference1Click() {
    S.Settings.SideReference = Sidereference1->isChecked();
    ShowBoxPaint();
}

void TMainForm::Wireframe1Click() {
    S.Settings.Wireframe = Wireframe1->isChecked();
    ShowBoxPaint();
}

void TMainForm::Buttonbar1Click() {
    const bool shown = Buttonbar1->isChecked();
    buttonPanel->setHidden(!shown);
    const int change = shown ? kButtonPanelHeight : -kButtonPanelHeight;
    // The window gives or takes the bar's height so that the surface, and with it the zoom, stays
    // as it was: hiding the bar turns a height of 390 into 357.
    SetClientSize({width(), height() + change});
    S.Settings.ButtonBar = shown;
}

void TMainForm::Changegridspacing1Click() {
    GridSizeBox->SpinEdit1->setValue(S.Settings.SizeValue);
    GridSizeBox->exec();
    // Reads text that was typed but not yet taken as a value. The spacing is stored however the
    // box was closed, so there is no cancelling here.
    GridSizeBox->SpinEdit1->interpretText();
    S.Settings.SizeValue = GridSizeBox->SpinEdit1->value();
    ShowBoxPaint();
}

void TMainForm::CCWButtonClick() {
    // A click that leaves the button raised changes nothing, and the row shown last stays.
    if (!CCWButton->isChecked()) return;
    CWButtons->hide();
    CCWButtons->show();
}

void TMainForm::CWButtonClick() {
    if (!CWButton->isChecked()) return;
    CCWButtons->hide();
    CWButtons->show();
}

void TMainForm::GroupButtonRaised(QToolButton* button) {
    // The draw tool follows its button, so tool, cursor and button never disagree.
    if (button == DrawElemButton) Guarded([&] { DrawNewElement1Click(S, false); });
}

void TMainForm::About1Click() {
    AboutBox->exec();
}

// ---- Zoom -------------------------------------------------------------------------------

QSize TMainForm::FrameExtra() const {
    // Everything around the surface: the window's frame, the menu, button and status bars, and the
    // panel's bevel and border.
    return frameGeometry().size() - ShowBox->size();
}

bool TMainForm::ResetView(double factor) {
    // A hidden window may hold an old layout, and all the sums below start from the surface's
    // present size.
    if (!isVisible()) LayOutNow();
    const QSize extra = FrameExtra();
    // Tested before any resize, so a factor that does not fit leaves the window as it is and the
    // caller can report it.
    if (!FactorFits(factor, extra.width(), extra.height())) return false;
    const SurfaceSize surface = SurfaceForFactor(factor);
    // Width first: the bars may need another height in a window of another width.
    SetClientSize({width() + surface.Width - ShowBox->width(), height()});
    // The surface's height is read again, after the first call has laid the window out. If the
    // window is then 390 high, its surface 300 and the wanted surface 320, the window becomes 410
    // high.
    SetClientSize({width(), height() + surface.Height - ShowBox->height()});
    return true;
}

void TMainForm::SetLastFactor(float factor) {
    // The value and its menu caption change together, so other code should set the factor through
    // here.
    S.LastFactor = factor;
    Resettolastfactor->setText(QString::fromStdString(LastFactorCaption(factor)));
}

void TMainForm::ResetWindow1Click() {
    // The answer is dropped: where 1:1 does not fit, the window quietly keeps its size.
    ResetView(1.0);
}

void TMainForm::ResettolastfactorClick() {
    if (!ResetView(S.LastFactor)) ShowPlainMessage(this, "Invalid factor value.");
}

void TMainForm::ResetWindowFactor1Click() {
    // However the dialog closes, its text is taken.
    ResetFactor->exec();
    const std::optional<double> factor = TextToFloat(ResetFactor->Edit1->text().toStdString());
    // The empty case is tested first, so `*factor` is read only when the text was a number.
    // Returning here keeps the old last factor after a bad entry.
    if (!factor || !ResetView(*factor)) {
        ShowPlainMessage(this, "Invalid factor value.");
        return;
    }
    // Kept as a float, so a later reset uses the nearest float to what was typed: 1.1 comes back
    // as about 1.10000002.
    SetLastFactor(static_cast<float>(*factor));
}
