// The View menu, the zoom commands and the tool bar, driven through the main window.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include "app/GridSpacingDialog.h"
#include "picture/Picture.h"
#include "ui_support/FormFixture.h"
#include "ui_support/WindowParts.h"

namespace cse {

namespace {

// The red that a selected element is filled with. PictureHas compares colours exactly, so this
// must be the same value the painter uses.
const QColor kRed(255, 0, 0);

// Each test starts with a fresh main window, reaches actions, buttons and parts by name, and then
// checks both the stored state and the pixels. Answers to dialogs are queued in dialogs before the
// command is triggered, because trigger() returns only once the dialog has closed. Values captured
// inside a queued answer can therefore be read on the line after the trigger.
class ViewCommandsTest : public FormFixture {
  protected:
    void SetUp() override { Start(); }

    // Takes one copy of the picture and stops at the first exact match. A blended or nearly equal
    // shade does not count.
    bool PictureHas(const QColor& colour) const {
        const QImage image = Picture();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour) return true;
        return false;
    }
    // Writes straight into the slot and tells no one, so the picture keeps its old content until
    // something repaints it. The square is 100 units wide and centred on the origin.
    void AddSquare(int slot, bool selected) {
        Element& e = state->elements[slot];
        e.init(true, {{{-50, 50}, {-50, -50}, {50, -50}, {50, 50}}});
        e.selected = selected;
    }
};

TEST_F(ViewCommandsTest, ButtonBarChangesTheWindowNotTheSurface) {
    MainWindow& w = *form;
    const int height = w.height();
    const double scaleX = state->view.scaleX, scaleY = state->view.scaleY;
    commandOf(w, "view.buttonBar")->trigger();
    EXPECT_FALSE(partOf<QFrame>(w, "toolBar")->isVisible());
    EXPECT_FALSE(state->program.settings.toolBar);
    // The window gives up exactly the bar's 33 pixels, which is why the surface, and with it the
    // scale, stays as it was.
    EXPECT_EQ(w.height(), height - 33);
    EXPECT_EQ(Surface(), QSize(200, 198));
    EXPECT_EQ(state->view.scaleX, scaleX);
    EXPECT_EQ(state->view.scaleY, scaleY);

    // Reset Window (1:1) without the bar gives the same surface.
    commandOf(w, "view.resetWindow")->trigger();
    EXPECT_EQ(Surface(), QSize(200, 198));

    // The second trigger must undo the first completely, giving the 33 pixels back even though the
    // window was reset in between.
    commandOf(w, "view.buttonBar")->trigger();
    EXPECT_TRUE(partOf<QFrame>(w, "toolBar")->isVisible());
    EXPECT_TRUE(state->program.settings.toolBar);
    EXPECT_EQ(w.height(), height);
    EXPECT_EQ(Surface(), QSize(200, 198));
}

TEST_F(ViewCommandsTest, FactorDialogResizesAndRemembersTheFactor) {
    MainWindow& w = *form;
    dialogs.Then(DialogDriver::Type("2.5"));
    commandOf(w, "view.resetWindowFactor")->trigger();
    EXPECT_EQ(dialogs.Kinds(), QStringList{"cse::ZoomFactorDialog"});
    // The height is not simply 198 times the factor: it is 200 times the factor, less 2. For 2.5
    // that gives 500 - 2 = 498, and for 1 it gives 198.
    EXPECT_EQ(Surface(), QSize(500, 498));
    EXPECT_EQ(Picture().size(), QSize(500, 498));
    // The scale follows from the surface width in pixels, not from the typed factor: 500 pixels
    // give about 2.496, not 2.5.
    EXPECT_DOUBLE_EQ(state->view.scaleX, 500 * 0.004992511233150275);
    EXPECT_EQ(state->lastFactor, 2.5f);
    EXPECT_EQ(commandOf(w, "view.resetToLastFactor")->text(), "Reset To Last Factor (2.5:1)");

    // A plain reset goes back to 1:1 but must leave lastFactor alone, or the command after it
    // would have nothing to return to.
    commandOf(w, "view.resetWindow")->trigger();
    EXPECT_EQ(Surface(), QSize(200, 198));
    EXPECT_EQ(state->lastFactor, 2.5f);
    commandOf(w, "view.resetToLastFactor")->trigger();
    EXPECT_EQ(Surface(), QSize(500, 498));
}

// The factor is kept as a float, and 1.1 has no exact float. The nearest one, printed with 15
// significant digits, reads 1.10000002384186, while 2.5 is exact and prints short. The surface
// still comes out at whole pixels: 220 wide and 220 - 2 = 218 high.
TEST_F(ViewCommandsTest, SingleFactorShowsItsSinglePrecision) {
    dialogs.Then(DialogDriver::Type("1.1"));
    commandOf(*form, "view.resetWindowFactor")->trigger();
    EXPECT_EQ(Surface(), QSize(220, 218));
    EXPECT_EQ(commandOf(*form, "view.resetToLastFactor")->text(),
              "Reset To Last Factor (1.10000002384186:1)");
}

TEST_F(ViewCommandsTest, FactorsThatCannotBeShownAreRefused) {
    // Some of these are not numbers at all, and "2,5" fails because a comma is no decimal point
    // here. Others are numbers without a usable window: 0.001 would make the surface 0.2 pixels
    // wide, and 1e9 would make it 200 billion.
    for (const char* text : {"abc", "", "0", "-2", "inf", "nan", "1e9", "0.001", "2,5"}) {
        SCOPED_TRACE(text);
        // Forgets the dialogs of the previous round, so that the check below sees this round's
        // message alone.
        dialogs.seen.clear();
        const QSize window = form->size();
        dialogs.Then(DialogDriver::Type(text));
        commandOf(*form, "view.resetWindowFactor")->trigger();
        EXPECT_EQ(dialogs.Texts(), QStringList{"Invalid factor value."});
        EXPECT_EQ(form->size(), window);
        EXPECT_EQ(Surface(), QSize(200, 198));
        // No round is accepted, so the factor is still the initial 1 each time, in the state and
        // in the menu text.
        EXPECT_EQ(state->lastFactor, 1.0f);
        EXPECT_EQ(commandOf(*form, "view.resetToLastFactor")->text(), "Reset To Last Factor (1:1)");
        EXPECT_GT(state->view.scaleX, 0);
        EXPECT_GT(state->view.scaleY, 0);
    }
}

TEST_F(ViewCommandsTest, SwitchesFlipTheirSettingAndRepaintUnlessInvisible) {
    struct Row {
        QAction* item;
        // A pointer to member lets one loop read and check a different setting for each row.
        bool Settings::*field;
        // False only for snapping, which has no effect on the drawn picture.
        bool repaints;
    };
    const Row rows[] = {
        {commandOf(*form, "view.grid"), &Settings::gridVisible, true},
        {commandOf(*form, "view.snapToGrid"), &Settings::snapToGrid, false},
        {commandOf(*form, "view.numbering"), &Settings::numbering, true},
        {commandOf(*form, "view.sideLabels"), &Settings::sideLabels, true},
        {commandOf(*form, "view.wireframe"), &Settings::wireframe, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item->text().toStdString());
        // Read before the trigger, so the test does not depend on what each setting defaults to.
        const bool before = state->program.settings.*r.field;
        // A change that nobody has repainted yet: only a repaint brings the red in.
        AddSquare(1, true);
        // Without this check, red left over from earlier would make the repaint check below pass
        // for nothing.
        EXPECT_FALSE(PictureHas(kRed));
        r.item->trigger();
        EXPECT_EQ(r.item->isChecked(), !before);
        EXPECT_EQ(state->program.settings.*r.field, !before);
        EXPECT_EQ(PictureHas(kRed), r.repaints);
        // Removes the square and repaints, so the next row starts from a picture without red. The
        // switches themselves stay flipped for the remaining rows.
        state->elements[1].used = false;
        form->repaintSurface();
    }
}

TEST_F(ViewCommandsTest, GridSpacingDialogClampsAndStores) {
    // Set directly to a value beyond the field's limit of 50, to show that the dialog brings it
    // into range on opening and stores the corrected value on OK.
    state->program.settings.gridSpacing = 60;
    // No value the field can show, so a dialog that never opened fails the check.
    int shown = -1;
    dialogs.Then([&](QWidget* d) {
        shown = d->findChild<QSpinBox*>()->value();
        qobject_cast<QDialog*>(d)->accept();
    });
    commandOf(*form, "view.gridSpacing")->trigger();
    EXPECT_EQ(shown, 50);
    EXPECT_EQ(state->program.settings.gridSpacing, 50);

    dialogs.Then([&](QWidget* d) {
        // 0 is a valid spacing, and the picture must then contain no pure blue.
        d->findChild<QSpinBox*>()->setValue(0);
        qobject_cast<QDialog*>(d)->accept();
    });
    commandOf(*form, "view.gridSpacing")->trigger();
    EXPECT_EQ(state->program.settings.gridSpacing, 0);
    EXPECT_FALSE(PictureHas(QColor(0, 0, 255)));
}

// The field's value is its text read as an integer, kept within 0 to 50; a text that is no
// integer counts as 0. Typed keys are never refused.
TEST_F(ViewCommandsTest, GridSpacingIsTheTypedTextKeptWithinRange) {
    const struct {
        const char* typed;
        int spacing;
    } rows[] = {{"99", 50}, {"", 0}, {"abc", 0}, {"-7", 0}, {"25", 25}, {" 30 ", 30}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        // None of the expected results is 10, so every row proves that the dialog wrote a new
        // value.
        state->program.settings.gridSpacing = 10;
        dialogs.Then([&](QWidget* d) {
            // The keys go to the line edit inside the spin box, so they take the same path as real
            // typing, which setValue would bypass.
            QLineEdit* edit = d->findChild<QSpinBox*>()->findChild<QLineEdit*>();
            edit->selectAll();
            // Empties the field first. The row with no text types nothing, so without this step it
            // would accept the old 10.
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, r.typed);
            qobject_cast<QDialog*>(d)->accept();
        });
        commandOf(*form, "view.gridSpacing")->trigger();
        EXPECT_EQ(state->program.settings.gridSpacing, r.spacing);
    }
}

