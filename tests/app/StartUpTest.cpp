// The main window's start-up from the settings file, and its close, which writes them back.
#include <QAction>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <regex>

#include "commandline/CommandLine.h"
#include "app/GridSpacingDialog.h"
#include "picture/Picture.h"
#include "ui_support/FormFixture.h"
#include "ui_support/WindowParts.h"
#include "view/Zoom.h"

namespace cse {

namespace {

// The keys of the file in the order they stand, with "[SECTION]" for each section header.
std::vector<std::string> KeyOrder(const std::string& text) {
    // Lists the lines' keys top to bottom, so a test can compare the layout of a whole settings
    // file with one list. "[VIEW]\r\nGrid=1\r\n" gives {"[VIEW]", "Grid"}. A line that is neither
    // a header nor holds a '=' is left out.
    std::vector<std::string> keys;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // getline cuts at '\n' alone, so the '\r' of a CRLF file would stay on the line. Without
        // this a header would come out as "[VIEW]\r" and match nothing, and a blank line would not
        // count as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line.front() == '[')
            keys.push_back(line);
        else if (auto eq = line.find('='); eq != std::string::npos)
            keys.push_back(line.substr(0, eq));
    }
    return keys;
}

// Gives the text after "key=" up to the end of the line, the first such line in the file whatever
// its section. "<missing>" tells an absent key from one with an empty value. The key goes into the
// pattern unescaped, so it has to be plain letters.
std::string ValueOf(const std::string& text, const std::string& key) {
    std::smatch m;
    // The key must stand at the start of the text or just after a newline, so asking for "X"
    // cannot match the tail of a longer key. The value is group 2, because group 1 is that anchor,
    // and it stops before '\r' so a CRLF file gives the same value.
    const std::regex pattern("(^|\n)" + key + "=([^\r\n]*)");
    return std::regex_search(text, m, pattern) ? m[2].str() : "<missing>";
}

// Looks for one pixel of pure, opaque blue and stops at the first. In a window with no elements
// this tells whether the grid is drawn: the GridOff row expects none and the GridYesIsTheDefault
// row expects some. A null image has no rows and gives false.
bool HasBlue(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(0, 0, 255)) return true;
    return false;
}

// Adds nothing to FormFixture, but TEST_F takes the suite's name from the fixture class, so these
// tests need a class of their own.
class StartUpTest : public FormFixture {};

// Two linked blocks, long name "Two blocks", written to `path`.
void WriteTwoBlocks(const QString& path) {
    // Binary mode keeps the "\r\n" as written on each platform. The stream is a temporary, closed
    // at the end of this statement, so the file is complete when the function returns. The blocks
    // share the side at x = 0.00, from 0.30 to -0.30, which the last line links as the first
    // block's right and the second's left.
    std::ofstream(QFile::encodeName(path).toStdString(), std::ios::binary)
        << "Two blocks\r\n2 1\r\n"
           "(-0.60 0.30) (-0.60 -0.30) (0.00 -0.30) (0.00 0.30) \r\n"
           "(0.00 0.30) (0.00 -0.30) (0.60 -0.30) (0.60 0.30) \r\n"
           "1 right 2 left\r\n";
}

TEST_F(StartUpTest, FirstRunWithoutSettingsFile) {
    // A settings file left in place would be read by Start, and the checks below would then no
    // longer be about the defaults.
    ASSERT_FALSE(SettingsExist());
    MainWindow& w = Start();
    EXPECT_TRUE(commandOf(w, "view.grid")->isChecked());
    EXPECT_TRUE(commandOf(w, "view.snapToGrid")->isChecked());
    EXPECT_TRUE(commandOf(w, "view.numbering")->isChecked());
    EXPECT_TRUE(commandOf(w, "view.buttonBar")->isChecked());
    EXPECT_FALSE(commandOf(w, "view.sideLabels")->isChecked());
    EXPECT_FALSE(commandOf(w, "view.wireframe")->isChecked());
    // isVisible is true just when the widget and its parents up to the window are shown, so these
    // checks need the window that Start has put up.
    EXPECT_TRUE(partOf<QFrame>(w, "toolBar")->isVisible());
    EXPECT_TRUE(partOf(w, "clockwiseRow")->isVisible());
    EXPECT_FALSE(partOf(w, "counterClockwiseRow")->isVisible());
    EXPECT_FALSE(buttonOf(w, "toolBar.mirrorHorizontal")->isVisible());
    EXPECT_EQ(Surface(), QSize(200, 198));
    // The scale follows the surface's size on each axis by itself: 200 wide gives about 0.9985 and
    // 198 high about 0.9885, so the two differ slightly even at 1:1.
    EXPECT_DOUBLE_EQ(state->view.scaleX, 200 * 0.004992511233150275);
    EXPECT_DOUBLE_EQ(state->view.scaleY, 198 * 0.004992511233150275);
    EXPECT_EQ(commandOf(w, "view.resetToLastFactor")->text(), "Reset To Last Factor (1:1)");
    EXPECT_EQ(w.windowTitle(), kAppTitle);
    EXPECT_EQ(Picture().size(), QSize(200, 198));
    EXPECT_TRUE(HasBlue(Picture()));
}

