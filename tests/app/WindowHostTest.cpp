// The main window as the core's window: what the core asks for reaches the screen.
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>

#include "editor/Commands.h"
#include "editor/Gestures.h"

#include "ui_support/FormFixture.h"
#include "ui_support/WindowParts.h"

namespace cse {

namespace {

class WindowHostTest : public FormFixture {
  protected:
    void SetUp() override { Start(); }
    Host& host() { return state->host(); }
    void PlaceSquare(int n, int left, int top, int size) {
        state->elements[n].init(
            true,
            {{{left, top}, {left, top - size}, {left + size, top - size}, {left + size, top}}});
    }
    bool PictureDrawn() {
        return QTest::qWaitFor([&] { return !surfaceOf(*form)->picturePending(); }, kPatience);
    }
};

TEST_F(WindowHostTest, QuestionAnswersTheButtonPressed) {
    struct Row {
        QMessageBox::StandardButton button;
        Answer answer;
    };
    for (const Row& r : {Row{QMessageBox::Yes, Answer::Yes}, Row{QMessageBox::No, Answer::No},
                         Row{QMessageBox::Cancel, Answer::Cancel}}) {
        dialogs.Then(DialogDriver::Press(r.button));
        EXPECT_EQ(host().askYesNoCancel("Save it?\rReally?"), r.answer);
    }
    EXPECT_EQ(dialogs.Texts().first(), "Save it?\nReally?");
}

TEST_F(WindowHostTest, MessagesTitleAndStatusReachTheWindow) {
    host().showMessage("File not found.");
    EXPECT_EQ(dialogs.Texts(), QStringList{"File not found."});
    host().setWindowTitle("Editor - Caf\xe9"); // Latin-1 from an old file
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Editor - Café"));
    host().setWindowTitle("Editor - Caf\xc3\xa9"); // UTF-8
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Editor - Café"));
    host().setStatusText("LP: 10, -20");
    EXPECT_EQ(readoutOf(*form)->text(), "LP: 10, -20");
}

TEST_F(WindowHostTest, FileDialogsAnswerTheChosenPathOrNothing) {
    QTemporaryDir dir;
    dialogs.Then(DialogDriver::choose(dir.filePath("new name")));
    EXPECT_EQ(host().chooseSaveFile(),
              QFile::encodeName(dir.filePath("new name.cs")).toStdString());
    EXPECT_EQ(host().chooseOpenFile(), std::nullopt); // rejected
    EXPECT_EQ(dialogs.Kinds(), QStringList({"QFileDialog", "QFileDialog"}));
}

// A name typed with ".." comes back normal, as the open file's own name would be.
TEST_F(WindowHostTest, AChosenNameComesBackNormal) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("sub");
    for (const bool saving : {true, false}) {
        dialogs.Then([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            dialog->setDirectory(dir.filePath("sub"));
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText("./../level.cs");
            static_cast<QDialog*>(dialog)->accept();
        });
        // Open wants a file that is there.
        if (!saving)
            std::ofstream(QFile::encodeName(dir.filePath("level.cs")).toStdString())
                << "L\r\n0 0\r\n";
        EXPECT_EQ(saving ? host().chooseSaveFile() : host().chooseOpenFile(),
                  QFile::encodeName(dir.filePath("level.cs")).toStdString());
    }
}

// The reader's and the save's messages break their lines with a carriage return alone.
TEST_F(WindowHostTest, MessagesShowTheirLineBreaks) {
    host().showMessage("File Load failed. IO error.  Invalid file or file name\rError code: 106");
    host().showMessage("One\r\nTwo");
    EXPECT_EQ(dialogs.Texts(),
              QStringList({"File Load failed. IO error.  Invalid file or file name\nError code: 106",
                           "One\nTwo"}));
}

// A name left as it stands comes back byte for byte, whatever it was stored in.
TEST_F(WindowHostTest, AnUnchangedLongNameKeepsItsBytes) {
    const std::string rows[] = {"Caf\xc3\xa9", "Caf\xe9", "Plain", "", "Caf\xc3"};
    for (const auto& name : rows) {
        SCOPED_TRACE(name);
        dialogs.Then([](QWidget* d) { qobject_cast<QDialog*>(d)->accept(); });
        EXPECT_EQ(host().askLongName(name), name);
    }
    // An edited name is written as Latin-1 where it fits, UTF-8 where it does not.
    dialogs.Then(DialogDriver::Type(QString::fromUtf8("Café")));
    EXPECT_EQ(host().askLongName("Caf\xc3\xa9 old"), "Caf\xe9");
    dialogs.Then(DialogDriver::Type(QString::fromUtf8("Łódź")));
    EXPECT_EQ(host().askLongName("x"), "\xc5\x81\xc3\xb3" "d\xc5\xba");
}

TEST_F(WindowHostTest, LongNameDialogCannotBeCancelled) {
    dialogs.Then(DialogDriver::Type("Ramp"));
    EXPECT_EQ(host().askLongName("Old"), "Ramp");
    // Closed without OK, the edit box's text is still the answer.
    EXPECT_EQ(host().askLongName("Kept"), "Kept");
}

TEST_F(WindowHostTest, PointerHidesMovesAndComesBack) {
    host().hidePointer();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    host().hidePointer(); // a second hide needs no second show
    host().movePointer({20, 30});
    EXPECT_EQ(QCursor::pos(), surfaceOf(*form)->mapToGlobal(QPoint(20, 30)));
    host().showPointer();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(WindowHostTest, ChangedDrawingAndRubberBandShowOnTheSurface) {
    state->program.settings.gridVisible = false;
    host().drawingChanged();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !surfaceOf(*form)->picturePending(); }));
    const QImage before = Picture();
    host().xorRubberBand({10, 10}, {50, 40});
    EXPECT_EQ(Picture().pixelColor(30, 10), QColor(0, 0, 0));
    host().xorRubberBand({10, 10}, {50, 40});
    EXPECT_EQ(Picture(), before);
    host().setDrawCursor(true);
    EXPECT_EQ(surfaceOf(*form)->cursor().shape(), Qt::BitmapCursor);
    host().setDrawCursor(false);
    EXPECT_EQ(surfaceOf(*form)->cursor().shape(), Qt::ArrowCursor);
}

