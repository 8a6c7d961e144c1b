// The standard keys beside the classic ones, the factor steps by key and by Ctrl and the
// wheel, and the menus that show every key in force, through the real window.
#include <QAction>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest/QtTest>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/KeysMenu.h"
#include "ui_support/FormFixture.h"
#include "ui_support/WindowParts.h"

namespace cse {

namespace {

class StandardKeysTest : public FormFixture {
  public:
    void Key(Qt::Key key, Qt::KeyboardModifiers mods) {
        Activate();
        QTest::keyClick(form.get(), key, mods);
        RunQueued();
    }
    void Wheel(int angle, Qt::KeyboardModifiers mods) {
        const QPointF at(50, 50);
        QWheelEvent e(at, surfaceOf(*form)->mapToGlobal(at), QPoint(), QPoint(0, angle),
                      Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surfaceOf(*form), &e);
    }
    void Press() { PressOnSurface({5, 5}); }
    void Release() { ReleaseOnSurface({5, 5}); }
    static QSize SurfaceOf(int factor) { return {200 * factor, 200 * factor - 2}; }
};

struct StepRow {
    const char* what;
    std::function<void(StandardKeysTest&)> act;
    int factor;     // of the surface afterwards
    float last;     // the last factor afterwards
};

TEST_F(StandardKeysTest, FactorKeysStepToTheNextWholeFactorAndKeepIt) {
    Start();
    const auto key = [](Qt::Key k) {
        return [k](StandardKeysTest& t) { t.Key(k, Qt::ControlModifier); };
    };
    const StepRow rows[] = {
        {"Ctrl+=", key(Qt::Key_Equal), 2, 2},
        {"Ctrl++", key(Qt::Key_Plus), 3, 3},
        {"Ctrl+-", key(Qt::Key_Minus), 2, 2},
        // Reset Window (1:1) keeps the last factor, as it always did.
        {"Ctrl+0", key(Qt::Key_0), 1, 2},
        {"Ctrl+- at 1", key(Qt::Key_Minus), 1, 2},
        {"Ctrl and the wheel up", [](StandardKeysTest& t) { t.Wheel(120, Qt::ControlModifier); }, 2, 2},
        {"the wheel alone", [](StandardKeysTest& t) { t.Wheel(120, Qt::NoModifier); }, 2, 2},
        {"Ctrl and the wheel down", [](StandardKeysTest& t) { t.Wheel(-120, Qt::ControlModifier); }, 1, 1},
        {"two half notches",
         [](StandardKeysTest& t) {
             t.Wheel(60, Qt::ControlModifier);
             t.Wheel(60, Qt::ControlModifier);
         },
         2, 2},
        // From 1 again: the test screen has room for a window of factor 3, not 4.
        {"Ctrl+0 again", key(Qt::Key_0), 1, 2},
        {"two notches at once", [](StandardKeysTest& t) { t.Wheel(240, Qt::ControlModifier); }, 3, 3},
    };
    for (const StepRow& r : rows) {
        SCOPED_TRACE(r.what);
        r.act(*this);
        EXPECT_EQ(Surface(), SurfaceOf(r.factor));
        EXPECT_EQ(Picture().size(), SurfaceOf(r.factor));
        EXPECT_EQ(state->lastFactor, r.last);
        EXPECT_EQ(commandOf(*form, "view.resetToLastFactor")->text(),
                  QString("Reset To Last Factor (%1:1)").arg(r.last));
    }
}

// Zoom In and the wheel stop at the largest factor whose window fits the room the screen
// has for windows, and that factor is the one kept; a larger one typed in the dialog still
// applies, and the steps go down from there.
TEST_F(StandardKeysTest, FactorStepsStopWhereTheWindowFillsTheScreen) {
    Start();
    const QRect room = form->screen()->availableGeometry();
    const QSize extra = form->frameGeometry().size() - Surface();
    int largest = 1;
    while (200 * (largest + 1) + extra.width() <= room.width() &&
           200 * (largest + 1) - 2 + extra.height() <= room.height())
        ++largest;
    ASSERT_LT(largest, 10) << "the test screen is too large to show the limit";
    for (int n = 0; n < 10; ++n)
        Key(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(Surface(), SurfaceOf(largest));
    EXPECT_TRUE(room.contains(QRect(room.topLeft(), form->frameGeometry().size())));
    EXPECT_EQ(state->lastFactor, float(largest));
    Wheel(360, Qt::ControlModifier);
    EXPECT_EQ(Surface(), SurfaceOf(largest));
    EXPECT_EQ(state->lastFactor, float(largest));

    dialogs.Then(DialogDriver::Type(QString::number(largest + 2)));
    commandOf(*form, "view.resetWindowFactor")->trigger();
    ASSERT_EQ(Surface(), SurfaceOf(largest + 2));
    Key(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(Surface(), SurfaceOf(largest + 2)) << "no step up from beyond the screen";
    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Surface(), SurfaceOf(largest + 1));
    EXPECT_EQ(state->lastFactor, float(largest + 1));
}

TEST_F(StandardKeysTest, FromAFactorBetweenTwoWholeOnesTheNearerOneThatWay) {
    Start();
    dialogs.Then(DialogDriver::Type("2.5"));
    commandOf(*form, "view.resetWindowFactor")->trigger();
    ASSERT_EQ(Surface(), QSize(500, 498));
    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Surface(), SurfaceOf(2));
    dialogs.Then(DialogDriver::Type("2.5"));
    commandOf(*form, "view.resetWindowFactor")->trigger();
    Key(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(Surface(), SurfaceOf(3));
    EXPECT_EQ(state->lastFactor, 3.0f);
}

// A resize under a held button would move the surface under its gesture.
TEST_F(StandardKeysTest, NoFactorStepWhileAButtonIsHeld) {
    Start();
    Press();
    ASSERT_TRUE(state->gesture.buttonDown());
    QTest::keyClick(form.get(), Qt::Key_Equal, Qt::ControlModifier);
    Wheel(120, Qt::ControlModifier);
    QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(Surface(), SurfaceOf(1));
    Release();
    EXPECT_EQ(state->lastFactor, 1.0f);
}

TEST_F(StandardKeysTest, StandardFileKeysReachTheirCommands) {
    QTemporaryDir dir;
    const QString file = dir.filePath("one.cs");
    std::ofstream(file.toStdString(), std::ios::binary) << "One\r\n0 0\r\n";
    Start(file);
    // Ctrl+S saves a named drawing without a dialog.
    state->elements[1].init(true, {{{-50, 50}, {-50, -50}, {50, -50}, {50, 50}}});
    state->document.modified = true;
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.seen.empty());
    EXPECT_FALSE(state->document.modified);
    std::ifstream in(file.toStdString(), std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str().substr(0, 10), "One\r\n1 0\r\n");

    Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs.Kinds(), QStringList{"QFileDialog"});
    dialogs.seen.clear();
    Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs.Kinds(), QStringList{"QFileDialog"});
    // The classic keys stay: Ctrl+N connects and Ctrl+A aligns, asking nothing.
    dialogs.seen.clear();
    Key(Qt::Key_N, Qt::ControlModifier);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.seen.empty());
    EXPECT_TRUE(form->isVisible());

    // Ctrl+Q exits, through the unsaved-changes question.
    state->document.modified = true;
    Key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(dialogs.Kinds(), QStringList{"QMessageBox"});
    EXPECT_TRUE(form->isVisible()) << "Cancel keeps the window";
}

