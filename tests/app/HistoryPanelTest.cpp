// View > History: the panel beside the surface, what it lists, clicks on it, and how the
// window and the settings file take it.
#include <QAction>
#include <QListWidget>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest/QtTest>
#include <ostream>
#include <string>

#include "app/HistoryPanel.h"
#include "document/TempDir.h"
#include "support/Links.h"
#include "ui_support/FormFixture.h"
#include "ui_support/WindowParts.h"
#include "view/ViewTransform.h"

namespace cse {

namespace {

// Drives the real window with a two-square file and checks that the history list, the window's
// size, the stored preference and the settings file stay in step. Edits arrive as mouse events or
// keys, the document's history turns them into rows, and a click on a row moves the document back
// or forward. The tests then compare the rows, the current row and the elements. Answers to
// dialogs must be queued before the key that opens them, and a restart reuses the same path, so
// what one run stores is what the next one reads.
class HistoryPanelTest : public FormFixture {
  protected:
    // Two squares side by side, saved by a state of their own, opened from the command line.
    void SetUp() override {
        usePreferences = true;
        ProgramSession makerProgram;
        DocumentSession maker{makerProgram};
        maker.program.appStarted = true;
        maker.elements[1].init(true, {{{-60, 40}, {-60, 0}, {-20, 0}, {-20, 40}}});
        maker.elements[2].init(true, {{{-20, 40}, {-20, 0}, {20, 0}, {20, 40}}});
        ASSERT_TRUE(maker.document.saveAs(path));
        Start(QString::fromStdString(path));
    }
    // The old window is destroyed before the new one starts, so the two never exist side by side.
    void Restart() {
        form.reset();
        Start(QString::fromStdString(path));
    }

