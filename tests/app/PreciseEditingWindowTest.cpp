// Exact work through the real window: the arrow keys, Escape, Move Precisely, Snap To Corners
// with its marker, Select All and the measurement field, all reached by the window's own key
// and mouse events.
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <QStatusBar>
#include <QToolButton>
#include <fstream>
#include <set>
#include <sstream>

#include "app/HistoryPanel.h"
#include "app/MovePreciselyDialog.h"
#include "keys/Shortcuts.h"
#include "app/StatusFields.h"
#include "editor/HistoryCommands.h"
#include "picture/Picture.h"
#include "settings/Preferences.h"
#include "ui_support/DialogDriver.h"
#include "ui_support/FormFixture.h"
#include "ui_support/WindowParts.h"
#include "view/ViewTransform.h"

namespace cse {

// Readable failures.
static void PrintTo(const Point& p, std::ostream* out) {
    *out << '(' << p.x << ", " << p.y << ')';
}

namespace {

CornerPoints Square(int left, int top, int size) {
    return {{{left, top}, {left, top - size}, {left + size, top - size}, {left + size, top}}};
}

class PreciseEditingWindowTest : public FormFixture {
  protected:
    // First-run settings: grid shown, snapping on, spacing 10, a 200 x 198 surface.
    void SetUp() override {
        usePreferences = true;
        Start();
        PlaceScene();
    }
    void PlaceScene() {
        Place(1, Square(-60, 40, 40)); // (-60,40) (-60,0) (-20,0) (-20,40)
        Place(2, {{{13, 37}, {8, -18}, {57, -23}, {61, 33}}});
        state->document.modified = false;
        form->repaintSurface();
    }
    Element& Place(int n, const CornerPoints& corners) {
        Element& e = state->elements[n];
        e.init(true, corners);
        for (Corner& c : e.corners)
            c.setPosition(c.position());
        return e;
    }
    Point At(int n, int k) const { return state->elements[n].corners[k].position(); }

    // The window system's own path for keys and the mouse: the window's QWindow, which hands
    // them to its shortcuts and widgets as a real keyboard and mouse would.
    QWindow* Window() const { return form->windowHandle(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(Window(), key, mods);
    }
    QPoint InWindow(Point model) const {
        const Point p = modelToScreen(state->view, model);
        return surfaceOf(*form)->mapTo(form.get(), QPoint(p.x, p.y));
    }
    void Press(Point model) { QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow(model)); }
    void MoveTo(Point model) { QTest::mouseMove(Window(), InWindow(model)); }
    void Release(Point model) {
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(model));
    }
    // A move with the modifiers a real event would carry: QTest's moves carry none.
    void MoveWith(Point model, Qt::KeyboardModifiers keys) {
        const Point p = modelToScreen(state->view, model);
        const QPoint at(p.x, p.y);
        QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(surfaceOf(*form)->mapToGlobal(at)),
                      Qt::NoButton, Qt::LeftButton, keys);
        QApplication::sendEvent(surfaceOf(*form), &e);
    }

    std::string UndoText() const {
        return commandOf(*form, "edit.undo")->text().remove('&').toStdString();
    }
    QString Measurement() const { return statusFieldsOf(*form)->measurementText(); }
    static void Settle() { RunQueued(); }
};

// ---- Arrow keys ---------------------------------------------------------------------------

TEST_F(PreciseEditingWindowTest, ArrowKeysNudgeTheSelectionAndABurstIsOneStep) {
    state->elements[2].corners[3].selected = true; // (57, -23), off the grid
    Key(Qt::Key_Left);
    EXPECT_EQ(At(2, 3), (Point{40, -23})) << "one spacing, snapped along the press's axis";
    Key(Qt::Key_Left);
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(At(2, 3), (Point{30, 70}));
    EXPECT_TRUE(state->document.modified);
    EXPECT_EQ(UndoText(), "Undo Nudge");
    EXPECT_EQ(Measurement(), "at 30, 70");
    EXPECT_EQ(Picture(), [&] {
        QImage expected(Surface(), QImage::Format_RGB32);
        paintCrossSection(*state, expected);
        return expected;
    }()) << "shown at once";
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(At(2, 3), (Point{57, -23})) << "the three presses were one step";
    EXPECT_FALSE(commandOf(*form, "edit.undo")->isEnabled());
}

TEST_F(PreciseEditingWindowTest, ArrowKeysWithNothingSelectedChangeNothing) {
    const QImage before = Picture();
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        Key(key);
    EXPECT_FALSE(state->document.modified);
    EXPECT_FALSE(commandOf(*form, "edit.undo")->isEnabled());
    EXPECT_EQ(Picture(), before);
}