TEST_F(ViewCommandsTest, GridSpacingFieldShowsItsValueWhenItLosesFocus) {
    QString shownAfterLeaving;
    dialogs.Then([&](QWidget* d) {
        auto* box = d->findChild<QSpinBox*>();
        QLineEdit* edit = box->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClicks(edit, "99");
        // Sent straight to the box, so the test does not depend on the window system moving the
        // focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
        // Read before the dialog is accepted, so the change from 99 to 50 can only come from
        // losing the focus and not from closing.
        shownAfterLeaving = edit->text();
        qobject_cast<QDialog*>(d)->accept();
    });
    commandOf(*form, "view.gridSpacing")->trigger();
    EXPECT_EQ(shownAfterLeaving, "50");
    EXPECT_EQ(state->program.settings.gridSpacing, 50);
}

// The buttons share a group in which at most one is down, but all may be up. The visible row
// follows the direction last chosen, not whichever button is down now, so raising a button never
// hides its row.
TEST_F(ViewCommandsTest, DirectionButtonsChooseTheRotationRow) {
    MainWindow& w = *form;
    buttonOf(w, "toolBar.counterClockwise")->click();
    EXPECT_TRUE(buttonOf(w, "toolBar.counterClockwise")->isChecked());
    EXPECT_TRUE(partOf(w, "counterClockwiseRow")->isVisible());
    EXPECT_FALSE(partOf(w, "clockwiseRow")->isVisible());
    // Clicked again it comes up, and the row stays.
    buttonOf(w, "toolBar.counterClockwise")->click();
    EXPECT_FALSE(buttonOf(w, "toolBar.counterClockwise")->isChecked());
    EXPECT_TRUE(partOf(w, "counterClockwiseRow")->isVisible());
    buttonOf(w, "toolBar.clockwise")->click();
    EXPECT_TRUE(partOf(w, "clockwiseRow")->isVisible());
    EXPECT_FALSE(partOf(w, "counterClockwiseRow")->isVisible());
    // One down at a time.
    buttonOf(w, "toolBar.counterClockwise")->click();
    EXPECT_FALSE(buttonOf(w, "toolBar.clockwise")->isChecked());
}

