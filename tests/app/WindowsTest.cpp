// Several windows of one editor: each its own drawing, what they share shown in all at once,
// Exit over all of them, several files dropped or named at once.
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QKeySequenceEdit>
#include <QPushButton>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include "app/Glyphs.h"
#include "app/ShortcutsDialog.h"
#include "document/TempDir.h"
#include "editor/HistoryCommands.h"
#include "exchange/DesktopClipboard.h"
#include "settings/Preferences.h"
#include "settings/Profile.h"
#include "ui_support/WindowParts.h"
#include "view/ViewTransform.h"
#include "ui_support/WindowsFixture.h"

namespace cse {

namespace {

constexpr const char* kTwoSquares = "Two squares\r\n2 0\r\n"
                                    "(-0.60 0.40) (-0.60 -0.20) (0.00 -0.20) (0.00 0.40) \r\n"
                                    "(0.10 0.40) (0.10 -0.20) (0.50 -0.20) (0.50 0.40) \r\n";

class WindowsTest : public WindowsFixture {
  protected:
    std::string File(const char* name, const char* text = kTwoSquares) {
        const std::string path = dir / name;
        TempDir::put(path, text);
        return path;
    }
    // A window whose drawing has an unsaved change.
    static void Modify(DocumentSession& session, const char* name) {
        session.document.longName = name;
        session.document.modified = true;
    }
    MainWindow& At(std::size_t i) const { return *windows->windows().at(i); }
    // What the surface shows, once the paint the last change scheduled has drawn it.
    static QImage Picture(const MainWindow& window) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !surfaceOf(window)->picturePending(); }, kPatience));
        return surfaceOf(window)->shown();
    }
    // View > Windows of `window` as it opens: its items' captions, and which is checked.
    static QStringList WindowsMenu(MainWindow& window, int* checked = nullptr) {
        QMenu* menu = menuOf(window, "windowsMenu");
        emit menu->aboutToShow();
        QStringList captions;
        for (QAction* item : menu->actions()) {
            if (item->isChecked() && checked) *checked = int(captions.size());
            captions << item->text();
        }
        return captions;
    }
    void Drop(MainWindow& window, QMimeData* data) {
        const QPoint at = surfaceOf(window)->mapTo(&window, QPoint(50, 50));
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);
        RunQueued();
    }
    static QMimeData* Files(const std::vector<std::string>& paths) {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const std::string& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
        data->setUrls(urls);
        return data;
    }

    TempDir dir;
};

// ---- Opening ----------------------------------------------------------------------------

TEST_F(WindowsTest, NewWindowOpensAnEmptyDrawingOfItsOwnBesideTheOthers) {
    const std::string file = File("level.cs");
    MainWindow& first = Open(QString::fromStdString(file));
    Modify(Session(first), "Edited");
    QTest::keyClick(&first, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(windows->count(), 2u);
    MainWindow& second = At(1);
    EXPECT_TRUE(second.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &second; }, kPatience));
    EXPECT_NE(second.pos(), first.pos()) << "it would hide the first";

    DocumentSession& fresh = Session(second);
    EXPECT_NE(&fresh, &Session(first));
    EXPECT_EQ(fresh.document.elementCount, 0);
    EXPECT_TRUE(fresh.document.filePath.empty());
    EXPECT_FALSE(fresh.document.modified);
    EXPECT_EQ(second.windowTitle(), QString(kAppTitle));
    // The first keeps its drawing and its history; the second has none to undo.
    EXPECT_EQ(Session(first).document.filePath, file);
    EXPECT_EQ(Session(first).document.elementCount, 2);
    EXPECT_TRUE(Session(first).document.modified);
    EXPECT_FALSE(commandOf(second, "edit.undo")->isEnabled());
    // Each drawing's view is its own: a zoom in one leaves the other's size.
    const QSize before = surfaceOf(first)->size();
    commandOf(second, "view.zoomIn")->trigger();
    EXPECT_NE(surfaceOf(second)->size(), before);
    EXPECT_EQ(surfaceOf(first)->size(), before);
}