// Saved, then moved away and back in one burst: nothing to save, so closing asks nothing.
TEST_F(PreciseEditingWindowTest, ABurstBackToTheSavedDrawingLeavesNothingToSave) {
    const std::string file = configDir.filePath("saved.cs").toStdString();
    ASSERT_TRUE(state->document.saveAs(file));
    ASSERT_FALSE(state->document.modified);
    state->elements[1].selected = true;
    Key(Qt::Key_Right);
    EXPECT_TRUE(state->document.modified);
    Key(Qt::Key_Left);
    EXPECT_FALSE(state->document.modified);
    EXPECT_FALSE(commandOf(*form, "edit.undo")->isEnabled());
    form->close();
    EXPECT_TRUE(dialogs.seen.empty()) << "closing asked about unsaved changes";
}

// A corner at the right edge, off the grid across: Right leaves it where it is, Left moves
// it along X only.
TEST_F(PreciseEditingWindowTest, ACornerMovesOnlyTheWayOfTheKeyOrStays) {
    Place(3, {{{100, -73}, {80, -90}, {90, -90}, {95, -80}}});
    state->document.modified = false;
    state->elements[3].corners[1].selected = true;
    form->repaintSurface();
    Key(Qt::Key_Right);
    EXPECT_EQ(At(3, 1), (Point{100, -73}));
    EXPECT_FALSE(state->document.modified);
    EXPECT_FALSE(commandOf(*form, "edit.undo")->isEnabled());
    Key(Qt::Key_Left);
    EXPECT_EQ(At(3, 1), (Point{90, -73}));
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(At(3, 1), (Point{90, -73})) << "ten spacings down would leave the area";
}

// A burst ends at a save and where it comes back to its start: Undo and Redo reach the saved
// drawing, unmodified, and never take back two bursts at once.
TEST_F(PreciseEditingWindowTest, BurstsEndAtASaveAndBackAtTheirStart) {
    ASSERT_TRUE(state->document.saveAs(configDir.filePath("saved.cs").toStdString()));
    state->elements[1].selected = true;
    Key(Qt::Key_Right);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(state->document.modified);
    const Point saved = At(1, 1);
    ASSERT_EQ(saved, (Point{-50, 40}));
    Key(Qt::Key_Right);
    Key(Qt::Key_Left); // back at the burst's start: its step goes
    Key(Qt::Key_Right);
    EXPECT_EQ(At(1, 1), (Point{-40, 40}));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(At(1, 1), saved);
    EXPECT_FALSE(state->document.modified) << "the saved drawing";
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(At(1, 1), (Point{-60, 40}));
    EXPECT_FALSE(commandOf(*form, "edit.undo")->isEnabled());
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(At(1, 1), saved);
    EXPECT_FALSE(state->document.modified);
}

// ---- Escape -------------------------------------------------------------------------------

TEST_F(PreciseEditingWindowTest, EscapeCancelsAHeldDragAndTheButtonIsIgnoredUntilItsRelease) {
    state->elements[1].selected = true;
    form->repaintSurface();
    const QImage before = Picture();
    Press({-40, 20});
    MoveTo({-30, 20});
    MoveTo({0, -10});
    ASSERT_EQ(At(1, 1), (Point{-20, 10})) << "moved with the pointer, by (40, -30)";
    Key(Qt::Key_Escape);
    EXPECT_EQ(At(1, 1), (Point{-60, 40}));
    EXPECT_EQ(Picture(), before);
    EXPECT_FALSE(state->document.modified);
    MoveTo({30, -30});
    EXPECT_EQ(At(1, 1), (Point{-60, 40}));
    Release({-40, 20}); // where a click would toggle the selection: it does not
    EXPECT_TRUE(state->elements[1].selected);
    EXPECT_FALSE(commandOf(*form, "edit.undo")->isEnabled());
    EXPECT_FALSE(state->gesture.buttonDown());

    // With no button held, Escape clears the selection.
    state->elements[2].corners[1].selected = true;
    Key(Qt::Key_Escape);
    EXPECT_FALSE(state->elements[1].selected);
    EXPECT_FALSE(state->elements[2].corners[1].selected);
    EXPECT_FALSE(state->document.modified);
}