// The window answers a change by scheduling the picture: the changes of one event draw once,
// and the picture shows the drawing as the last of them left it.
TEST_F(WindowHostTest, ChangesOfOneEventDrawOnceAsTheLastLeftIt) {
    ASSERT_TRUE(PictureDrawn());
    QSignalSpy drawn(surfaceOf(*form), &DrawingSurface::pictureWanted);
    host().drawingChanged();
    PlaceSquare(1, -40, 40, 80);
    host().drawingChanged();
    host().drawingChanged();
    EXPECT_TRUE(surfaceOf(*form)->picturePending());
    ASSERT_TRUE(PictureDrawn());
    EXPECT_EQ(drawn.count(), 1);
    EXPECT_EQ(surfaceOf(*form)->shown(), form->plainPicture());
}

// A band inverted while a picture is scheduled goes on the new picture, as on a picture
// drawn at once: inverted twice, it leaves exactly that picture.
TEST_F(WindowHostTest, ABandInvertedBeforeTheScheduledPaintGoesOnTheNewPicture) {
    ASSERT_TRUE(PictureDrawn());
    PlaceSquare(1, -40, 40, 80);
    host().drawingChanged();
    host().xorRubberBand({10, 10}, {150, 120});
    EXPECT_FALSE(surfaceOf(*form)->picturePending()) << "the band shows at once";
    host().xorRubberBand({10, 10}, {150, 120});
    EXPECT_EQ(surfaceOf(*form)->shown(), form->plainPicture());
}

// The drag's start and its first step used to draw the whole picture twice in one move.
TEST_F(WindowHostTest, ADragsFirstStepDrawsOnce) {
    PlaceSquare(1, -40, 40, 80);
    form->repaintSurface();
    QSignalSpy drawn(surfaceOf(*form), &DrawingSurface::pictureWanted);
    const QPoint at = surfaceOf(*form)->rect().center();
    PressOnSurface(at);
    const QPoint to = at + QPoint(20, 0);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(surfaceOf(*form)->mapToGlobal(to)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surfaceOf(*form), &move);
    ASSERT_EQ(state->selectionTool.step(), SelectionStep::ElementDragging);
    ASSERT_TRUE(PictureDrawn());
    EXPECT_EQ(drawn.count(), 1);
    ReleaseOnSurface(to);
    ASSERT_TRUE(PictureDrawn());
    EXPECT_EQ(surfaceOf(*form)->shown(), form->plainPicture());
}

} // namespace

} // namespace cse