TEST_F(StandardKeysTest, CtrlQExits) {
    Start();
    Key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.seen.empty());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(StandardKeysTest, MenusShowEveryKeyInForceAndMakeRoomForThem) {
    Start();
    struct Row {
        QAction* item;
        const char* shown;
    };
    MainWindow& w = *form;
    const Row rows[] = {
        {commandOf(w, "file.new"), "&New\tAlt+N"},
        {commandOf(w, "file.open"), "&Open\tAlt+O, Ctrl+O"},
        {commandOf(w, "file.save"), "&Save\tAlt+S, Ctrl+S"},
        {commandOf(w, "file.saveAs"), "Save &As...\tAlt+A, Ctrl+Shift+S"},
        {commandOf(w, "file.exit"), "E&xit\tAlt+F4, Ctrl+Q"},
        {commandOf(w, "edit.redo"), "&Redo\tCtrl+Y, Ctrl+Shift+Z"},
        {commandOf(w, "edit.connect"), "&Connect Elements\tCtrl+N"},
        {commandOf(w, "edit.disconnect"), "Disconnect &Elements"},
        {commandOf(w, "view.resetWindow"), "Reset Window (1:1)\tCtrl+0"},
        {commandOf(w, "view.zoomIn"), "Zoom &In\tCtrl+=, Ctrl++"},
        {commandOf(w, "view.zoomOut"), "Zoom &Out\tCtrl+-"},
    };
    for (const Row& r : rows) {
        auto* menu = qobject_cast<KeysMenu*>(r.item->associatedObjects().value(0));
        ASSERT_TRUE(menu) << r.shown;
        EXPECT_EQ(menu->itemText(r.item), r.shown);
    }
    // The classic key stays first, so the menus' own first key is the classic one.
    EXPECT_TRUE(commandOf(w, "view.resetWindow")->shortcut().isEmpty());
    EXPECT_EQ(commandOf(w, "file.save")->shortcut().toString(), "Alt+S");

    for (QMenu* menu : {menuOf(w, "fileMenu"), menuOf(w, "editMenu"), menuOf(w, "viewMenu"),
                        menuOf(w, "helpMenu")}) {
        SCOPED_TRACE(menu->title().toStdString());
        menu->popup({0, 0});
        EXPECT_TRUE(qobject_cast<KeysMenu*>(menu)->fitsItsKeys());
        menu->hide();
    }
}
} // namespace

} // namespace cse