// After Escape every button is ignored until all are up: a second button's release leaves
// the wait on while the first is held, and pressing it again starts nothing. The read-out
// shows where the pointer is, as a move with no button would.
TEST_F(PreciseEditingWindowTest, AfterEscapeEveryButtonIsIgnoredUntilAllAreUp) {
    state->elements[1].selected = true;
    Press({-40, 20});
    MoveTo({-30, 20});
    MoveTo({5, -15});
    ASSERT_EQ(state->selectionTool.step(), SelectionStep::ElementDragging);
    ASSERT_TRUE(readoutOf(*form)->text().startsWith("LP: "));
    Key(Qt::Key_Escape);
    EXPECT_EQ(readoutOf(*form)->text(), "0, -10") << "the grid point under the pointer";
    const QPoint second = InWindow({5, -15});
    QTest::mousePress(Window(), Qt::RightButton, {}, second);
    QTest::mouseRelease(Window(), Qt::RightButton, {}, second);
    EXPECT_EQ(state->gesture.phase, GesturePhase::Cancelled) << "the left button is held";
    QTest::mousePress(Window(), Qt::RightButton, {}, InWindow({-40, 20}));
    MoveTo({-10, 20});
    EXPECT_EQ(state->gesture.phase, GesturePhase::Cancelled);
    EXPECT_EQ(At(1, 1), (Point{-60, 40}));
    QTest::mouseRelease(Window(), Qt::RightButton, {}, InWindow({-10, 20}));
    EXPECT_EQ(state->gesture.phase, GesturePhase::Cancelled);
    Release({-10, 20});
    EXPECT_EQ(state->gesture.phase, GesturePhase::Idle);
    EXPECT_EQ(At(1, 1), (Point{-60, 40}));
    EXPECT_TRUE(state->elements[1].selected);
    EXPECT_FALSE(commandOf(*form, "edit.undo")->isEnabled());
}

// A corner drag hides the pointer; Escape shows it again.
TEST_F(PreciseEditingWindowTest, EscapeDuringACornerDragShowsThePointerAgain) {
    Press({-20, 40});
    MoveTo({0, 30});
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    Key(Qt::Key_Escape);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(At(1, 4), (Point{-20, 40}));
    Release({0, 30});
}

// A band and the draw tool's rectangle go from the surface at once, and the release that
// follows selects or draws nothing.
TEST_F(PreciseEditingWindowTest, EscapeWipesABandAndTheDrawToolsRectangle) {
    state->elements[2].corners[1].selected = true;
    form->repaintSurface();
    const QImage before = Picture();
    for (const bool drawTool : {false, true}) {
        SCOPED_TRACE(drawTool ? "draw tool" : "band");
        if (drawTool) {
            buttonOf(*form, "toolBar.drawElement")->click();
            form->repaintSurface();
        }
        const QImage start = drawTool ? Picture() : before;
        Press({-90, -30});
        MoveTo({-70, -60});
        MoveTo({-40, -80});
        ASSERT_NE(Picture(), start) << "the band or rectangle shows";
        Key(Qt::Key_Escape);
        EXPECT_EQ(Picture(), start);
        MoveTo({-30, -90});
        EXPECT_EQ(Picture(), start);
        Release({-30, -90});
        EXPECT_FALSE(state->elements[3].used) << "nothing drawn";
        EXPECT_TRUE(state->elements[2].corners[1].selected) << "the band selected nothing";
        EXPECT_FALSE(commandOf(*form, "edit.undo")->isEnabled());
        EXPECT_FALSE(state->document.modified);
    }
}

// ---- Move Precisely -----------------------------------------------------------------------

TEST_F(PreciseEditingWindowTest, MovePreciselyPutsTheOneSelectedCornerWhereTyped) {
    state->elements[2].corners[3].selected = true;
    QString title, shownX, selectedX;
    bool xFocused = false;
    dialogs.Then([&](QWidget* w) {
        auto* d = qobject_cast<MovePreciselyDialog*>(w);
        title = d->windowTitle();
        shownX = d->xEdit->text();
        selectedX = d->xEdit->selectedText();
        xFocused = d->focusWidget() == d->xEdit;
        QTest::keyClicks(d->xEdit, "17");
        d->yEdit->setText("-23");
        QTest::keyClick(d->yEdit, Qt::Key_Return);
    });
    Key(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs.Kinds(), QStringList{"cse::MovePreciselyDialog"});
    EXPECT_EQ(title, "Move Corner To");
    EXPECT_EQ(shownX, "57");
    EXPECT_EQ(selectedX, "57");
    EXPECT_TRUE(xFocused);
    EXPECT_EQ(At(2, 3), (Point{17, -23})) << "off the grid, as typed";
    EXPECT_EQ(UndoText(), "Undo Move Precisely");
}

