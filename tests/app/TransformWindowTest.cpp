// Edit > Transform..., Edit > Duplicate and Edit > Array... through the real window: the
// menus' keys, the dialogs' fields, the preview over the drawing and the history.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "app/TransformDialogs.h"
#include "app/WindowCommands.h"
#include "editor/MovePrecisely.h"
#include "keys/KeyConflicts.h"
#include "picture/Picture.h"
#include "support/TableLinks.h"
#include "ui_support/DialogDriver.h"
#include "ui_support/FormFixture.h"
#include "ui_support/WindowParts.h"
#include "view/ViewTransform.h"

namespace cse {

namespace {

// Runs the transform commands on a fixed drawing of two linked squares, sending mouse and key
// events to the real window. The helpers take points in the drawing's own units and turn them into
// window positions, and they give corners, undo text and overlay back in forms that a test can
// compare. The elements are set up directly and not by commands, so each test begins with an empty
// history.
class TransformWindowTest : public FormFixture {
  protected:
    void SetUp() override {
        // Start comes first, since it makes the session and the window that the lines below work
        // on.
        Start();
        Place(1, Square40(-60, 40)); // (-60,40) (-60,0) (-20,0) (-20,40)
        Place(2, Square40(-20, 40)); // (-20,40) (-20,0) (20,0) (20,40)
        // Element 1's right side and element 2's left side are the same line, x = -20 from 0 to
        // 40, so the link is a true one before a test moves either of them.
        linkSlots(state->elements, 1, RightSide, 2, LeftSide);
        // Setting up the drawing should not count as an unsaved change.
        state->document.modified = false;
        // The elements were changed behind the window's back, so the picture has to be drawn again
        // before a test compares it.
        form->repaintSurface();
    }
    // Corners run from the top left down, across and up again. Y grows upwards, so the lower edge
    // is top - 40.
    static CornerPoints Square40(int left, int top) {
        return {{{left, top}, {left, top - 40}, {left + 40, top - 40}, {left + 40, top}}};
    }
    // Fills slot n directly: no history step is made and nothing is selected.
    void Place(int n, const CornerPoints& corners) {
        Element& e = state->elements[n];
        e.init(true, corners);
        for (Corner& c : e.corners) c.setPosition(c.position());
    }
    // All four corners in one string, such as "-60,40 -60,0 -20,0 -20,40", so that a single
    // comparison checks both places and order and a failure shows the whole element.
    std::string Corners(int n) const {
        std::string out;
        for (const auto& c : state->elements[n].corners)
            out += (out.empty() ? "" : " ") + std::to_string(c.x) + "," + std::to_string(c.y);
        return out;
    }
    // Mouse events go to the native window and not to a widget, so Qt itself finds the widget
    // under the point. The handle exists because Start has shown the window.
    QWindow* Window() const { return form->windowHandle(); }
    // Goes from the drawing's units to the surface's pixels, then adds the surface's place within
    // the form, since events sent to the window count from the form's corner.
    QPoint InWindow(Point model) const {
        const Point p = modelToScreen(state->view, model);
        return surfaceOf(*form)->mapTo(form.get(), QPoint(p.x, p.y));
    }
    void Click(Point model) {
        QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow(model));
    }
    void Drag(Point from, Point to) {
        QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow(from));
        // A first move to the halfway point, then one to the end, so the surface sees a movement
        // under way and not a single jump. From (-30,-5) to (-30,-25) the halfway point is
        // (-30,-15).
        QTest::mouseMove(Window(), InWindow({(from.x + to.x) / 2, (from.y + to.y) / 2}));
        QTest::mouseMove(Window(), InWindow(to));
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(to));
    }
    // Alt+E, then the item's letter in the Edit menu.
    void EditMenu(Qt::Key letter) {
        Activate();
        QTest::keyClick(form.get(), Qt::Key_E, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        // A failed assertion returns from this helper alone; the calling test goes on, so its own
        // checks on the dialogs must catch a menu that did not open.
        ASSERT_NE(popup, nullptr);
        // The letter goes to the popup, which handles the keys while it is open. The letter is the
        // one marked in the item's text: F for "Trans&form..." and Y for "Arra&y...".
        QTest::keyClick(popup, letter);
    }
    std::string UndoText() const {
        return commandOf(*form, "edit.undo")->text().remove('&').toStdString();
    }
    // How many pixels of the surface as it shows on screen differ from the picture it shows:
    // what is drawn over the picture.
    int OverlaidPixels() const {
        // Both images are brought to RGB32 so that their pixels compare like for like. Images of
        // different sizes give -1, which cannot be mistaken for the 0 of a surface with nothing
        // drawn over it.
        const QImage shot =
            surfaceOf(*form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage picture = Picture().convertToFormat(QImage::Format_RGB32);
        if (shot.size() != picture.size()) return -1;
        int differ = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) differ += shot.pixel(x, y) != picture.pixel(x, y);
        return differ;
    }
};