TEST_F(ViewCommandsTest, DrawToolFollowsItsButtonAlsoWhenTheGroupRaisesIt) {
    MainWindow& w = *form;
    // Puts a direction button down first, so that the draw button has one to raise.
    buttonOf(w, "toolBar.clockwise")->click();
    buttonOf(w, "toolBar.drawElement")->click();
    EXPECT_TRUE(buttonOf(w, "toolBar.drawElement")->isChecked());
    EXPECT_FALSE(buttonOf(w, "toolBar.clockwise")->isChecked());
    // Raising the direction button through the group leaves its row in place, just as raising it
    // by a click does.
    EXPECT_TRUE(partOf(w, "clockwiseRow")->isVisible());
    EXPECT_TRUE((state->tool == &state->drawTool));
    EXPECT_EQ(surfaceOf(w)->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(surfaceOf(w)->cursor().hotSpot(), QPoint(0, 0));
    // The whole window shows the cross, not only the surface.
    for (QWidget* part :
         {static_cast<QWidget*>(&w), static_cast<QWidget*>(partOf<QFrame>(w, "toolBar")),
          static_cast<QWidget*>(readoutOf(w)),
          static_cast<QWidget*>(buttonOf(w, "toolBar.clockwise"))}) {
        SCOPED_TRACE(part->metaObject()->className());
        EXPECT_EQ(part->cursor().shape(), Qt::BitmapCursor);
    }

    // The draw button comes up here without being clicked itself. The tool and the cursors of both
    // surface and window must follow its state, not its clicks.
    buttonOf(w, "toolBar.counterClockwise")->click();
    EXPECT_FALSE(buttonOf(w, "toolBar.drawElement")->isChecked());
    EXPECT_FALSE((state->tool == &state->drawTool));
    EXPECT_EQ(surfaceOf(w)->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);

    // Down and up again by its own clicks: the second one has to put the draw tool away.
    buttonOf(w, "toolBar.drawElement")->click();
    buttonOf(w, "toolBar.drawElement")->click();
    EXPECT_FALSE((state->tool == &state->drawTool));
}

// Which dialog a shortcut opens, if any.
TEST_F(ViewCommandsTest, ShortcutsInForce) {
    struct Row {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList opens;
    };
    // Ctrl+O and Ctrl+S, which did nothing in the classic editor, are now the standard
    // second keys of Open and Save.
    const Row rows[] = {
        {Qt::Key_O, Qt::ControlModifier, {"QFileDialog"}},
        {Qt::Key_S, Qt::ControlModifier, {"QFileDialog"}},
        {Qt::Key_O, Qt::AltModifier, {"QFileDialog"}},
        {Qt::Key_S, Qt::AltModifier, {"QFileDialog"}},
        {Qt::Key_A, Qt::AltModifier, {"QFileDialog"}},
        {Qt::Key_B, Qt::AltModifier, {"QFileDialog"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(QKeySequence(r.key | r.modifiers).toString().toStdString());
        dialogs.seen.clear();
        // Qt delivers shortcuts only to the active window, and the dialog of the previous row may
        // have taken that from the form.
        Activate();
        QTest::keyClick(form.get(), r.key, r.modifiers);
        // Lets queued work run before the check, so a dialog that opens a little after the key
        // press is still counted.
        RunQueued();
        EXPECT_EQ(dialogs.Kinds(), r.opens);
    }
}

TEST_F(ViewCommandsTest, EditShortcutsReachTheirCommands) {
    // Ctrl+N connects rather than starting a new document: the modified drawing is kept
    // without a prompt.
    state->document.modified = true;
    QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
    RunQueued();
    EXPECT_TRUE(dialogs.seen.empty());
    // Insert adds the default square, Delete removes it, Ctrl+Z undoes.
    QTest::keyClick(form.get(), Qt::Key_Insert);
    // The first inserted element lands in slot 1. The steps below work on that slot, so the test
    // stops here if it is empty.
    ASSERT_TRUE(state->elements[1].used);
    // Selected by hand, to give Delete an element to act on.
    state->elements[1].selected = true;
    QTest::keyClick(form.get(), Qt::Key_Delete);
    EXPECT_FALSE(state->elements[1].used);
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(state->elements[1].used);
}

// At factor 1 a point (x, y) of the drawing lands on pixel (100 + x, 99 - y), which gives the
// positions checked below. The corner (-60, -30) is pixel (40, 129), and (60, 30) is pixel (160,
// 69).
TEST_F(ViewCommandsTest, RepaintAtFactorOneShowsThePicture) {
    Element& silver = state->elements[1];
    silver.init(true, {{{-60, 30}, {-60, -30}, {0, -30}, {0, 30}}});
    Element& red = state->elements[2];
    red.init(true, {{{0, 30}, {0, -30}, {60, -30}, {60, 30}}});
    red.selected = true;
    // Counted from each square's first corner, side 3 of the silver one and side 1 of the red one
    // are the same edge at x = 0, drawn in pixel column 100.
    silver.connections[3].connected = true;
    red.connections[1].connected = true;
    silver.corners[2].selected = true;
    red.corners[4].selected = true;
    red.corners[4].anchor = true;
    form->repaintSurface();

    // Both images are brought to the same format, since QImage does not treat images of different
    // formats as equal.
    const QImage shown = surfaceOf(*form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(200, 198));
    // A new QImage holds undefined pixels, so the comparison also requires paintCrossSection to
    // write all of them.
    QImage expected(200, 198, QImage::Format_RGB32);
    paintCrossSection(*state, expected);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown.pixelColor(0, 1), QColor(0, 0, 0));
    // Pixel (55, 84) is the point (-45, 15), well inside the silver square and away from its
    // edges. The next one, (145, 114), is (45, -15) inside the red square.
    EXPECT_EQ(shown.pixelColor(55, 84), QColor(192, 192, 192));
    EXPECT_EQ(shown.pixelColor(145, 114), kRed);
    EXPECT_EQ(shown.pixelColor(40, 129), QColor(0, 0, 128));
    EXPECT_EQ(shown.pixelColor(160, 69), kRed);
    // Two neighbouring pixels of the shared edge differ, so a connected side is not drawn as a
    // solid line.
    EXPECT_NE(shown.pixelColor(100, 100), shown.pixelColor(100, 101));
    EXPECT_EQ(shown.pixelColor(100, 99), QColor(0, 0, 255));
}

TEST_F(ViewCommandsTest, SaveAsBitmapWritesTheSurface) {
    state->elements[3].init(true, {{{-60, 30}, {-60, -30}, {0, -30}, {0, 30}}});
    state->program.settings.wireframe = true;
    QTemporaryDir dir;
    // Chosen without an extension; the file must still appear as picture.bmp.
    dialogs.Then(DialogDriver::choose(dir.filePath("picture")));
    commandOf(*form, "file.saveAsBitmap")->trigger();
    EXPECT_EQ(dialogs.Kinds(), QStringList{"QFileDialog"});
    const QString path = dir.filePath("picture.bmp");
    ASSERT_TRUE(QFile::exists(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Thirty bytes reach just past the bits-per-pixel field of a BMP header, which starts at byte
    // 28. It must say 24.
    const QByteArray header = file.read(30);
    EXPECT_EQ(header.left(2), "BM");
    EXPECT_EQ(static_cast<uint8_t>(header[28]), 24);
    const QImage saved = QImage(path).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(saved.size(), QSize(200, 198));
    EXPECT_EQ(saved, Picture().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(saved.pixelColor(55, 84), QColor(255, 255, 255)); // wireframe, as on screen
    // Exporting a picture is not an edit, so it must not mark the document as changed.
    EXPECT_FALSE(state->document.modified);
}

TEST_F(ViewCommandsTest, AboutBoxNamesTheProgram) {
    QString product, version;
    dialogs.Then([&](QWidget* d) {
        // The labels are found by the start of their text. If one is missing, its string stays
        // empty and the comparison below fails.
        for (QLabel* l : d->findChildren<QLabel*>()) {
            if (l->text().startsWith("Product Name: ")) product = l->text();
            if (l->text().startsWith("Version")) version = l->text();
        }
        qobject_cast<QDialog*>(d)->accept();
    });
    commandOf(*form, "help.about")->trigger();
    EXPECT_EQ(dialogs.Kinds(), QStringList{"cse::AboutDialog"});
    EXPECT_EQ(product, QString("Product Name: ") + kAppTitle);
    EXPECT_EQ(version, "Version: Beta 1");
}

TEST_F(ViewCommandsTest, SaveAsAsksForTheNameAndTitlesTheWindow) {
    AddSquare(1, false);
    QTemporaryDir dir;
    dialogs.Then(DialogDriver::choose(dir.filePath("ramp")));
    // The answers are used in the order they were queued: first the file dialog, then the long
    // name.
    dialogs.Then(DialogDriver::Type("Ramp"));
    commandOf(*form, "file.saveAs")->trigger();
    EXPECT_EQ(dialogs.Kinds(), QStringList({"QFileDialog", "cse::LongNameDialog"}));
    EXPECT_TRUE(QFile::exists(dir.filePath("ramp.cs")));
    // The title takes the long name "Ramp", not the file name "ramp", to which the save added .cs.
    EXPECT_EQ(form->windowTitle(), QString(kAppTitle) + " - Ramp");
}

} // namespace

} // namespace cse