// Copied in one window with the keys, pasted into a window File > New Window opened, with
// the desktop's clipboard in between as the program has it: the drawing saved there is the
// one copied from.
TEST_F(WindowsTest, WhatOneWindowCopiesANewWindowPastesAndSaves) {
    QGuiApplication::clipboard()->clear();
    MainWindow& first = Open(QString::fromStdString(File("level.cs")));
    DesktopClipboard desktop(*program);
    program->systemClipboard = &desktop;
    QTest::keyClick(&first, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&first, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&first, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(windows->count(), 2u);
    MainWindow& second = At(1);
    Activate(second);
    QTest::keyClick(&second, Qt::Key_V, Qt::ControlModifier);
    RunQueued();

    DocumentSession& pasted = Session(second);
    EXPECT_TRUE(pasted.elements[1].used && pasted.elements[2].used);
    EXPECT_TRUE(pasted.document.modified);
    const std::string saved = dir / "pasted.cs";
    pasted.document.longName = "Two squares";
    ASSERT_TRUE(pasted.document.saveAs(saved));
    EXPECT_EQ(TempDir::get(saved), kTwoSquares);
    program->systemClipboard = nullptr;
    QGuiApplication::clipboard()->clear();
}

TEST_F(WindowsTest, ViewWindowsListsTheWindowsByTitleAndSwitchesToOne) {
    MainWindow& first = Open(QString::fromStdString(File("level.cs")));
    MainWindow& second = Open();
    int checked = -1;
    const QStringList captions = WindowsMenu(second, &checked);
    EXPECT_EQ(captions, QStringList({"&1 " + first.windowTitle(), "&2 " + second.windowTitle()}));
    EXPECT_EQ(checked, 1) << "the window the menu belongs to is checked";
    EXPECT_EQ(first.windowTitle(), QString(kAppTitle) + " - Two squares");

    menuOf(second, "windowsMenu")->actions().at(0)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &first; }, kPatience));
    // A closed window is no longer listed.
    second.close();
    RunQueued();
    EXPECT_EQ(WindowsMenu(first), QStringList{"&1 " + first.windowTitle()});
}

TEST_F(WindowsTest, OpenInNewWindowOpensTheChosenFileThereAndCancelOpensNothing) {
    const std::string file = File("level.cs");
    MainWindow& first = Open();
    Modify(Session(first), "Kept");
    dialogs.Then(DialogDriver::choose(QString::fromStdString(file)));
    commandOf(first, "file.openInNewWindow")->trigger();
    ASSERT_EQ(windows->count(), 2u);
    EXPECT_EQ(Session(At(1)).document.filePath, file);
    EXPECT_EQ(Session(At(1)).document.elementCount, 2);
    // The first is asked nothing and keeps its drawing.
    EXPECT_EQ(dialogs.Kinds(), QStringList{"QFileDialog"});
    EXPECT_EQ(Session(first).document.longName, "Kept");

    commandOf(first, "file.openInNewWindow")->trigger();
    EXPECT_EQ(windows->count(), 2u) << "the dialog was cancelled";
}

// ---- Closing and Exit ---------------------------------------------------------------------

TEST_F(WindowsTest, ClosingAWindowAsksAboutItsOwnChangesAndLeavesTheOthers) {
    MainWindow& first = Open();
    MainWindow& second = Open();
    Modify(Session(first), "First");
    Modify(Session(second), "Second");
    dialogs.Then(DialogDriver::Press(QMessageBox::Cancel));
    EXPECT_FALSE(second.close());
    EXPECT_EQ(dialogs.Texts(), QStringList{"You have not saved the file UNTITLED.CS.\nDo you want to save it now?"});
    EXPECT_EQ(windows->count(), 2u);

    dialogs.Then(DialogDriver::Press(QMessageBox::No));
    EXPECT_TRUE(second.close());
    RunQueued();
    ASSERT_EQ(windows->windows(), std::vector<MainWindow*>{&first});
    EXPECT_EQ(Session(first).document.longName, "First");
    EXPECT_TRUE(Session(first).document.modified);
    EXPECT_EQ(dialogs.seen.size(), 2u) << "the first was not asked";
}