// Presses OK where a refusal is expected and gives back the message that came up. It takes the
// base class of both dialogs, so the transform and the array tests share it.
QString OkAndAnswer(TypedDialog* d) { return ClickAndAnswerTheMessage(d->okButton); }

TEST_F(TransformWindowTest, TheTransformDialogPreviewsTheResultAndCountsTheLinksThatBreak) {
    Click({-40, 20}); // element 1
    ASSERT_TRUE(state->elements[1].selected);
    // Taken after the click, so the selection is already in it and the preview is all that could
    // make a later picture differ.
    const QImage pictureBefore = Picture();
    QString firstStatus, statusAfterTurn, statusBothTurned;
    // What is seen while the dialog is open is kept in these locals, because the preview is gone
    // by the time EditMenu returns.
    std::optional<TransformPreview> shownWhileOpen;
    int overlaidWhileOpen = -1;
    QImage pictureWhileOpen;
    // Runs while the dialog is open, inside the EditMenu call below. It must end by closing the
    // dialog, here with Return, or that call would not come back.
    dialogs.Then([&](QWidget* w) {
        auto* d = qobject_cast<TransformDialog*>(w);
        firstStatus = d->statusLabel->text();
        EXPECT_EQ(d->focusWidget(), d->angleEdit);
        QTest::keyClicks(d->angleEdit, "90"); // replaces the selected "0"
        d->pivot->originButton->click();
        statusAfterTurn = d->statusLabel->text();
        shownWhileOpen = surfaceOf(*form)->transformPreview();
        overlaidWhileOpen = OverlaidPixels();
        pictureWhileOpen = Picture();
        QTest::keyClick(d->angleEdit, Qt::Key_Return);
    });
    EditMenu(Qt::Key_F);
    ASSERT_EQ(dialogs.Kinds(), QStringList{"cse::TransformDialog"});
    // The fields start out as no change at all, so both linked sides still meet.
    EXPECT_EQ(firstStatus, "no link will break");
    EXPECT_EQ(statusAfterTurn, "1 link will break");
    ASSERT_TRUE(shownWhileOpen);
    ASSERT_EQ(shownWhileOpen->outlines.size(), 1u);
    // A quarter turn clockwise about the origin takes (x, y) to (y, -x): (-60, 40) goes to (40,
    // 60) and (-20, 0) goes to (0, 20).
    EXPECT_EQ(shownWhileOpen->outlines[0],
              (CornerPoints{{{40, 60}, {0, 60}, {0, 20}, {40, 20}}}));
    // Both sides of the link: element 1's as it would lie, element 2's where it is.
    ASSERT_EQ(shownWhileOpen->breaking.size(), 2u);
    EXPECT_EQ(shownWhileOpen->breaking[1], (std::pair{Point{-20, 40}, Point{-20, 0}}));
    EXPECT_GT(overlaidWhileOpen, 100) << "the outline and the breaking sides are drawn";
    EXPECT_EQ(pictureWhileOpen, pictureBefore) << "over the picture, never in it";

    EXPECT_EQ(Corners(1), "40,60 0,60 0,20 40,20");
    // Connections are stored one place above the side's number, hence the + 1.
    EXPECT_FALSE(state->elements[1].connections[RightSide + 1].connected);
    EXPECT_EQ(UndoText(), "Undo Rotate");
    EXPECT_FALSE(surfaceOf(*form)->transformPreview()) << "gone with the dialog";
    // Lets the repaint that removes the outline take place before the pixels are compared.
    RunQueued();
    EXPECT_EQ(OverlaidPixels(), 0);
    // Painting the drawing afresh into an image of the surface's size must give the same picture,
    // so no trace of the preview is left in it.
    QImage exported(Surface(), QImage::Format_RGB32);
    paintCrossSection(*state, exported);
    EXPECT_EQ(Picture(), exported);

    Activate();
    QTest::keyClick(Window(), Qt::Key_Z, Qt::ControlModifier);
    // A single undo brings back the corners and the link together.
    EXPECT_EQ(Corners(1), "-60,40 -60,0 -20,0 -20,40") << "one step";
    EXPECT_TRUE(state->elements[1].connections[RightSide + 1].connected);
}

