// The View menu, the zoom commands and the tool bar, driven through the main window.
#include <QAction>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include "app/GridSizeBox.h"
#include "ui_support/FormFixture.h"
#include "view/Picture.h"

namespace {

const QColor kRed(255, 0, 0);

class ViewCommandsTest : public FormFixture {
  protected:
    void SetUp() override { Start(); }

    bool PictureHas(const QColor& colour) const {
        const QImage image = Picture();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour) return true;
        return false;
    }
    void AddSquare(int slot, bool selected) {
        TElems& e = state->Elems[slot];
        e.Init(true, {{{-50, 50}, {-50, -50}, {50, -50}, {50, 50}}});
        e.Selected = selected;
    }
};

TEST_F(ViewCommandsTest, ButtonBarChangesTheWindowNotTheSurface) {
    TMainForm& w = *form;
    const int height = w.height();
    const double scaleX = state->ScaleX, scaleY = state->ScaleY;
    w.Buttonbar1->trigger();
    EXPECT_FALSE(w.buttonPanel->isVisible());
    EXPECT_FALSE(state->Settings.ButtonBar);
    EXPECT_EQ(w.height(), height - 33);
    EXPECT_EQ(Surface(), QSize(200, 198));
    EXPECT_EQ(state->ScaleX, scaleX);
    EXPECT_EQ(state->ScaleY, scaleY);

    // Reset Window (1:1) without the bar gives the same surface.
    w.ResetWindow1->trigger();
    EXPECT_EQ(Surface(), QSize(200, 198));

    w.Buttonbar1->trigger();
    EXPECT_TRUE(w.buttonPanel->isVisible());
    EXPECT_TRUE(state->Settings.ButtonBar);
    EXPECT_EQ(w.height(), height);
    EXPECT_EQ(Surface(), QSize(200, 198));
}

TEST_F(ViewCommandsTest, FactorDialogResizesAndRemembersTheFactor) {
    TMainForm& w = *form;
    dialogs.Then(DialogDriver::Type("2.5"));
    w.ResetWindowFactor1->trigger();
    EXPECT_EQ(dialogs.Kinds(), QStringList{"TResetFactor"});
    EXPECT_EQ(Surface(), QSize(500, 498));
    EXPECT_EQ(Picture().size(), QSize(500, 498));
    EXPECT_DOUBLE_EQ(state->ScaleX, 500 * 0.004992511233150275);
    EXPECT_EQ(state->LastFactor, 2.5f);
    EXPECT_EQ(w.Resettolastfactor->text(), "Reset To Last Factor (2.5:1)");

    w.ResetWindow1->trigger();
    EXPECT_EQ(Surface(), QSize(200, 198));
    EXPECT_EQ(state->LastFactor, 2.5f);
    w.Resettolastfactor->trigger();
    EXPECT_EQ(Surface(), QSize(500, 498));
}

TEST_F(ViewCommandsTest, SingleFactorShowsItsSinglePrecision) {
    dialogs.Then(DialogDriver::Type("1.1"));
    form->ResetWindowFactor1->trigger();
    EXPECT_EQ(Surface(), QSize(220, 218));
    EXPECT_EQ(form->Resettolastfactor->text(), "Reset To Last Factor (1.10000002384186:1)");
}

TEST_F(ViewCommandsTest, FactorsThatCannotBeShownAreRefused) {
    for (const char* text : {"abc", "", "0", "-2", "inf", "nan", "1e9", "0.001", "2,5"}) {
        SCOPED_TRACE(text);
        dialogs.seen.clear();
        const QSize window = form->size();
        dialogs.Then(DialogDriver::Type(text));
        form->ResetWindowFactor1->trigger();
        EXPECT_EQ(dialogs.Texts(), QStringList{"Invalid factor value."});
        EXPECT_EQ(form->size(), window);
        EXPECT_EQ(Surface(), QSize(200, 198));
        EXPECT_EQ(state->LastFactor, 1.0f);
        EXPECT_EQ(form->Resettolastfactor->text(), "Reset To Last Factor (1:1)");
        EXPECT_GT(state->ScaleX, 0);
        EXPECT_GT(state->ScaleY, 0);
    }
}