    // The model point goes through the current view to a surface pixel, so the same point still
    // hits the same element after a zoom. The held buttons are those after the event: a press
    // includes its own button, a release no longer does.
    void Send(QEvent::Type type, Point model, Qt::MouseButton button, Qt::MouseButtons held) {
        const Point p = modelToScreen(state->view, model);
        const QPoint at(p.x, p.y);
        QMouseEvent e(type, QPointF(at), QPointF(surfaceOf(*form)->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
        QApplication::sendEvent(surfaceOf(*form), &e);
    }
    // The move goes by way of the midpoint: from (0, 20) to (40, -20) it passes (20, 0), so the
    // surface sees two moves before the release.
    void DragElement(Point from, Point to) {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseMove, {(from.x + to.x) / 2, (from.y + to.y) / 2}, Qt::NoButton,
             Qt::LeftButton);
        Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // Queued calls run before this returns, so a caller can check the rows, or the dialogs a
    // command opened, straight away.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Activate();
        QTest::keyClick(form.get(), key, mods);
        RunQueued();
    }
    QListWidget* List() const { return form->historyPanel()->list; }
    QStringList Rows() const {
        QStringList rows;
        for (int n = 0; n < List()->count(); ++n)
            rows << List()->item(n)->text();
        return rows;
    }
    // Item rectangles are in the viewport's coordinates, so the click goes to the viewport and not
    // to the list itself. The row must exist.
    void ClickRow(int row) {
        QListWidget* list = List();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // A row that does not exist counts as not grey.
    bool Grey(int row) const {
        return List()->item(row) && List()->item(row)->foreground().color() ==
               List()->palette().color(QPalette::Disabled, QPalette::Text);
    }
    // Gives -1, which no real window has, when the settings hold no width.
    int SettingsWidth() const {
        const auto found = QRegularExpression("Width=(\\d+)").match(QString::fromStdString(ReadSettings()));
        return found.hasMatch() ? found.captured(1).toInt() : -1;
    }
    bool PanelShown() const { return form->historyPanelShown() && form->historyPanel()->isVisible(); }

    TempDir dir;
    const std::string path = dir / "two.cs";
};

TEST_F(HistoryPanelTest, OpeningGrowsTheWindowBesideTheSurfaceAndClosingGivesItBack) {
    const QSize window = form->size(), surface = Surface();
    ASSERT_EQ(surface, QSize(200, 198));
    EXPECT_FALSE(PanelShown()) << "closed until opened";

    commandOf(*form, "view.history")->trigger();
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Surface(), surface);
    EXPECT_GT(form->width(), window.width() + 100);
    EXPECT_EQ(form->height(), window.height());
    // 199 is the last column of a surface 200 wide, so the panel has to begin to the right of it.
    EXPECT_GT(form->historyPanel()->x(), surfaceOf(*form)->mapTo(form.get(), QPoint(199, 0)).x());
    EXPECT_EQ(preferences->value(kHistoryPanelPreference), "1");

    // The zoom commands size the surface as they always do.
    commandOf(*form, "view.resetWindow")->trigger();
    EXPECT_EQ(Surface(), surface);
    Key(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(Surface(), QSize(400, 398));
    Key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(Surface(), surface);

    // A window made wider by hand gives the width to the surface, whose scales follow.
    form->resize(form->width() + 50, form->height());
    EXPECT_EQ(form->historyPanel()->width(), HistoryPanel::kWidth);
    // All 50 added pixels go to the surface, 200 + 50 = 250, and none to the panel, which keeps
    // its fixed width.
    EXPECT_EQ(Surface().width(), 250);
    EXPECT_DOUBLE_EQ(state->view.scaleX, 250 * 0.004992511233150275);
    // Takes the 50 pixels back first, so that closing the panel can be compared with the size
    // noted at the start.
    commandOf(*form, "view.resetWindow")->trigger();

    commandOf(*form, "view.history")->trigger();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(form->size(), window);
    EXPECT_EQ(Surface(), surface);
    EXPECT_EQ(preferences->value(kHistoryPanelPreference), "0");

    // Its own close button closes it the same way.
    commandOf(*form, "view.history")->trigger();
    form->historyPanel()->close();
    EXPECT_FALSE(PanelShown());
    // The command was not triggered this time, so its tick has to follow the panel.
    EXPECT_FALSE(commandOf(*form, "view.history")->isChecked());
    EXPECT_EQ(form->size(), window);
}

TEST_F(HistoryPanelTest, ListsTheStepsAndFollowsEveryChangeAtOnce) {
    commandOf(*form, "view.history")->trigger();
    // Row 0 stands for the drawing before any step, so row n is the drawing after n steps.
    EXPECT_EQ(Rows(), QStringList{"Start"});
    EXPECT_EQ(form->historyPanel()->currentRow(), 0);

    // The press at (0, 20) lands inside the second square, which spans -20 to 20 across and 0 to
    // 40 up; the Delete below then removes that square.
    DragElement({0, 20}, {40, -20});
    EXPECT_EQ(Rows(), QStringList({"Start", "Move Elements"}));
    Key(Qt::Key_Delete);
    EXPECT_EQ(Rows(), QStringList({"Start", "Move Elements", "Delete Elements"}));
    EXPECT_EQ(form->historyPanel()->currentRow(), 2);
    EXPECT_FALSE(Grey(2));

    // Undo moves the current row from 2 to 1 but keeps the undone step in the list.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->historyPanel()->currentRow(), 1);
    EXPECT_TRUE(Grey(2)) << "a step Redo would do again";
    EXPECT_FALSE(Grey(1));
    EXPECT_TRUE(List()->item(1)->font().bold());

    // A click on a step goes there: the first row is the drawing as it was opened.
    ClickRow(0);
    EXPECT_EQ(form->historyPanel()->currentRow(), 0);
    EXPECT_FALSE(state->document.modified);
    EXPECT_FALSE(commandOf(*form, "edit.undo")->isEnabled());
    EXPECT_EQ(commandOf(*form, "edit.redo")->text().remove('&'), "Redo Move Elements");
    EXPECT_TRUE(state->elements[2].used);
    // From row 0 this redoes two steps with one click, the move and then the deletion.
    ClickRow(2);
    EXPECT_FALSE(state->elements[2].used);
    EXPECT_TRUE(state->document.modified);
    EXPECT_EQ(commandOf(*form, "edit.undo")->text().remove('&'), "Undo Delete Elements");

    // New empties it.
    dialogs.Then(DialogDriver::Press(QMessageBox::No));
    Key(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(Rows(), QStringList{"Start"});
}

TEST_F(HistoryPanelTest, FollowsOpenAndANewStepDropsWhatCouldBeRedone) {
    commandOf(*form, "view.history")->trigger();
    // Set directly in the state, so the selection adds no row of its own.
    state->elements[1].selected = true;
    buttonOf(*form, "toolBar.rotateClockwise90")->click();
    buttonOf(*form, "toolBar.rotateClockwise90")->click();
    // Going back to row 1 leaves the second Rotate listed but undone; the insertion then takes its
    // place as row 2.
    ClickRow(1);
    EXPECT_EQ(Rows(), QStringList({"Start", "Rotate", "Rotate"}));
    Key(Qt::Key_Insert);
    EXPECT_EQ(Rows(), QStringList({"Start", "Rotate", "Insert Element"}));
    EXPECT_EQ(form->historyPanel()->currentRow(), 2);

    // Opening a file (the same one again) starts an empty list.
    dialogs.Then(DialogDriver::Press(QMessageBox::No));
    dialogs.Then(DialogDriver::choose(QString::fromStdString(path)));
    Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs.Kinds(), QStringList({"QMessageBox", "QFileDialog"}));
    EXPECT_EQ(Rows(), QStringList{"Start"});
    // The insertion had filled slot 3; the file holds only elements 1 and 2, so the slot is free
    // again.
    EXPECT_FALSE(state->elements[3].used);
}

TEST_F(HistoryPanelTest, KeptOpenBetweenRunsWithoutWideningTheSettingsWindow) {
    // Taken with the frame, as the settings file stores it, and before the panel opens; the width
    // with the panel below is without the frame and is compared only with another such width.
    const int classicWidth = form->frameGeometry().width();
    commandOf(*form, "view.history")->trigger();
    const int withPanel = form->width();
    form->close();
    // The settings file has the window as it is without the panel.
    EXPECT_EQ(SettingsWidth(), classicWidth);

    Restart();
    EXPECT_TRUE(commandOf(*form, "view.history")->isChecked());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Surface(), QSize(200, 198));
    EXPECT_EQ(form->width(), withPanel);

    // Closed, it stays closed at the next start.
    commandOf(*form, "view.history")->trigger();
    form->close();
    EXPECT_EQ(SettingsWidth(), classicWidth);
    Restart();
    EXPECT_FALSE(commandOf(*form, "view.history")->isChecked());
    EXPECT_FALSE(form->historyPanelShown());
    EXPECT_EQ(Surface(), QSize(200, 198));
}
} // namespace

} // namespace cse