TEST_F(StartUpTest, MenusCarryTheirCaptionsAndShortcuts) {
    MainWindow& w = Start();
    // An empty shortcut in a row means that the action's first key is empty. It does not mean that
    // no key works, since further keys may follow it in the action's list.
    struct Row {
        QAction* item;
        const char* caption;
        const char* shortcut;
    };
    const Row rows[] = {
        {commandOf(w, "file.new"), "&New", "Alt+N"},
        {commandOf(w, "file.open"), "&Open", "Alt+O"},
        {commandOf(w, "file.save"), "&Save", "Alt+S"},
        {commandOf(w, "file.saveAs"), "Save &As...", "Alt+A"},
        {commandOf(w, "file.saveAsBitmap"), "Save As &Bitmap...", "Alt+B"},
        {commandOf(w, "file.print"), "&Print", "Ctrl+P"},
        {commandOf(w, "file.printSetup"), "Prin&t Setup...", ""},
        {commandOf(w, "file.exit"), "E&xit", "Alt+F4"},
        {commandOf(w, "edit.undo"), "&Undo", "Ctrl+Z"},
        {commandOf(w, "edit.redo"), "&Redo", "Ctrl+Y"},
        {commandOf(w, "edit.cut"), "Cu&t", "Ctrl+X"},
        {commandOf(w, "edit.copy"), "&Copy", "Ctrl+C"},
        {commandOf(w, "edit.paste"), "&Paste", "Ctrl+V"},
        {commandOf(w, "edit.insertElement"), "&Insert New Element", "Ins"},
        {commandOf(w, "edit.deleteElements"), "&Delete Elements", "Del"},
        {commandOf(w, "edit.align"), "&Align Selected To...", "Ctrl+A"},
        {commandOf(w, "edit.separateVertices"), "&Separate Vertices", ""},
        {commandOf(w, "edit.connect"), "&Connect Elements", "Ctrl+N"},
        {commandOf(w, "edit.disconnect"), "Disconnect &Elements", ""},
        {commandOf(w, "view.grid"), "&Grid", ""},
        {commandOf(w, "view.snapToGrid"), "&Snap To Grid", ""},
        {commandOf(w, "view.gridSpacing"), "Change Grid Spacing...", ""},
        {commandOf(w, "view.numbering"), "&Numbering", ""},
        {commandOf(w, "view.sideLabels"), "Side &Reference", ""},
        {commandOf(w, "view.wireframe"), "&Wireframe", ""},
        {commandOf(w, "view.buttonBar"), "&Button Bar", ""},
        {commandOf(w, "view.resetWindow"), "Reset Window (1:1)", ""},
        {commandOf(w, "view.resetWindowFactor"), "Reset Window (Factor)...", ""},
        {commandOf(w, "help.about"), "&About...", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        EXPECT_EQ(r.item->text(), r.caption);
        // shortcut() gives the first key of the action's list, so a command with several keys is
        // checked here by the first one alone.
        EXPECT_EQ(r.item->shortcut().toString(), r.shortcut);
    }
    EXPECT_FALSE(commandOf(w, "file.print")->isEnabled());
    EXPECT_FALSE(commandOf(w, "file.printSetup")->isEnabled());
    // A fresh window has no history, so there is nothing to undo or redo yet.
    EXPECT_FALSE(commandOf(w, "edit.undo")->isEnabled());
    EXPECT_FALSE(commandOf(w, "edit.redo")->isEnabled());
    // Redo's second key. value(1) gives an empty key if the list is shorter, so a lost key shows
    // as a failed comparison and not as an access out of range.
    EXPECT_EQ(commandOf(w, "edit.redo")->shortcuts().value(1).toString(), "Ctrl+Shift+Z");
    const QStringList menus{menuOf(w, "fileMenu")->title(), menuOf(w, "editMenu")->title(),
                            menuOf(w, "viewMenu")->title(), menuOf(w, "helpMenu")->title()};
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&View", "&Help"}));
    EXPECT_EQ(buttonOf(w, "toolBar.rotateClockwise10")->toolTip(), "Rotate 10° Clockwise");
    EXPECT_EQ(buttonOf(w, "toolBar.rotateCounterClockwise90")->toolTip(),
              "Rotate 90° Counter Clockwise");
    EXPECT_EQ(buttonOf(w, "toolBar.counterClockwise")->toolTip(), "Rotate Counter Clockwise");
    EXPECT_EQ(buttonOf(w, "toolBar.clockwise")->toolTip(), "Rotate Clockwise");
    // The draw tool's button has no hint, though the keys list names it.
    EXPECT_EQ(buttonOf(w, "toolBar.drawElement")->toolTip(), "");
}

// What the settings file says, and what the window shows for it.
struct SettingsRow {
    // Becomes the last part of the gtest name, so it must be unique among the rows and made of
    // letters and digits, without blanks.
    const char* name;
    // The whole content of the settings file, put in place before the window is made.
    const char* ini;
    // Runs once the window is up. It takes the fixture as its base class because SettingsRowTest
    // is declared further down and itself needs this struct.
    std::function<void(FormFixture&, MainWindow&)> check;
};

// FormFixture already brings gtest's Test class, so WithParamInterface adds just the parameter;
// deriving from TestWithParam as well would bring in Test twice.
class SettingsRowTest : public FormFixture, public ::testing::WithParamInterface<SettingsRow> {
  public:
    using FormFixture::form;
    using FormFixture::state;
};

TEST_P(SettingsRowTest, StartsFromTheFile) {
    // The file has to be there before Start, which loads the settings and builds the window from
    // them.
    WriteSettings(GetParam().ini);
    MainWindow& w = Start();
    GetParam().check(*this, w);
}

QSize SurfaceOf(MainWindow& w) {
    return surfaceOf(w)->size();
}

// Where the window's frame would be if it were centred on its screen.
QRect CentredOnScreen(MainWindow& w) {
    // Starts from the frame as it is and moves the centre, which keeps the size. The rows that
    // give one edge compare the other coordinate with this, so they hold for a screen and a frame
    // of whatever size.
    QRect frame = w.frameGeometry();
    frame.moveCenter(w.screen()->availableGeometry().center());
    return frame;
}

// Makes one test per row, and the last argument names it after the row, as in
// Rows/SettingsRowTest.StartsFromTheFile/WidthOnly.
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsRowTest,
    ::testing::Values(
        SettingsRow{"WidthAndHeight", "[WINDOW]\nWidth=400\nHeight=350\n",
                    [](FormFixture&, MainWindow& w) {
                        // Width and Height in the file measure the whole frame, not the drawing
                        // surface inside it.
                        EXPECT_EQ(w.frameGeometry().size(), QSize(400, 350));
                    }},
        // The 1:1 sizing run for the missing height sets the width as well.
        SettingsRow{"WidthOnly", "[WINDOW]\nWidth=400\n",
                    [](FormFixture&, MainWindow& w) { EXPECT_EQ(SurfaceOf(w), QSize(200, 198)); }},
        SettingsRow{"HexadecimalSpacing", "[VIEW]\nSizeValue=0x14\n",
                    [](FormFixture& f, MainWindow& w) {
                        // No spacing is -1, so a dialog that does not come up fails the check
                        // below.
                        int shown = -1;
                        // The answer must be queued before the command is triggered, because the
                        // dialog is answered while the trigger is still running. It has to accept
                        // the dialog as well as read it, so that the trigger can return. The cast
                        // holds because StartsFromTheFile passes itself as the fixture.
                        static_cast<SettingsRowTest&>(f).dialogs.Then([&](QWidget* d) {
                            shown = d->findChild<QSpinBox*>()->value();
                            qobject_cast<QDialog*>(d)->accept();
                        });
                        commandOf(w, "view.gridSpacing")->trigger();
                        // 0x14 is 1 * 16 + 4 = 20; the value is read as hexadecimal because of its
                        // prefix.
                        EXPECT_EQ(shown, 20);
                    }},
        SettingsRow{"GridYesIsTheDefault", "[VIEW]\nGrid=yes\n",
                    [](FormFixture&, MainWindow& w) {
                        // "yes" is not a number, so the setting falls back to its default, which
                        // is on, and the grid is drawn as well as ticked.
                        EXPECT_TRUE(commandOf(w, "view.grid")->isChecked());
                        EXPECT_TRUE(HasBlue(surfaceOf(w)->shown()));
                    }},
        SettingsRow{"GridOff", "[VIEW]\nGrid=0\n",
                    [](FormFixture&, MainWindow& w) {
                        EXPECT_FALSE(commandOf(w, "view.grid")->isChecked());
                        EXPECT_FALSE(HasBlue(surfaceOf(w)->shown()));
                    }},
        SettingsRow{"FactorNotANumber", "[VIEW]\nLastFactor=abc\n",
                    [](FormFixture&, MainWindow& w) {
                        // Text that is no number falls back to the factor 1.
                        EXPECT_EQ(commandOf(w, "view.resetToLastFactor")->text(),
                                  "Reset To Last Factor (1:1)");
                    }},
        SettingsRow{"FactorKept", "[VIEW]\nLastFactor=2.5\n",
                    [](FormFixture&, MainWindow& w) {
                        EXPECT_EQ(commandOf(w, "view.resetToLastFactor")->text(),
                                  "Reset To Last Factor (2.5:1)");
                        // The factor is remembered for the command but not applied at start-up: at
                        // 2.5 the surface would be 500 by 498.
                        EXPECT_EQ(SurfaceOf(w), QSize(200, 198));
                    }},
        SettingsRow{"ButtonBarOff", "[VIEW]\nButtonBar=0\nWireframe=1\nSideReference=1\n",
                    [](FormFixture&, MainWindow& w) {
                        EXPECT_FALSE(partOf<QFrame>(w, "toolBar")->isVisible());
                        EXPECT_FALSE(commandOf(w, "view.buttonBar")->isChecked());
                        EXPECT_TRUE(commandOf(w, "view.wireframe")->isChecked());
                        EXPECT_TRUE(commandOf(w, "view.sideLabels")->isChecked());
                        // Without the button bar the surface keeps its 1:1 size; the room for the
                        // bar is not handed to the drawing.
                        EXPECT_EQ(SurfaceOf(w), QSize(200, 198));
                    }},
        SettingsRow{"PlaceFromTheFile", "[WINDOW]\nX=30\nY=40\n",
                    [](FormFixture&, MainWindow& w) {
                        EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(30, 40));
                    }},
        // Only one edge given: that edge is set, and the window is centred on the other axis.
        SettingsRow{"LeftOnly", "[WINDOW]\nX=100\nY=-1\n",
                    [](FormFixture&, MainWindow& w) {
                        // The -1 for Y counts as not given, so Y comes from centring while X is
                        // taken as it stands.
                        EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(100, CentredOnScreen(w).y()));
                        // Makes sure that the centred place differs from the screen's edge, so
                        // that a window simply left at 0 would be noticed.
                        EXPECT_GT(w.frameGeometry().y(), 0);
                    }},
        SettingsRow{"TopOnly", "[WINDOW]\nX=-5\nY=40\n",
                    [](FormFixture&, MainWindow& w) {
                        // -5 is treated like -1: a negative X counts as not given.
                        EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(CentredOnScreen(w).x(), 40));
                        EXPECT_GT(w.frameGeometry().x(), 0);
                    }},
        // A size beyond the screen is fitted to it, as a window manager would, so the
        // picture stays the screen's size instead of asking for gigabytes.
        SettingsRow{"HugeSizeIsFittedToTheScreen", "[WINDOW]\nWidth=99999999\nHeight=99999999\n",
                    [](FormFixture&, MainWindow& w) {
                        const QRect area = w.screen()->availableGeometry();
                        EXPECT_EQ(w.frameGeometry().size(), area.size());
                        // The surface lies inside the fitted frame, so its picture can be no
                        // larger than the available area on either axis.
                        EXPECT_LE(surfaceOf(w)->shown().width(), area.width());
                        EXPECT_LE(surfaceOf(w)->shown().height(), area.height());
                    }},
        SettingsRow{"LargestIntegersAreFittedToTheScreen",
                    "[WINDOW]\nX=2147483647\nY=2147483647\nWidth=2147483647\n"
                    "Height=2147483647\n",
                    [](FormFixture&, MainWindow& w) {
                        // X + Width is beyond the range of a 32-bit int here. The frame must still
                        // come out as exactly the available area, which fixes both the size and
                        // the place.
                        EXPECT_EQ(w.frameGeometry(), w.screen()->availableGeometry());
                    }},
        // Moved back onto the screen as far as it must, no further.
        SettingsRow{"PlaceOffTheScreenIsMovedOntoIt",
                    "[WINDOW]\nX=2147483647\nY=30\nWidth=300\nHeight=200\n",
                    [](FormFixture&, MainWindow& w) {
                        const QRect area = w.screen()->availableGeometry();
                        // QRect's right() is the last column inside, so right() + 1 is the first
                        // one beyond. On an area from 0 to 799 the left edge becomes 800 - 300 =
                        // 500, which puts the frame flush with the right edge, while Y stays 30
                        // because it already fits.
                        EXPECT_EQ(w.frameGeometry(),
                                  QRect(area.right() + 1 - 300, 30, 300, 200));
                    }},
        SettingsRow{"PlacePartlyOffTheScreenIsMovedOntoIt",
                    "[WINDOW]\nX=50\nY=2000000\nWidth=300\nHeight=200\n",
                    [](FormFixture&, MainWindow& w) {
                        const QRect area = w.screen()->availableGeometry();
                        // The same on the other axis: bottom() + 1 - 200 sets the frame flush with
                        // the lower edge, and X stays 50.
                        EXPECT_EQ(w.frameGeometry(),
                                  QRect(50, area.bottom() + 1 - 200, 300, 200));
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUpTest, CloseWritesEveryKeyInOrderAndKeepsForeignOnes) {
    // The file holds a foreign section, a foreign key inside one of the program's own sections,
    // and a known key with a value that cannot be read, so each of these cases is met by the write
    // at close.
    WriteSettings("[Other]\nKeep=me\n[VIEW]\nMine=1\nLastFactor=abc\n");
    MainWindow& w = Start();
    commandOf(w, "view.wireframe")->trigger();
    ASSERT_TRUE(w.close());
    const std::string text = ReadSettings();
    // Lines already in the file keep their places, which is why LastFactor comes before Grid here.
    // Keys that were missing follow at the end of their section, and the missing [WINDOW] section
    // goes at the end of the file.
    const std::vector<std::string> expected{"[Other]",       "Keep",      "[VIEW]",     "Mine",
                                            "LastFactor",    "Grid",      "SnapToGrid", "Numbering",
                                            "SideReference", "ButtonBar", "Wireframe",  "SizeValue",
                                            "[WINDOW]",      "X",         "Y",          "Width",
                                            "Height"};
    EXPECT_EQ(KeyOrder(text), expected) << text;
    EXPECT_EQ(ValueOf(text, "Keep"), "me");
    EXPECT_EQ(ValueOf(text, "Mine"), "1");
    // The unreadable "abc" was taken as 1 at the start, and that value now replaces it.
    EXPECT_EQ(ValueOf(text, "LastFactor"), "1");
    EXPECT_EQ(ValueOf(text, "Wireframe"), "1");
    // The frame's size is written, the same measure that Width and Height set when they are read,
    // so the window can come back at the size it had.
    EXPECT_EQ(ValueOf(text, "Width"), std::to_string(w.frameGeometry().width()));
    EXPECT_EQ(ValueOf(text, "Height"), std::to_string(w.frameGeometry().height()));
}

TEST_F(StartUpTest, NewFileGetsTheFirstWriteOrder) {
    MainWindow& w = Start();
    ASSERT_TRUE(w.close());
    // With no old file to follow, LastFactor stands after SizeValue and not first in [VIEW], as it
    // does when the file already began with it.
    const std::vector<std::string> expected{"[VIEW]",        "Grid",      "SnapToGrid", "Numbering",
                                            "SideReference", "ButtonBar", "Wireframe",  "SizeValue",
                                            "LastFactor",    "[WINDOW]",  "X",          "Y",
                                            "Width",         "Height"};
    EXPECT_EQ(KeyOrder(ReadSettings()), expected) << ReadSettings();
}

TEST_F(StartUpTest, CancelAtTheClosePromptStillWritesTheSettings) {
    MainWindow& w = Start();
    // The flag alone makes the close ask about unsaved changes; nothing has to be drawn for it.
    state->document.modified = true;
    dialogs.Then(DialogDriver::Press(QMessageBox::Cancel));
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(dialogs.Kinds(), QStringList{"QMessageBox"});
    EXPECT_TRUE(dialogs.seen[0].text.contains("UNTITLED.CS"));
    ASSERT_TRUE(SettingsExist());
    // The settings are on disk although the close was refused, so writing them does not wait for
    // the answer to be Yes or No.
    EXPECT_EQ(ValueOf(ReadSettings(), "X"), std::to_string(w.frameGeometry().x()));

    // A second request writes again, with the window's new place.
    w.move(w.frameGeometry().x() + 17, w.frameGeometry().y());
    // No gives up the drawing's changes, so this time the close goes through. The window has been
    // moved by 17, so the X still in the file from the first request would not pass the check
    // below.
    dialogs.Then(DialogDriver::Press(QMessageBox::No));
    EXPECT_TRUE(w.close());
    EXPECT_EQ(ValueOf(ReadSettings(), "X"), std::to_string(w.frameGeometry().x()));
}

TEST_F(StartUpTest, UnwritableSettingsAreToldAndTheWindowStillCloses) {
    MainWindow& w = Start();
    // A settings folder that is a plain file cannot take the settings file, not even for root.
    const QString blocker = configDir.filePath("blocker");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Set after Start, so the settings were loaded from the usual folder and it is the write at
    // close that meets the blocker. This relies on the settings path being worked out again from
    // the environment at that time.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker));
    EXPECT_TRUE(w.close());
    // An assertion and not an expectation, because the next line reads the first entry and would
    // go out of range on an empty list.
    ASSERT_EQ(dialogs.Texts().size(), 1);
    EXPECT_EQ(dialogs.Texts()[0], "Unable to write to " + blocker + "/VARNEL.INI");
}

TEST_F(StartUpTest, CommandLineFileWithBlanksOpens) {
    QTemporaryDir dir;
    const QString path = dir.filePath("two blocks.cs");
    WriteTwoBlocks(path);
    // A quoted path with blanks arrives as one argument.
    const QStringList files = filesToOpen({"cross-section-editor", path});
    // The first argument is the program's own name and is not taken for a file.
    ASSERT_EQ(files, QStringList{path});
    MainWindow& w = Start(files.first());
    EXPECT_TRUE(dialogs.seen.empty());
    EXPECT_EQ(state->document.longName, "Two blocks");
    EXPECT_EQ(state->document.elementCount, 2);
    // The title shows the long name stored inside the drawing, "Two blocks", and not the file's
    // name, "two blocks.cs".
    EXPECT_EQ(w.windowTitle(), QString(kAppTitle) + " - Two blocks");
    EXPECT_TRUE(filesToOpen({"cross-section-editor"}).isEmpty());
}

// Nothing can show a hidden window's picture: it is drawn once, as the window shows, from
// the size and the drawing that start-up left.
TEST_F(StartUpTest, ThePictureIsDrawnAsTheWindowShows) {
    QTemporaryDir dir;
    const QString path = dir.filePath("two.cs");
    WriteTwoBlocks(path);
    // The steps of a start are taken one by one here, because the test has to look at the window
    // between its construction and its showing. The order matters: the settings are loaded first,
    // the program's session takes them, the document's session takes that one, and the window
    // takes the document's.
    settings.load(profilePath(), lastFactor);
    program = std::make_unique<ProgramSession>(settings);
    state = std::make_unique<DocumentSession>(*program, lastFactor);
    form = std::make_unique<MainWindow>(*state, path);
    // The constructor has already read the file, so the drawing is there while the picture is
    // still null.
    EXPECT_EQ(state->document.elementCount, 2);
    EXPECT_TRUE(Picture().isNull());
    state->program.appStarted = true;
    form->show();
    // Checked straight after show(), before events are waited for, so the picture must have been
    // drawn within the call itself.
    EXPECT_FALSE(Picture().isNull());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), kPatience));
    QImage expected(200, 198, QImage::Format_RGB32);
    paintCrossSection(*state, expected);
    // QImage's comparison also needs equal formats, so both sides are brought to RGB32 first.
    EXPECT_EQ(Picture().convertToFormat(QImage::Format_RGB32), expected);
    // grab() renders the widget itself, which shows that the picture reaches the surface unchanged
    // with nothing drawn over it.
    EXPECT_EQ(surfaceOf(*form)->grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
}

TEST_F(StartUpTest, MissingCommandLineFileIsToldAndTheWindowOpensEmpty) {
    MainWindow& w = Start(QString("/no/such/folder/x.cs"));
    EXPECT_EQ(dialogs.Kinds(), QStringList{"QMessageBox"});
    EXPECT_TRUE(w.isVisible());
    // The file named at start-up does not exist, and apart from the message the window starts as
    // if none had been given.
    EXPECT_EQ(state->document.elementCount, 0);
}

} // namespace

} // namespace cse