TEST_F(ViewCommandsTest, SwitchesFlipTheirSettingAndRepaintUnlessInvisible) {
    struct Row {
        QAction* item;
        bool TSettings::*field;
        bool repaints;
    };
    const Row rows[] = {
        {form->Grid1, &TSettings::GridVisible, true},
        {form->Snaptogrid1, &TSettings::SnapToGrid, false},
        {form->Numbering1, &TSettings::Numbering, true},
        {form->Sidereference1, &TSettings::SideReference, true},
        {form->Wireframe1, &TSettings::Wireframe, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item->text().toStdString());
        const bool before = state->Settings.*r.field;
        // A change that nobody has repainted yet: only a repaint brings the red in.
        AddSquare(1, true);
        EXPECT_FALSE(PictureHas(kRed));
        r.item->trigger();
        EXPECT_EQ(r.item->isChecked(), !before);
        EXPECT_EQ(state->Settings.*r.field, !before);
        EXPECT_EQ(PictureHas(kRed), r.repaints);
        state->Elems[1].Used = false;
        form->ShowBoxPaint();
    }
}

TEST_F(ViewCommandsTest, GridSpacingDialogClampsAndStores) {
    state->Settings.SizeValue = 60;
    int shown = -1;
    dialogs.Then([&](QWidget* d) {
        shown = d->findChild<QSpinBox*>()->value();
        qobject_cast<QDialog*>(d)->accept();
    });
    form->Changegridspacing1->trigger();
    EXPECT_EQ(shown, 50);
    EXPECT_EQ(state->Settings.SizeValue, 50);

    dialogs.Then([&](QWidget* d) {
        d->findChild<QSpinBox*>()->setValue(0);
        qobject_cast<QDialog*>(d)->accept();
    });
    form->Changegridspacing1->trigger();
    EXPECT_EQ(state->Settings.SizeValue, 0);
    EXPECT_FALSE(PictureHas(QColor(0, 0, 255)));
}

TEST_F(ViewCommandsTest, DirectionButtonsChooseTheRotationRow) {
    TMainForm& w = *form;
    w.CCWButton->click();
    EXPECT_TRUE(w.CCWButton->isChecked());
    EXPECT_TRUE(w.CCWButtons->isVisible());
    EXPECT_FALSE(w.CWButtons->isVisible());
    // Clicked again it comes up, and the row stays.
    w.CCWButton->click();
    EXPECT_FALSE(w.CCWButton->isChecked());
    EXPECT_TRUE(w.CCWButtons->isVisible());
    w.CWButton->click();
    EXPECT_TRUE(w.CWButtons->isVisible());
    EXPECT_FALSE(w.CCWButtons->isVisible());
    // One down at a time.
    w.CCWButton->click();
    EXPECT_FALSE(w.CWButton->isChecked());
}