// The dialog driver is busy answering the dialog itself, so the box is answered here.
QString OkAndAnswerTheMessage(MovePreciselyDialog* d) { return ClickAndAnswerTheMessage(d->okButton); }

TEST_F(PreciseEditingWindowTest, MovePreciselyRefusesBadTextNamingTheRangeAndStaysOpen) {
    state->elements[1].selected = true; // (-60,40) (-60,0) (-20,0) (-20,40)
    QString title;
    QStringList messages;
    bool stillOpen = false;
    QString selectedAfterRefusal;
    dialogs.Then([&](QWidget* w) {
        auto* d = qobject_cast<MovePreciselyDialog*>(w);
        title = d->windowTitle();
        EXPECT_EQ(d->xEdit->text(), "0");
        EXPECT_EQ(d->yEdit->text(), "0");
        d->xEdit->setText("121");
        messages << OkAndAnswerTheMessage(d);
        stillOpen = d->isVisible();
        selectedAfterRefusal = d->xEdit->selectedText();
        d->xEdit->setText("5");
        d->yEdit->setText("x");
        messages << OkAndAnswerTheMessage(d);
        d->yEdit->setText("-101");
        messages << OkAndAnswerTheMessage(d);
        EXPECT_TRUE(d->isVisible());
        d->yEdit->setText("-6");
        d->okButton->click();
    });
    Key(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(title, "Move Selection By");
    EXPECT_TRUE(stillOpen) << "still open for another try";
    EXPECT_EQ(selectedAfterRefusal, "121");
    const QString range = "X must be a whole number from -40 to 120, and Y from -100 to 60, "
                          "so that every corner stays within -100 to 100.";
    EXPECT_EQ(messages, QStringList({range, "\"x\" is not a whole number. " + range, range}));
    EXPECT_EQ(At(1, 1), (Point{-55, 34}));
    EXPECT_EQ(At(1, 3), (Point{-15, -6}));
    EXPECT_EQ(UndoText(), "Undo Move Precisely");
    EXPECT_EQ(statusFieldsOf(*form)->measurementText(), "element 1");

    // Cancel changes nothing.
    dialogs.Then([](QWidget* w) {
        qobject_cast<MovePreciselyDialog*>(w)->xEdit->setText("9");
        QTest::keyClick(w, Qt::Key_Escape);
    });
    Activate();
    Key(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs.Kinds(),
              QStringList({"cse::MovePreciselyDialog", "cse::MovePreciselyDialog"}));
    EXPECT_EQ(At(1, 1), (Point{-55, 34}));
    Activate();
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(At(1, 1), (Point{-60, 40})) << "the move was one step";
    EXPECT_FALSE(commandOf(*form, "edit.undo")->isEnabled());
}

// One sign at most, and leading zeros are fine.
TEST_F(PreciseEditingWindowTest, MovePreciselyTakesOneSignAndLeadingZeros) {
    state->elements[2].corners[3].selected = true;
    QStringList messages;
    dialogs.Then([&](QWidget* w) {
        auto* d = qobject_cast<MovePreciselyDialog*>(w);
        d->xEdit->setText("+-5");
        d->yEdit->setText("0");
        messages << OkAndAnswerTheMessage(d);
        d->xEdit->setText("0000000000000000005");
        d->yEdit->setText("-00000000000000000000000007");
        d->okButton->click();
    });
    Key(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(messages, QStringList{"\"+-5\" is not a whole number. X and Y must be whole "
                                    "numbers from -100 to 100."});
    EXPECT_EQ(At(2, 3), (Point{5, -7}));
}

TEST_F(PreciseEditingWindowTest, MovePreciselyNeedsASelectionAndAFreeButton) {
    Key(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Select the corners or elements to move first."});
    dialogs.seen.clear();
    state->elements[1].selected = true;
    Press({-40, 20});
    MoveTo({-30, 20});
    commandOf(*form, "edit.movePrecisely")->trigger();
    Settle();
    EXPECT_TRUE(dialogs.seen.empty()) << "no dialog over a held button";
    EXPECT_EQ(state->selectionTool.step(), SelectionStep::ElementDragging);
    Release({-30, 20});
}

// ---- Snap To Corners ----------------------------------------------------------------------

TEST_F(PreciseEditingWindowTest, SnapToCornersIsOneActionInTheMenuAndOnTheToolBar) {
    QAction* snap = commandOf(*form, "view.snapToCorners");
    EXPECT_TRUE(menuOf(*form, "viewMenu")->actions().contains(snap));
    EXPECT_EQ(snap->text(), "Snap To &Corners");
    EXPECT_TRUE(snap->isCheckable());
    EXPECT_FALSE(snap->isChecked()) << "off until switched on";
    EXPECT_EQ(buttonOf(*form, "view.snapToCorners")->defaultAction(), snap);
    EXPECT_TRUE(buttonOf(*form, "view.snapToCorners")->isVisible());

    buttonOf(*form, "view.snapToCorners")->click();
    EXPECT_TRUE(snap->isChecked());
    EXPECT_TRUE(buttonOf(*form, "view.snapToCorners")->isChecked());
    EXPECT_TRUE(state->program.snapToCorners);
    EXPECT_EQ(Preferences(preferencesPath()).value("view.snapToCorners"), "1");
    snap->trigger();
    EXPECT_FALSE(buttonOf(*form, "view.snapToCorners")->isChecked());
    EXPECT_FALSE(state->program.snapToCorners);
    EXPECT_EQ(Preferences(preferencesPath()).value("view.snapToCorners"), "0");
    snap->trigger();

    // Kept in the editor's own file only: VARNEL.INI, which other tools read, never has it.
    form->close();
    EXPECT_TRUE(SettingsExist());
    EXPECT_EQ(ReadSettings().find("orner"), std::string::npos) << ReadSettings();
}

TEST_F(PreciseEditingWindowTest, SnapToCornersStartsAsTheEditorLeftIt) {
    form.reset();
    state.reset();
    preferences->setFlag("view.snapToCorners", true);
    Start();
    EXPECT_TRUE(commandOf(*form, "view.snapToCorners")->isChecked());
    EXPECT_TRUE(buttonOf(*form, "view.snapToCorners")->isChecked());
    EXPECT_TRUE(state->program.snapToCorners);
}

TEST_F(PreciseEditingWindowTest, ADraggedCornerLandsOnANearCornerWithAMarkThatIsNoPartOfThePicture) {
    commandOf(*form, "view.snapToCorners")->trigger();
    Press({-20, 40});
    MoveTo({0, 40});
    MoveTo({11, 35});
    EXPECT_EQ(At(1, 4), (Point{13, 37}));
    EXPECT_EQ(readoutOf(*form)->text(), "LP: 13, 37");
    const Point target = modelToScreen(state->view, {13, 37});
    ASSERT_EQ(surfaceOf(*form)->snapMarker(), (Point{13, 37}));
    EXPECT_EQ(surfaceOf(*form)->snapMarkerCentre(), QPointF(target.x + 0.5, target.y + 0.5));
    // The picture is what a repaint draws, with no mark in it; the surface shows the mark.
    QImage expected(Surface(), QImage::Format_RGB32);
    paintCrossSection(*state, expected);
    EXPECT_EQ(Picture(), expected);
    const QImage onScreen =
        surfaceOf(*form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(onScreen, expected);
    EXPECT_EQ(onScreen.pixelColor(target.x + 6, target.y), QColor(224, 0, 224));
    // The measurements: the displacement and the corner's two sides.
    EXPECT_EQ(Measurement(), QString::fromUtf8("\u0394 33, -3 | 73.1, 49.6"));

    // With the Meta key the drag snaps to nothing, the grid included: the corner follows
    // the pointer exactly.
    MoveWith({12, 36}, Qt::MetaModifier);
    EXPECT_EQ(At(1, 4), (Point{12, 36}));
    MoveWith({-3, 22}, Qt::MetaModifier);
    EXPECT_EQ(At(1, 4), (Point{-3, 22}));
    MoveWith({12, 36}, Qt::MetaModifier);
    EXPECT_EQ(surfaceOf(*form)->snapMarker(), std::nullopt);
    MoveWith({11, 35}, Qt::NoModifier);
    EXPECT_EQ(At(1, 4), (Point{13, 37}));
    Release({11, 35});
    EXPECT_EQ(At(1, 4), (Point{13, 37}));
    EXPECT_EQ(surfaceOf(*form)->snapMarker(), std::nullopt);
    EXPECT_EQ(Measurement(), "at 13, 37");
    EXPECT_EQ(UndoText(), "Undo Move Corners");
}

// ---- Select All ---------------------------------------------------------------------------

TEST_F(PreciseEditingWindowTest, CtrlShiftASelectsAllAndCtrlAStillAligns) {
    state->elements[1].corners[1].selected = true;
    state->elements[1].corners[1].anchor = true;
    state->elements[1].corners[4].selected = true;
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(At(1, 4), (Point{-60, 40})) << "aligned onto the anchor";
    EXPECT_FALSE(state->elements[1].selected);
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(state->elements[1].selected);
    EXPECT_TRUE(state->elements[2].selected);
    EXPECT_FALSE(state->elements[1].corners[1].selected);
    EXPECT_EQ(Measurement(), "2 elements");
    EXPECT_EQ(UndoText(), "Undo Align") << "selecting is no step";
}

// ---- The items ----------------------------------------------------------------------------

TEST_F(PreciseEditingWindowTest, EveryNewCommandIsAMenuItemAndNoKeyIsTakenTwice) {
    const QList<QAction*> edit = menuOf(*form, "editMenu")->actions();
    for (QAction* a : {commandOf(*form, "edit.selectAll"), commandOf(*form, "edit.selectNone"),
                       commandOf(*form, "edit.movePrecisely")})
        EXPECT_TRUE(edit.contains(a)) << a->text().toStdString();
    EXPECT_TRUE(edit.contains(menuOf(*form, "nudgeMenu")->menuAction()));
    QStringList nudges;
    for (QAction* a : nudgeActionsOf(*form)) {
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(menuOf(*form, "nudgeMenu")->actions().contains(a));
        nudges << a->text() + "=" + a->shortcut().toString();
    }
    EXPECT_EQ(nudges, QStringList({"Nudge Left=Left", "Nudge Right=Right", "Nudge Up=Up",
                                   "Nudge Down=Down", "Nudge Left 10 Steps=Shift+Left",
                                   "Nudge Right 10 Steps=Shift+Right",
                                   "Nudge Up 10 Steps=Shift+Up",
                                   "Nudge Down 10 Steps=Shift+Down"}));
    EXPECT_EQ(commandOf(*form, "edit.selectAll")->shortcut(), QKeySequence("Ctrl+Shift+A"));
    EXPECT_EQ(commandOf(*form, "edit.selectNone")->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(commandOf(*form, "edit.movePrecisely")->shortcut(), QKeySequence("Ctrl+Shift+M"));
    EXPECT_EQ(commandOf(*form, "edit.movePrecisely")->text(), "&Move Precisely...");

    std::set<QString> keys;
    for (QAction* a : form->findChildren<QAction*>())
        for (const QKeySequence& k : a->shortcuts())
            EXPECT_TRUE(keys.insert(k.toString()).second) << k.toString().toStdString();
}

// Every new item is a command of Edit > Keyboard Shortcuts, with its keys as defaults, and
// takes the user's own keys at the next start.
TEST_F(PreciseEditingWindowTest, TheNewCommandsAreListedForTheKeyEditorAndTakeTheUsersKeys) {
    std::map<QString, QString> listed;
    for (const Command& c : form->windowCommands())
        listed[c.id] = keysCaption(c.defaults);
    const std::pair<const char*, const char*> expected[] = {
        {"edit.selectAll", "Ctrl+Shift+A"},   {"edit.selectNone", "Esc"},
        {"edit.movePrecisely", "Ctrl+Shift+M"}, {"edit.nudgeLeft", "Left"},
        {"edit.nudgeRight", "Right"},         {"edit.nudgeUp", "Up"},
        {"edit.nudgeDown", "Down"},           {"edit.nudgeLeft10", "Shift+Left"},
        {"edit.nudgeRight10", "Shift+Right"}, {"edit.nudgeUp10", "Shift+Up"},
        {"edit.nudgeDown10", "Shift+Down"},   {"view.snapToCorners", ""},
    };
    for (const auto& [id, keys] : expected) {
        ASSERT_TRUE(listed.count(id)) << id;
        EXPECT_EQ(listed[id], keys) << id;
    }
    // The tool bar button is the menu item's, listed once.
    EXPECT_FALSE(listed.count(""));

    // The user's keys: J nudges left, and Left no longer does.
    form.reset();
    state.reset();
    preferences->set("keys/edit.nudgeLeft", "J");
    preferences->set("keys/view.snapToCorners", "F7");
    Start();
    PlaceScene();
    EXPECT_EQ(nudgeActionsOf(*form)[0]->shortcuts(), QList<QKeySequence>{QKeySequence("J")});
    state->elements[1].selected = true;
    Key(Qt::Key_Left);
    EXPECT_EQ(At(1, 1), (Point{-60, 40}));
    Key(Qt::Key_J);
    EXPECT_EQ(At(1, 1), (Point{-70, 40}));
    Key(Qt::Key_F7);
    EXPECT_TRUE(state->program.snapToCorners);
    EXPECT_TRUE(buttonOf(*form, "view.snapToCorners")->isChecked());
}

// The history panel lists a burst of arrow keys as one "Nudge" step as it grows, and a drag
// cancelled with Escape not at all. Arrow keys in the panel's list move in the list (and so
// through the history), not the drawing; a click on the drawing gives them back to it.
TEST_F(PreciseEditingWindowTest, TheHistoryPanelFollowsBurstsAndKeepsItsOwnArrowKeys) {
    commandOf(*form, "view.history")->trigger();
    HistoryPanel* panel = form->historyPanel();
    ASSERT_TRUE(panel->isVisible());
    auto rows = [&] {
        QStringList r;
        for (int n = 0; n < panel->list->count(); ++n)
            r << panel->list->item(n)->text();
        return r;
    };
    state->elements[1].selected = true;
    Key(Qt::Key_Right);
    EXPECT_EQ(rows(), QStringList({"Start", "Nudge"}));
    EXPECT_EQ(panel->currentRow(), 1);
    Key(Qt::Key_Right);
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(rows(), QStringList({"Start", "Nudge"}));
    EXPECT_EQ(At(1, 1), (Point{-40, 140}));
    // Back where the burst began: the step goes from the list at once.
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    EXPECT_EQ(At(1, 1), (Point{-60, 40}));
    EXPECT_EQ(rows(), QStringList({"Start"}));

    // A cancelled drag leaves no row.
    Key(Qt::Key_Right);
    Press({-40, 20});
    MoveTo({-30, 20});
    MoveTo({0, -10});
    Key(Qt::Key_Escape);
    Release({0, -10});
    Settle();
    EXPECT_EQ(rows(), QStringList({"Start", "Nudge"}));
    EXPECT_EQ(At(1, 1), (Point{-50, 40}));

    // In the list the arrow keys choose rows.
    panel->list->setFocus();
    ASSERT_TRUE(panel->list->hasFocus());
    Key(Qt::Key_Up);
    EXPECT_EQ(At(1, 1), (Point{-60, 40})) << "the row before the step: undone";
    EXPECT_EQ(panel->currentRow(), 0);
    Key(Qt::Key_Down);
    EXPECT_EQ(At(1, 1), (Point{-50, 40}));
    EXPECT_EQ(rows(), QStringList({"Start", "Nudge"}));
    // A click on the drawing (here on empty space, which also clears the selection).
    state->elements[2].corners[1].selected = true;
    Press({-90, -90});
    Release({-90, -90});
    state->elements[1].selected = true;
    Key(Qt::Key_Left);
    EXPECT_EQ(At(1, 1), (Point{-60, 40}));
    EXPECT_EQ(rows(), QStringList({"Start", "Nudge", "Nudge"}));
}

// ---- The measurement field ----------------------------------------------------------------

TEST_F(PreciseEditingWindowTest, TheMeasurementSitsBesideTheReadOutWithoutCuttingIt) {
    // At 1:1 beside the widest read-out: the read-out whole, the measurement after it.
    state->elements[1].selected = true;
    form->repaintSurface();
    statusFieldsOf(*form)->setReadout("LP: -100, -100");
    form->statusBar()->layout()->activate();
    QLabel* readout = readoutOf(*form);
    QLabel* measurement = statusFieldsOf(*form)->measurement;
    EXPECT_EQ(Surface(), QSize(200, 198));
    EXPECT_GE(readout->contentsRect().width(),
              readout->fontMetrics().horizontalAdvance(readout->text()));
    EXPECT_EQ(measurement->text(), "element 1");
    EXPECT_GT(measurement->x(), readout->geometry().right());
    EXPECT_TRUE(form->statusBar()->rect().contains(
        measurement->geometry().translated(statusFieldsOf(*form)->pos())));

    // Too long for the room left at 1:1: the later part goes first, then the first is cut;
    // what shows fits, and the whole text is in the tip.
    const QString whole = QString::fromUtf8("\u0394 -100, -100 | 141.4, 141.4");
    statusFieldsOf(*form)->setMeasurement(whole);
    EXPECT_FALSE(measurement->text().contains('|')) << measurement->text().toStdString();
    EXPECT_TRUE(measurement->text().endsWith(QString::fromUtf8("\u2026")));
    EXPECT_LE(measurement->fontMetrics().horizontalAdvance(measurement->text()),
              measurement->width());
    EXPECT_EQ(measurement->toolTip(), whole);
    // Wider, it shows whole, with no tip.
    ASSERT_TRUE(form->resetView(3.0));
    form->statusBar()->layout()->activate();
    statusFieldsOf(*form)->setMeasurement(whole);
    EXPECT_EQ(measurement->text(), whole);
    EXPECT_TRUE(measurement->toolTip().isEmpty());
    // A new selection replaces it at once.
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(measurement->text(), "2 elements");
}

// At 1:1 a read-out far wider than its usual place and the measurement each show their
// whole text, or their first 8 characters and "…" with the whole text in the tip; so do the
// read-out and the autosave indicator once it shows, the measurement then keeping what is
// left, never nothing. None covers another and the window keeps its size.
TEST_F(PreciseEditingWindowTest, AtFactorOneEveryFieldShowsAtLeastItsFirstCharacters) {
    state->elements[1].selected = true;
    form->repaintSurface();
    const QString wide = "LP: -99999988, -99999988";
    statusFieldsOf(*form)->setReadout(wide);
    struct Field {
        QLabel* label;
        QString whole;
    };
    const Field readout{readoutOf(*form), wide};
    const Field measurement{statusFieldsOf(*form)->measurement, "element 1"};
    const Field indicator{partOf<QLabel>(*form, "autosaveIndicator"), "Autosave off"};
    auto settle = [&] {
        form->statusBar()->layout()->activate();
        QCoreApplication::processEvents();
    };
    auto showsItsStart = [](const Field& f) {
        SCOPED_TRACE(f.whole.toStdString());
        const QString shown = f.label->text();
        EXPECT_TRUE(f.label->isVisible());
        EXPECT_LE(f.label->fontMetrics().horizontalAdvance(shown), f.label->contentsRect().width())
            << shown.toStdString();
        if (shown == f.whole) return;
        EXPECT_TRUE(shown.startsWith(f.whole.left(8))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QString::fromUtf8("\u2026"))) << shown.toStdString();
        EXPECT_TRUE(f.label->toolTip().contains(f.whole)) << f.label->toolTip().toStdString();
    };
    auto apart = [&](std::initializer_list<Field> fields) {
        QRect taken;
        for (const Field& f : fields) {
            const QRect place(f.label->mapTo(form.get(), QPoint(0, 0)), f.label->size());
            EXPECT_FALSE(place.intersects(taken)) << f.whole.toStdString();
            EXPECT_TRUE(form->rect().contains(place)) << f.whole.toStdString();
            taken |= place;
        }
    };
    settle();
    showsItsStart(readout);
    EXPECT_NE(readout.label->text(), wide) << "cut, at factor 1";
    EXPECT_EQ(measurement.label->text(), measurement.whole);
    apart({readout, measurement});

    form->showAutosaveProblem(std::string("the disk is full"));
    settle();
    EXPECT_EQ(Surface(), QSize(200, 198));
    for (const Field& f : {readout, measurement, indicator})
        showsItsStart(f);
    EXPECT_TRUE(indicator.label->toolTip().contains("the disk is full"));
    apart({readout, measurement, indicator});

    // A short read-out, as over the drawing, with the same two beside it.
    const Field shortReadout{readoutOf(*form), "-20, -10"};
    statusFieldsOf(*form)->setReadout(shortReadout.whole);
    settle();
    for (const Field& f : {shortReadout, measurement, indicator})
        showsItsStart(f);
    apart({shortReadout, measurement, indicator});
    statusFieldsOf(*form)->setReadout(wide);

    // With room again, each is whole, with no tip of its own.
    ASSERT_TRUE(form->resetView(3.0));
    settle();
    for (const Field& f : {readout, measurement, indicator})
        EXPECT_EQ(f.label->text(), f.whole);
    EXPECT_TRUE(readout.label->toolTip().isEmpty());
    EXPECT_FALSE(indicator.label->toolTip().contains("Autosave off"));
}

// The autosave indicator keeps its place whole at 1:1: the measurement gives way to it.
TEST_F(PreciseEditingWindowTest, TheAutosaveIndicatorAndTheReadOutStayWhole) {
    state->elements[1].selected = true;
    form->repaintSurface();
    form->showAutosaveProblem(std::string("the disk is full"));
    statusFieldsOf(*form)->setReadout("LP: -100, -100");
    form->statusBar()->layout()->activate();
    QCoreApplication::processEvents();
    QLabel* indicator = partOf<QLabel>(*form, "autosaveIndicator");
    QLabel* readout = readoutOf(*form);
    EXPECT_GE(indicator->contentsRect().width(),
              indicator->fontMetrics().horizontalAdvance(indicator->text()));
    EXPECT_GE(readout->contentsRect().width(),
              readout->fontMetrics().horizontalAdvance(readout->text()));
    const QRect fields = statusFieldsOf(*form)->geometry();
    EXPECT_FALSE(fields.intersects(indicator->geometry()));
    EXPECT_EQ(statusFieldsOf(*form)->measurementText(), "element 1");
}
} // namespace

} // namespace cse
