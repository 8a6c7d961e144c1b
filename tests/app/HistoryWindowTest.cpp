// Undo and redo through the real window: the Edit menu's items, their keys and captions,
// and the file a save writes after stepping back.
#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtTest/QtTest>
#include <fstream>
#include <sstream>
#include <string>

#include "support/Links.h"
#include "ui_support/FormFixture.h"
#include "ui_support/WindowParts.h"
#include "view/ViewTransform.h"

namespace cse {

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class HistoryWindowTest : public FormFixture {
  protected:
    // Two linked squares saved by a state of their own, then opened from the command line.
    void SetUp() override {
        path = dir.filePath("two.cs").toStdString();
        ProgramSession makerProgram;
        DocumentSession maker{makerProgram};
        maker.program.appStarted = true;
        maker.elements[1].init(true, {{{-60, 40}, {-60, 0}, {-20, 0}, {-20, 40}}});
        maker.elements[2].init(true, {{{-20, 40}, {-20, 0}, {20, 0}, {20, 40}}});
        link(maker, 1, RightSide, 2, LeftSide);
        ASSERT_TRUE(maker.document.saveAs(path));
        original = ReadFile(path);
        Start(QString::fromStdString(path));
    }

    QPoint Px(Point model) const {
        const Point p = modelToScreen(state->view, model);
        return {p.x, p.y};
    }
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QWidget* box = surfaceOf(*form);
        QMouseEvent e(type, QPointF(at), QPointF(box->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
        QApplication::sendEvent(box, &e);
    }
    void DragElement(Point from, Point to) {
        Send(QEvent::MouseButtonPress, Px(from), Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseMove, Px({(from.x + to.x) / 2, (from.y + to.y) / 2}), Qt::NoButton,
             Qt::LeftButton);
        Send(QEvent::MouseMove, Px(to), Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, Px(to), Qt::LeftButton, Qt::NoButton);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(form.get(), key, mods);
    }
    std::string Caption(QAction* a) const { return a->text().remove('&').toStdString(); }

    QTemporaryDir dir;
    std::string path, original;
};

TEST_F(HistoryWindowTest, DragDeleteTwoUndosAndSaveWriteTheOriginalBytes) {
    // Nothing to undo right after opening: the keys change nothing and the items are grey.
    EXPECT_FALSE(commandOf(*form, "edit.undo")->isEnabled());
    EXPECT_FALSE(commandOf(*form, "edit.redo")->isEnabled());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(state->elements[1].used);
    EXPECT_FALSE(state->document.modified);

    DragElement({0, 20}, {40, -20});
    EXPECT_EQ(Caption(commandOf(*form, "edit.undo")), "Undo Move Elements");
    EXPECT_TRUE(commandOf(*form, "edit.undo")->isEnabled());
    Key(Qt::Key_Delete);
    EXPECT_FALSE(state->elements[2].used);
    EXPECT_EQ(Caption(commandOf(*form, "edit.undo")), "Undo Delete Elements");

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Caption(commandOf(*form, "edit.redo")), "Redo Delete Elements");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(commandOf(*form, "edit.undo")->isEnabled());
    EXPECT_EQ(Caption(commandOf(*form, "edit.redo")), "Redo Move Elements");
    // Back at the drawing as it was opened: nothing is left to save.
    EXPECT_FALSE(state->document.modified);

    // Both redo keys step forward, and the undo key steps back again.
    Key(Qt::Key_Y, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(state->elements[2].used);
    EXPECT_FALSE(commandOf(*form, "edit.redo")->isEnabled());
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);

    Key(Qt::Key_S, Qt::AltModifier);
    EXPECT_FALSE(state->document.modified);
    EXPECT_EQ(ReadFile(path), original);
}

TEST_F(HistoryWindowTest, TheMenuNamesTheStepAndOpeningAFileEmptiesTheHistory) {
    state->elements[1].selected = true;
    buttonOf(*form, "toolBar.rotateClockwise90")->click();
    EXPECT_EQ(Caption(commandOf(*form, "edit.undo")), "Undo Rotate");
    commandOf(*form, "edit.undo")->trigger();
    EXPECT_EQ(Caption(commandOf(*form, "edit.redo")), "Redo Rotate");
    EXPECT_EQ(Caption(commandOf(*form, "edit.undo")), "Undo");
    // Reloading the same file is a new document with nothing to undo or redo.
    state->document.load(path);
    menuOf(*form, "editMenu")->popup({0, 0});
    menuOf(*form, "editMenu")->hide();
    EXPECT_FALSE(commandOf(*form, "edit.undo")->isEnabled());
    EXPECT_FALSE(commandOf(*form, "edit.redo")->isEnabled());
}
} // namespace

} // namespace cse