TEST_F(ViewCommandsTest, DrawToolFollowsItsButtonAlsoWhenTheGroupRaisesIt) {
    TMainForm& w = *form;
    w.CWButton->click();
    w.DrawElemButton->click();
    EXPECT_TRUE(w.DrawElemButton->isChecked());
    EXPECT_FALSE(w.CWButton->isChecked());
    EXPECT_TRUE(w.CWButtons->isVisible());
    EXPECT_TRUE(state->Gesture.DrawMode);
    EXPECT_EQ(w.ShowBox->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(w.ShowBox->cursor().hotSpot(), QPoint(0, 0));

    w.CCWButton->click();
    EXPECT_FALSE(w.DrawElemButton->isChecked());
    EXPECT_FALSE(state->Gesture.DrawMode);
    EXPECT_EQ(w.ShowBox->cursor().shape(), Qt::ArrowCursor);

    w.DrawElemButton->click();
    w.DrawElemButton->click();
    EXPECT_FALSE(state->Gesture.DrawMode);
}

// Which dialog a shortcut opens, if any.
TEST_F(ViewCommandsTest, ShortcutsInForce) {
    struct Row {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList opens;
    };
    const Row rows[] = {
        {Qt::Key_O, Qt::ControlModifier, {}},
        {Qt::Key_S, Qt::ControlModifier, {}},
        {Qt::Key_O, Qt::AltModifier, {"QFileDialog"}},
        {Qt::Key_S, Qt::AltModifier, {"QFileDialog"}},
        {Qt::Key_A, Qt::AltModifier, {"QFileDialog"}},
        {Qt::Key_B, Qt::AltModifier, {"QFileDialog"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(QKeySequence(r.key | r.modifiers).toString().toStdString());
        dialogs.seen.clear();
        Activate();
        QTest::keyClick(form.get(), r.key, r.modifiers);
        QTest::qWait(20);
        EXPECT_EQ(dialogs.Kinds(), r.opens);
    }
}

TEST_F(ViewCommandsTest, EditShortcutsReachTheirCommands) {
    // Ctrl+N connects rather than starting a new document: the modified drawing is kept
    // without a prompt.
    state->Level.Modified = true;
    QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
    QTest::qWait(20);
    EXPECT_TRUE(dialogs.seen.empty());
    // Insert adds the default square, Delete removes it, Ctrl+Z undoes.
    QTest::keyClick(form.get(), Qt::Key_Insert);
    ASSERT_TRUE(state->Elems[1].Used);
    state->Elems[1].Selected = true;
    // Delete takes no snapshot of its own: the one taken here is what undo brings back.
    state->Undo.StartAction();
    state->Undo.StopAction();
    QTest::keyClick(form.get(), Qt::Key_Delete);
    EXPECT_FALSE(state->Elems[1].Used);
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(state->Elems[1].Used);
}

TEST_F(ViewCommandsTest, RepaintAtFactorOneShowsThePicture) {
    TElems& silver = state->Elems[1];
    silver.Init(true, {{{-60, 30}, {-60, -30}, {0, -30}, {0, 30}}});
    TElems& red = state->Elems[2];
    red.Init(true, {{{0, 30}, {0, -30}, {60, -30}, {60, 30}}});
    red.Selected = true;
    silver.Connections[3].Connected = true;
    red.Connections[1].Connected = true;
    silver.Corners[2].Selected = true;
    red.Corners[4].Selected = true;
    red.Corners[4].Anchor = true;
    form->ShowBoxPaint();

    const QImage shown = form->ShowBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(200, 198));
    QImage expected(200, 198, QImage::Format_RGB32);
    PaintCrossSection(*state, expected);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown.pixelColor(0, 1), QColor(0, 0, 0));
    EXPECT_EQ(shown.pixelColor(55, 84), QColor(192, 192, 192));
    EXPECT_EQ(shown.pixelColor(145, 114), kRed);
    EXPECT_EQ(shown.pixelColor(40, 129), QColor(0, 0, 128));
    EXPECT_EQ(shown.pixelColor(160, 69), kRed);
    EXPECT_NE(shown.pixelColor(100, 100), shown.pixelColor(100, 101));
    EXPECT_EQ(shown.pixelColor(100, 99), QColor(0, 0, 255));
}

TEST_F(ViewCommandsTest, SaveAsBitmapWritesTheSurface) {
    state->Elems[3].Init(true, {{{-60, 30}, {-60, -30}, {0, -30}, {0, 30}}});
    state->Settings.Wireframe = true;
    QTemporaryDir dir;
    dialogs.Then(DialogDriver::Choose(dir.filePath("picture")));
    form->SaveAsBitmap1->trigger();
    EXPECT_EQ(dialogs.Kinds(), QStringList{"QFileDialog"});
    const QString path = dir.filePath("picture.bmp");
    ASSERT_TRUE(QFile::exists(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(30);
    EXPECT_EQ(header.left(2), "BM");
    EXPECT_EQ(static_cast<uint8_t>(header[28]), 24);
    const QImage saved = QImage(path).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(saved.size(), QSize(200, 198));
    EXPECT_EQ(saved, Picture().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(saved.pixelColor(55, 84), QColor(255, 255, 255)); // wireframe, as on screen
    EXPECT_FALSE(state->Level.Modified);
}

TEST_F(ViewCommandsTest, AboutBoxNamesTheProgram) {
    QString product, version;
    dialogs.Then([&](QWidget* d) {
        for (QLabel* l : d->findChildren<QLabel*>()) {
            if (l->text().startsWith("Product Name: ")) product = l->text();
            if (l->text().startsWith("Version")) version = l->text();
        }
        qobject_cast<QDialog*>(d)->accept();
    });
    form->About1->trigger();
    EXPECT_EQ(dialogs.Kinds(), QStringList{"TAboutBox"});
    EXPECT_EQ(product, QString("Product Name: ") + kAppTitle);
    EXPECT_EQ(version, "Version: Beta 1");
}

TEST_F(ViewCommandsTest, SaveAsAsksForTheNameAndTitlesTheWindow) {
    AddSquare(1, false);
    QTemporaryDir dir;
    dialogs.Then(DialogDriver::Choose(dir.filePath("ramp")));
    dialogs.Then(DialogDriver::Type("Ramp"));
    form->SaveAs1->trigger();
    EXPECT_EQ(dialogs.Kinds(), QStringList({"QFileDialog", "TNameForm"}));
    EXPECT_TRUE(QFile::exists(dir.filePath("ramp.cs")));
    EXPECT_EQ(form->windowTitle(), QString(kAppTitle) + " - Ramp");
}

} // namespace