struct ExitRow {
    const char* what;
    std::vector<QMessageBox::StandardButton> answers;
    bool allClosed;
};
void PrintTo(const ExitRow& row, std::ostream* out) {
    *out << row.what;
}
class ExitOverWindows : public WindowsTest, public ::testing::WithParamInterface<ExitRow> {};

// Exit from the middle window asks the first and the third, in turn; Cancel at the third
// keeps all three, with the first as its answer left it.
TEST_P(ExitOverWindows, AsksEachModifiedWindowInTurnAndCancelKeepsEveryWindow) {
    const std::string file = File("first.cs");
    MainWindow& first = Open(QString::fromStdString(file));
    MainWindow& middle = Open();
    MainWindow& third = Open();
    first.move(10, 20);
    middle.move(200, 120);
    third.move(300, 220);
    Modify(Session(first), "First edited");
    Modify(Session(third), "Third edited");
    for (QMessageBox::StandardButton answer : GetParam().answers)
        dialogs.Then(DialogDriver::Press(answer));

    commandOf(middle, "file.exit")->trigger();
    RunQueued();
    const QString question = "You have not saved the file %1.\nDo you want to save it now?";
    EXPECT_EQ(dialogs.Texts(), QStringList({question.arg(QString::fromStdString(file)),
                                            question.arg("UNTITLED.CS")}));
    if (GetParam().allClosed) {
        EXPECT_TRUE(windows->windows().empty());
        // The window Exit was chosen in closed last: the settings keep its place.
        Settings saved;
        float factor = 0;
        saved.load(profilePath(), factor);
        EXPECT_EQ(saved.windowX, 200);
        EXPECT_EQ(saved.windowY, 120);
        return;
    }
    EXPECT_EQ(windows->windows(), (std::vector<MainWindow*>{&first, &middle, &third}));
    for (MainWindow* w : {&first, &middle, &third}) EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(Session(third).document.modified);
    const bool saved = GetParam().answers.front() == QMessageBox::Yes;
    EXPECT_EQ(Session(first).document.modified, !saved);
    EXPECT_EQ(TempDir::get(file).find("First edited") != std::string::npos, saved);
    // Asked again at the next Exit, as nothing closed.
    dialogs.seen.clear();
    dialogs.Then(DialogDriver::Press(QMessageBox::Cancel));
    commandOf(first, "file.exit")->trigger();
    EXPECT_EQ(dialogs.seen.size(), 1u);
    EXPECT_EQ(windows->count(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ExitOverWindows,
    ::testing::Values(ExitRow{"NoThenCancel", {QMessageBox::No, QMessageBox::Cancel}, false},
                      ExitRow{"YesThenCancel", {QMessageBox::Yes, QMessageBox::Cancel}, false},
                      ExitRow{"NoThenNo", {QMessageBox::No, QMessageBox::No}, true}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- What the windows share ----------------------------------------------------------------

struct SwitchRow {
    const char* id;
    std::function<bool(const ProgramSession&)> value;
    bool drawn; // the picture shows it
};
void PrintTo(const SwitchRow& row, std::ostream* out) {
    *out << row.id;
}
class SharedSwitch : public WindowsTest, public ::testing::WithParamInterface<SwitchRow> {};

// A switch flipped in one window is flipped in the other at once: its check mark, and its
// picture where the switch is drawn. Flipped back, the other shows what it showed before.
TEST_P(SharedSwitch, ShowsInEveryWindowAtOnce) {
    const std::string file = File("level.cs");
    MainWindow& first = Open(QString::fromStdString(file));
    MainWindow& second = Open(QString::fromStdString(file));
    QAction* flipped = commandOf(first, GetParam().id);
    QAction* other = commandOf(second, GetParam().id);
    const bool before = other->isChecked();
    const QImage pictureBefore = Picture(second);

    flipped->trigger();
    EXPECT_EQ(GetParam().value(*program), !before);
    EXPECT_EQ(flipped->isChecked(), !before);
    EXPECT_EQ(other->isChecked(), !before);
    if (GetParam().drawn) {
        EXPECT_NE(Picture(second), pictureBefore);
        EXPECT_EQ(Picture(second), Picture(first));
    }
    flipped->trigger();
    EXPECT_EQ(other->isChecked(), before);
    EXPECT_EQ(Picture(second), pictureBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SharedSwitch,
    ::testing::Values(
        SwitchRow{"view.grid", [](const ProgramSession& p) { return p.settings.gridVisible; }, true},
        SwitchRow{"view.snapToGrid", [](const ProgramSession& p) { return p.settings.snapToGrid; }, false},
        SwitchRow{"view.numbering", [](const ProgramSession& p) { return p.settings.numbering; }, true},
        SwitchRow{"view.sideLabels", [](const ProgramSession& p) { return p.settings.sideLabels; }, true},
        SwitchRow{"view.wireframe", [](const ProgramSession& p) { return p.settings.wireframe; }, true},
        SwitchRow{"view.snapToCorners", [](const ProgramSession& p) { return p.snapToCorners; }, false},
        SwitchRow{"view.keepLinksWhileDragging",
                  [](const ProgramSession& p) { return p.keepLinksWhileDragging; }, false}),
    [](const auto& info) {
        std::string name = info.param.id;
        return name.substr(name.find('.') + 1);
    });

// The tool bar goes from every window, each keeping its surface's size.
TEST_F(WindowsTest, TheButtonBarGoesFromEveryWindowAndEachSurfaceKeepsItsSize) {
    MainWindow& first = Open();
    MainWindow& second = Open();
    const QSize surface = surfaceOf(second)->size();
    ASSERT_TRUE(commandOf(second, "view.buttonBar")->isChecked());
    commandOf(first, "view.buttonBar")->trigger();
    EXPECT_FALSE(commandOf(second, "view.buttonBar")->isChecked());
    EXPECT_TRUE(partOf<QWidget>(second, "toolBar")->isHidden());
    EXPECT_EQ(surfaceOf(second)->size(), surface);
    EXPECT_FALSE(program->settings.toolBar);
}

// A window starts at the size the last one started at: whether that is its own size (the
// same settings) or not (the bar hidden or back in between), and whether it is shown at once
// or only built, it comes out as the settings size it, 1:1 for its own bar or the file's
// size, its surface laid out and its scales following that size.
TEST_F(WindowsTest, EveryNewWindowComesOutAsItsSettingsSizeItWhateverTheLastOneStartedAt) {
    struct Start {
        const char* what;
        const char* profile; // VARNEL.INI before the first window, or none
        QSize surface;       // the first window's surface, however the settings sized it
    };
    const Start starts[] = {{"no size in the settings", nullptr, {200, 198}},
                            {"a size in the settings", "[WINDOW]\nWidth=400\nHeight=500\n", {}}};
    struct Step {
        const char* what;
        bool toolBar;
        bool shown;
    };
    const Step steps[] = {{"the same settings, the window built only", true, false},
                          {"the bar hidden since the last start", false, true},
                          {"the same bar, the window built only", false, false},
                          {"the bar back since the last start", true, true},
                          {"the same bar again, the window built only", true, false}};
    for (const Start& start : starts) {
        SCOPED_TRACE(start.what);
        windows.reset();
        if (start.profile) TempDir::put(profilePath(), start.profile);
        MainWindow& first = Open();
        if (start.surface.isValid()) {
            ASSERT_EQ(surfaceOf(first)->size(), start.surface);
        }
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            if (commandOf(first, "view.buttonBar")->isChecked() != step.toolBar)
                commandOf(first, "view.buttonBar")->trigger();
            MainWindow& next = step.shown ? Open() : windows->add(std::nullopt);
            EXPECT_EQ(next.isVisible(), step.shown);
            EXPECT_EQ(partOf<QWidget>(next, "toolBar")->isHidden(), !step.toolBar);
            // A file's size is the window's outer size whatever its bar (its frame is known
            // once it shows); without one the first window keeps its surface's size as its
            // bar comes and goes, 1:1.
            if (start.profile) {
                const QSize outer = step.shown ? next.frameGeometry().size() : next.size();
                EXPECT_EQ(outer, QSize(400, 500));
            } else {
                EXPECT_EQ(next.size(), first.size());
            }
            const QSize surface = surfaceOf(next)->size();
            EXPECT_EQ(surface, next.centralWidget()->size() -
                                   (step.toolBar ? QSize(12, 12 + 33) : QSize(12, 12)));
            ViewTransform expected;
            updateScales(expected, surface.width(), surface.height());
            EXPECT_EQ(Session(next).view.scaleX, expected.scaleX);
            EXPECT_EQ(Session(next).view.scaleY, expected.scaleY);
        }
    }
}

TEST_F(WindowsTest, ANewGridSpacingIsDrawnInEveryWindow) {
    MainWindow& first = Open();
    MainWindow& second = Open();
    const QImage before = Picture(second);
    dialogs.Then(DialogDriver::Type("25"));
    commandOf(first, "view.gridSpacing")->trigger();
    ASSERT_EQ(program->settings.gridSpacing, 25);
    EXPECT_NE(Picture(second), before);
    EXPECT_EQ(Picture(second), Picture(first));
}

// A file opened in one window is in the other's File > Recent Files before that menu is
// opened again.
TEST_F(WindowsTest, AFileOpenedInOneWindowIsInTheOthersRecentList) {
    RecentFiles recent(recentFilesPath());
    MainWindow& first = Open();
    program->recentFiles = &recent;
    MainWindow& second = Open();
    const std::string file = File("level.cs");
    first.openCommandLineFile(QString::fromStdString(file));
    RunQueued();
    QStringList captions;
    for (QAction* item : menuOf(second, "recentFilesMenu")->actions()) captions << item->text();
    EXPECT_EQ(captions, QStringList{"&1 " + QString::fromStdString(file)});
}

// A key given in one window's Keyboard Shortcuts is in force in the other at once.
TEST_F(WindowsTest, AKeyChosenInOneWindowWorksInEveryWindow) {
    MainWindow& first = Open();
    MainWindow& second = Open();
    dialogs.Then(DialogDriver::Do([](QWidget* w) {
        auto* dialog = qobject_cast<ShortcutsDialog*>(w);
        ASSERT_TRUE(dialog);
        dialog->selectCommand(dialog->indexOf("view.numbering"));
        dialog->addKeyButton->click();
        ASSERT_EQ(dialog->keyEdits.size(), 1);
        dialog->keyEdits[0]->setFocus();
        QTest::keyClick(dialog->keyEdits[0], Qt::Key_F7);
        dialog->buttons->button(QDialogButtonBox::Ok)->click();
    }));
    commandOf(first, "edit.keyboardShortcuts")->trigger();
    EXPECT_EQ(commandOf(second, "view.numbering")->shortcuts(), QList<QKeySequence>{QKeySequence("F7")});
    const bool numbering = program->settings.numbering;
    Activate(second);
    QTest::keyClick(&second, Qt::Key_F7);
    EXPECT_EQ(program->settings.numbering, !numbering);
    EXPECT_EQ(commandOf(first, "view.numbering")->isChecked(), !numbering);
}

// What a window opens with is what the others show, though the icons and the table's keys
// are made once for all of them and a window without chosen keys skips applying them.
TEST_F(WindowsTest, AWindowOpenedAfterAKeyChoiceHasItAndGoesBackToTheTableKeysWithTheOthers) {
    MainWindow& first = Open();
    Preferences& chosenKeys = *preferences;
    const QList<QKeySequence> table = commandOf(first, "view.numbering")->shortcuts();
    ASSERT_NE(table, QList<QKeySequence>{QKeySequence("F7")});
    MainWindow& plain = Open();
    EXPECT_EQ(commandOf(plain, "view.numbering")->shortcuts(), table);

    ASSERT_TRUE(chosenKeys.set("keys/view.numbering", "F7"));
    program->shared.notify(SharedChange::Keys);
    MainWindow& chosen = Open();
    for (MainWindow* window : {&first, &plain, &chosen})
        EXPECT_EQ(commandOf(*window, "view.numbering")->shortcuts(),
                  QList<QKeySequence>{QKeySequence("F7")});

    // Back to the defaults: each window's are the table's, however it opened.
    chosenKeys.removePrefix("keys/");
    program->shared.notify(SharedChange::Keys);
    for (MainWindow* window : {&first, &plain, &chosen})
        EXPECT_EQ(commandOf(*window, "view.numbering")->shortcuts(), table);
}

TEST_F(WindowsTest, EveryWindowsToolBarShowsTheSamePicturesEachInItsOwnState) {
    const auto button = [](MainWindow& window, const char* id) {
        auto* found = partOf<QToolButton>(window, id);
        EXPECT_TRUE(found);
        return found ? found->grab().toImage() : QImage();
    };
    MainWindow& first = Open();
    const QImage firstBar = partOf<QWidget>(first, "toolBar")->grab().toImage();
    MainWindow& second = Open();
    EXPECT_EQ(partOf<QWidget>(second, "toolBar")->grab().toImage(), firstBar);

    // A button disabled in one window only: its picture is the disabled one there, the
    // plain one in the other, and the plain one again once enabled.
    const char* id = "toolBar.rotateClockwise90";
    const QImage plain = button(second, id);
    commandOf(first, id)->setEnabled(false);
    const QImage disabled = button(first, id);
    EXPECT_NE(disabled, plain);
    EXPECT_EQ(button(second, id), plain);
    MainWindow& third = Open();
    commandOf(third, id)->setEnabled(false);
    EXPECT_EQ(button(third, id), disabled);
    commandOf(first, id)->setEnabled(true);
    EXPECT_EQ(button(first, id), plain);

    // The shared icon gives each mode's own picture, as an icon of its own would, whichever
    // mode was drawn first.
    const QIcon own = glyphIcon(rotationPaint(90, true));
    for (MainWindow* window : {&first, &second, &third})
        for (QIcon::Mode mode : {QIcon::Disabled, QIcon::Normal, QIcon::Active, QIcon::Disabled})
            EXPECT_EQ(commandOf(*window, id)->icon().pixmap(16, mode).toImage(),
                      own.pixmap(16, mode).toImage())
                << "mode " << int(mode);
    EXPECT_NE(own.pixmap(16, QIcon::Disabled).toImage(), own.pixmap(16, QIcon::Normal).toImage());
}

// ---- Several files at once ---------------------------------------------------------------

TEST_F(WindowsTest, SeveralDroppedFilesOpenOneWindowEachAndTheDropTargetKeepsItsDrawing) {
    const std::string a = File("a.cs"), b = File("b.cs");
    MainWindow& first = Open();
    Modify(Session(first), "Kept");
    std::unique_ptr<QMimeData> data(Files({a, b}));
    Drop(first, data.get());
    EXPECT_TRUE(dialogs.seen.empty()) << "nothing asked: no drawing is replaced";
    ASSERT_EQ(windows->count(), 3u);
    EXPECT_EQ(Session(At(1)).document.filePath, a);
    EXPECT_EQ(Session(At(2)).document.filePath, b);
    EXPECT_EQ(Session(first).document.longName, "Kept");
}

TEST_F(WindowsTest, ADropOfSeveralOpensTheCsFilesAndSaysWhichOneItCannot) {
    const std::string a = File("a.cs"), picture = File("picture.png", "not a drawing");
    MainWindow& first = Open();
    std::unique_ptr<QMimeData> data(Files({picture, a}));
    Drop(first, data.get());
    EXPECT_EQ(dialogs.Texts(), QStringList{"picture.png is not a cross section file (.cs)."});
    ASSERT_EQ(windows->count(), 2u);
    EXPECT_EQ(Session(At(1)).document.filePath, a);
    EXPECT_TRUE(Session(first).document.filePath.empty());
}

} // namespace

} // namespace cse