// Typed values that cannot be had are said below the fields as they are typed, and OK
// refuses them with the message the core gives, the dialog staying open; a result outside
// the area gets Move Precisely's words. Cancel changes nothing.
TEST_F(TransformWindowTest, TheTransformDialogRefusesWhatCannotBeHadAndStaysOpen) {
    Click({-40, 20});
    QStringList statuses, messages;
    bool stillOpen = false;
    dialogs.Then([&](QWidget* w) {
        auto* d = qobject_cast<TransformDialog*>(w);
        d->scaleXEdit->setText("0");
        statuses << d->statusLabel->text();
        messages << OkAndAnswer(d);
        // About the origin the corner at x = -60 would go to -180, outside the area.
        d->scaleXEdit->setText("3");
        d->pivot->originButton->click();
        statuses << d->statusLabel->text();
        messages << OkAndAnswer(d);
        // The click selected a whole element and no corner, so there is no anchor to turn or scale
        // about.
        d->pivot->anchorButton->click();
        statuses << d->statusLabel->text();
        stillOpen = d->isVisible();
        EXPECT_FALSE(surfaceOf(*form)->transformPreview());
        // About its own centre at x = -40 the element doubles from 20 to 40 on each side and
        // reaches from -80 to 0, which fits, so the preview comes back after the refusals.
        d->scaleXEdit->setText("2");
        d->pivot->centreButton->click();
        EXPECT_TRUE(surfaceOf(*form)->transformPreview());
        d->cancelButton->click();
    });
    EditMenu(Qt::Key_F);
    const QString factors = "The scale factors must be numbers greater than 0.";
    const QString area = QString::fromStdString(areaMessage());
    EXPECT_EQ(messages, QStringList({factors, area}));
    EXPECT_EQ(statuses, QStringList({factors, area,
                                     "There is no anchor corner to transform about: select a "
                                     "corner first, or choose another pivot."}));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(Corners(1), "-60,40 -60,0 -20,0 -20,40");
    // Neither the refused tries nor the cancelled preview left a step in the history.
    EXPECT_FALSE(commandOf(*form, "edit.undo")->isEnabled());
    EXPECT_FALSE(surfaceOf(*form)->transformPreview());
}

TEST_F(TransformWindowTest, TransformAndArrayNeedASelectionAndAFreeButton) {
    // With nothing selected, each command shows its message in place of its dialog.
    EditMenu(Qt::Key_F);
    EditMenu(Qt::Key_Y);
    EXPECT_EQ(dialogs.Texts(), QStringList({"Select the corners or elements to transform first.",
                                            "Select the elements to copy first."}));
    dialogs.seen.clear();
    state->elements[1].selected = true;
    // The button stays down through the three commands below; the selection is there, so the held
    // button is the one reason left for them to do nothing.
    QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow({-40, 20}));
    QTest::mouseMove(Window(), InWindow({-30, 20}));
    commandOf(*form, "edit.transform")->trigger();
    commandOf(*form, "edit.array")->trigger();
    commandOf(*form, "edit.duplicate")->trigger();
    // Gives a dialog that was merely queued the chance to appear, so that the empty list below
    // means something.
    RunQueued();
    EXPECT_TRUE(dialogs.seen.empty());
    // Slot 3 is the first free one, where a copy would have gone.
    EXPECT_FALSE(state->elements[3].used);
    // Ends the gesture, so the window is not closed with a drag still going on.
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow({-30, 20}));
}

// Ctrl+D makes the copy one spacing right and down; dragged somewhere, the next Ctrl+D puts
// its copy at the same offset again.
TEST_F(TransformWindowTest, CtrlDDuplicatesAndRepeatsTheOffsetOfADraggedCopy) {
    Click({-40, 20});
    Activate();
    QTest::keyClick(Window(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(state->elements[3].used);
    // One spacing is 10 here: the top left corner goes from (-60, 40) to (-50, 30).
    EXPECT_EQ(Corners(3), "-50,30 -50,-10 -10,-10 -10,30");
    EXPECT_TRUE(state->elements[3].selected);
    EXPECT_FALSE(state->elements[1].selected);
    EXPECT_EQ(UndoText(), "Undo Duplicate");
    // Dragged by its body, which lies below element 2's: 30 down in all.
    Drag({-30, -5}, {-30, -25});
    // corners[1] is the top left corner, since corners count from 1. The drag by 20 takes it from
    // 30 to 10, so against the original's 40 the offset is -30 and the next copy belongs at (-40,
    // -20). The offset is read from where the drag really ended, and the check that it is below
    // -10 shows that the drag moved the copy at all.
    const Point copyAt = state->elements[3].corners[1].position();
    ASSERT_EQ(copyAt.x, -50);
    const int down = copyAt.y - 40;
    ASSERT_LT(down, -10);
    Activate();
    QTest::keyClick(Window(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(state->elements[4].used);
    EXPECT_EQ(state->elements[4].corners[1].position(), (Point{-40, copyAt.y + down}));
    EXPECT_TRUE(dialogs.seen.empty());

    // Full: the message names the free slots.
    for (int n = 5; n <= kMaxElements; ++n) Place(n, Square40(-100, -60));
    Activate();
    QTest::keyClick(Window(), Qt::Key_D, Qt::ControlModifier);
    RunQueued();
    EXPECT_EQ(dialogs.Texts(), QStringList{"Duplicate needs 1 free slot, but no slot is free."});
}

TEST_F(TransformWindowTest, TheArrayDialogMakesARowOfLinkedCopies) {
    Click({0, 20}); // element 2
    QStringList messages;
    bool linkShownChecked = false;
    dialogs.Then([&](QWidget* w) {
        auto* d = qobject_cast<ArrayDialog*>(w);
        linkShownChecked = d->linkTouchingBox->isChecked();
        QTest::keyClicks(d->countEdit, "0");
        messages << OkAndAnswer(d);
        d->countEdit->setText("2");
        d->offsetXEdit->setText("40");
        d->offsetYEdit->setText("0");
        d->angleEdit->setText("0");
        // Element 2's right edge is at 20 and each copy adds 40: 60, 100, 140. The area ends at
        // 100, so two copies fit and three are refused as a whole.
        d->countEdit->setText("3"); // the third copy would reach 140
        messages << OkAndAnswer(d);
        d->countEdit->setText("2"); // the second reaches 100 and fits
        QTest::keyClick(d->countEdit, Qt::Key_Return);
    });
    EditMenu(Qt::Key_Y);
    // The message boxes of the two refused tries are in the list as well, so just the first entry
    // is the dialog.
    ASSERT_EQ(dialogs.Kinds().first(), "cse::ArrayDialog");
    EXPECT_TRUE(linkShownChecked) << "on by default";
    EXPECT_EQ(messages, QStringList({"The number of copies must be a whole number from 1 to 49.",
                                     QString::fromStdString(areaMessage())}));
    EXPECT_EQ(Corners(3), "20,40 20,0 60,0 60,40");
    EXPECT_EQ(Corners(4), "60,40 60,0 100,0 100,40");
    // The links form a chain, 2 to 3 and 3 to 4: each copy is linked to the one before it and not
    // back to the original.
    EXPECT_EQ(state->elements[2].connections[RightSide + 1].otherSlot, 3);
    EXPECT_TRUE(state->elements[3].connections[RightSide + 1].connected);
    EXPECT_EQ(state->elements[3].connections[RightSide + 1].otherSlot, 4);
    EXPECT_EQ(UndoText(), "Undo Array");
}

// Each has its id in the keys list, sits after the classic items of Edit, and Ctrl+D clashes
// with no other key.
TEST_F(TransformWindowTest, TheCommandsAreListedAfterTheClassicItemsAndCtrlDIsFree) {
    QStringList ids;
    for (QAction* a : menuOf(*form, "editMenu")->actions()) ids << a->objectName();
    const qsizetype transform = ids.indexOf("edit.transform");
    // indexOf gives -1 for an id that is absent, so this also fails if the transform item is
    // missing from the menu.
    ASSERT_GT(transform, ids.indexOf("edit.movePrecisely"));
    EXPECT_GT(transform, ids.indexOf("edit.separateVertices"));
    EXPECT_EQ(ids.indexOf("edit.duplicate"), transform + 1);
    EXPECT_EQ(ids.indexOf("edit.array"), transform + 2);
    EXPECT_EQ(commandOf(*form, "edit.transform")->text(), "Trans&form...");
    EXPECT_EQ(commandOf(*form, "edit.array")->text(), "Arra&y...");
    EXPECT_EQ(commandOf(*form, "edit.duplicate")->shortcut(), QKeySequence("Ctrl+D"));

    const QList<Command> commands = form->windowCommands();
    // Keys and ids are collected in the order of the commands, so one index finds the same command
    // in all three lists.
    QList<KeyList> keys;
    QStringList listed;
    for (const Command& c : commands) {
        keys << c.defaults;
        listed << c.id;
    }
    EXPECT_TRUE(listed.contains("edit.transform"));
    EXPECT_TRUE(listed.contains("edit.duplicate"));
    EXPECT_TRUE(listed.contains("edit.array"));
    const QList<ReservedKey> reserved = reservedKeys(form->menuBar());
    EXPECT_FALSE(keysConflict(commands, keys, reserved));
    const int duplicate = static_cast<int>(listed.indexOf("edit.duplicate"));
    // The command's own index is passed so that its own hold on Ctrl+D does not count; the list
    // names the others, reserved keys included.
    EXPECT_TRUE(otherHolders(commands, keys, reserved, duplicate, QKeySequence("Ctrl+D")).isEmpty());
    // Given to another command as well, the key is seen to clash.
    keys[static_cast<int>(listed.indexOf("edit.array"))] = KeyList{QKeySequence("Ctrl+D")};
    EXPECT_TRUE(keysConflict(commands, keys, reserved));
}

} // namespace

} // namespace cse
