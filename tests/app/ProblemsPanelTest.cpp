// View > Problems: the panel beside the surface, what it lists as the drawing changes, its
// clicks, its row menu's fixes and hiding, and its count in the status bar.
#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest/QtTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/HistoryPanel.h"
#include "app/ProblemsPanel.h"
#include "document/TempDir.h"
#include "editor/HistoryCommands.h"
#include "problems/HiddenProblems.h"
#include "ui_support/FormFixture.h"
#include "ui_support/WindowParts.h"

namespace cse {

namespace {

// Two blocks side by side, not linked, and a third whose corners come within 1 and 2
// units of the second's.
constexpr const char* kTwoProblems =
    "Problems\r\n3 0\r\n"
    "(-0.60 0.40) (-0.60 0.00) (-0.20 0.00) (-0.20 0.40) \r\n"
    "(-0.20 0.40) (-0.20 0.00) (0.20 0.00) (0.20 0.40) \r\n"
    "(0.21 0.42) (0.21 0.00) (0.60 0.00) (0.60 0.42) \r\n";

class ProblemsPanelTest : public FormFixture {
  protected:
    void SetUp() override {
        usePreferences = true;
        std::ofstream(path, std::ios::binary) << kTwoProblems;
        Start(QString::fromStdString(path));
    }
    void Restart() {
        form.reset();
        Start(QString::fromStdString(path));
    }
    void Open() { commandOf(*form, "view.problems")->trigger(); }
    QListWidget* List() const { return form->problemsPanel()->list; }
    QStringList Rows() const {
        QStringList rows;
        for (int n = 0; n < List()->count(); ++n)
            rows << List()->item(n)->text();
        return rows;
    }
    QPoint RowCentre(int row) const { return List()->visualItemRect(List()->item(row)).center(); }
    void ClickRow(int row) {
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, RowCentre(row));
    }
    // Opens the row's menu as a right click does and clicks its item `caption`.
    void ChooseFromMenu(int row, const QString& caption) {
        QContextMenuEvent menuKey(QContextMenuEvent::Mouse, RowCentre(row),
                                  List()->viewport()->mapToGlobal(RowCentre(row)));
        QApplication::sendEvent(List()->viewport(), &menuKey);
        QMenu* menu = form->problemsPanel()->rowMenu;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu, kPatience));
        QAction* item = MenuItem(caption);
        ASSERT_TRUE(item) << caption.toStdString();
        ASSERT_TRUE(item->isEnabled()) << caption.toStdString();
        // Down to the item and Return, as from the keyboard: a menu's reply to a click right
        // after it opened differs between Qt releases, its keys do not.
        for (int n = 0; n < menu->actions().size() && menu->activeAction() != item; ++n)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), item) << caption.toStdString();
        QTest::keyClick(menu, Qt::Key_Return);
        RunQueued();
    }
    QAction* MenuItem(const QString& caption) const {
        for (QAction* a : form->problemsPanel()->rowMenu->actions())
            if (a->text() == caption) return a;
        return nullptr;
    }
    QString Field() const { return form->problemsField() ? form->problemsField()->text() : QString(); }

    TempDir dir;
    const std::string path = dir / "problems.cs";
    const QString unlinked = "The right side of element 1 lies on the left side of element 2 but they are not linked";
};

TEST_F(ProblemsPanelTest, NothingShowsUntilOpenedThenItSitsBesideTheSurface) {
    const QSize window = form->size(), surface = Surface();
    EXPECT_EQ(form->findChild<ProblemsPanel*>(), nullptr);
    EXPECT_EQ(form->problemsField(), nullptr);

    Open();
    ASSERT_TRUE(form->problemsPanelShown());
    EXPECT_EQ(Surface(), surface);
    EXPECT_GE(form->width(), window.width() + ProblemsPanel::kWidth);
    EXPECT_LE(form->width(), window.width() + ProblemsPanel::kWidth + 10);
    EXPECT_EQ(form->height(), window.height());
    EXPECT_EQ(preferences->value(kProblemsPanelPreference), "1");
    EXPECT_EQ(Rows().size(), 3);
    EXPECT_EQ(Rows().first(), unlinked);
    EXPECT_EQ(Field(), "3 problems");

    // With the history panel the two take one place, a tab each: the window stays as wide.
    const int withOne = form->width();
    commandOf(*form, "view.history")->trigger();
    EXPECT_EQ(form->width(), withOne);
    EXPECT_EQ(Surface(), surface);
    EXPECT_TRUE(form->tabifiedDockWidgets(form->problemsPanel()).contains(form->historyPanel()));
    commandOf(*form, "view.problems")->trigger();
    EXPECT_EQ(form->width(), withOne);
    commandOf(*form, "view.history")->trigger();
    EXPECT_EQ(form->size(), window);
    EXPECT_EQ(preferences->value(kProblemsPanelPreference), "0");

    // Closed, the count still shows and opens it again.
    EXPECT_TRUE(form->problemsField()->isVisible());
    QTest::mouseClick(form->problemsField(), Qt::LeftButton);
    EXPECT_TRUE(form->problemsPanelShown());
    EXPECT_TRUE(commandOf(*form, "view.problems")->isChecked());

    // The next start opens it as it was left.
    Restart();
    EXPECT_TRUE(form->problemsPanelShown());
    EXPECT_EQ(Surface(), surface);
}

TEST_F(ProblemsPanelTest, FollowsEveryChangeAtOnce) {
    Open();
    commandOf(*form, "edit.selectAll")->trigger();
    commandOf(*form, "edit.connect")->trigger();
    EXPECT_FALSE(Rows().contains(unlinked));
    EXPECT_EQ(Field(), "2 problems");
    commandOf(*form, "edit.undo")->trigger();
    EXPECT_EQ(Rows().first(), unlinked);
    commandOf(*form, "file.new")->trigger();
    RunQueued();
    // The new drawing's one default element.
    commandOf(*form, "edit.insertElement")->trigger();
    EXPECT_EQ(Rows(), QStringList{"No problems"});
    EXPECT_EQ(Field(), "No problems");
}

TEST_F(ProblemsPanelTest, AClickSelectsWhatTheProblemNamesAndMarksItsPlace) {
    Open();
    ClickRow(0);
    EXPECT_TRUE(state->elements[1].selected);
    EXPECT_TRUE(state->elements[2].selected);
    EXPECT_FALSE(state->elements[3].selected);
    EXPECT_FALSE(state->document.modified);
    EXPECT_FALSE(canUndo(*state));
    ASSERT_TRUE(surfaceOf(*form)->problemMark());
    EXPECT_EQ(*surfaceOf(*form)->problemMark(), (Point{-20, 20}));

    // The mark is on the surface, over the picture, and in no export.
    const QPointF centre = surfaceOf(*form)->problemMarkCentre();
    const QImage shown = surfaceOf(*form)->grab().toImage();
    const QColor orange(255, 128, 0);
    const auto hasOrange = [&](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == orange) return true;
        return false;
    };
    EXPECT_EQ(shown.pixelColor(qRound(centre.x() - 7), qRound(centre.y())), orange);
    EXPECT_FALSE(hasOrange(form->plainPicture()));

    // A near miss selects its two corners.
    ClickRow(1);
    EXPECT_FALSE(state->elements[1].selected);
    EXPECT_TRUE(state->elements[2].corners[3].selected);
    EXPECT_TRUE(state->elements[3].corners[2].selected);
    EXPECT_EQ(*surfaceOf(*form)->problemMark(), (Point{20, 0}));
    // Closing the panel takes the mark away.
    commandOf(*form, "view.problems")->trigger();
    EXPECT_FALSE(surfaceOf(*form)->problemMark());
}

TEST_F(ProblemsPanelTest, AFixFromTheRowMenuIsOneStepNamedAfterIt) {
    Open();
    ChooseFromMenu(0, "Link These Sides");
    EXPECT_TRUE(state->elements[1].connections[3].connected);
    EXPECT_FALSE(Rows().contains(unlinked));
    EXPECT_EQ(commandOf(*form, "edit.undo")->text(), "&Undo Link These Sides");
    EXPECT_TRUE(state->document.modified);

    ChooseFromMenu(0, "Snap This Corner Onto That One");
    EXPECT_EQ(state->elements[2].corners[3].position(), (Point{21, 0}));
    EXPECT_EQ(commandOf(*form, "edit.undo")->text(), "&Undo Snap This Corner Onto That One");
    commandOf(*form, "edit.undo")->trigger();
    EXPECT_EQ(state->elements[2].corners[3].position(), (Point{20, 0}));
    // A row offers only the fixes that are certain for it.
    ChooseFromMenu(0, "Hide This Problem");
    QContextMenuEvent menuKey(QContextMenuEvent::Mouse, RowCentre(0),
                              List()->viewport()->mapToGlobal(RowCentre(0)));
    QApplication::sendEvent(List()->viewport(), &menuKey);
    EXPECT_EQ(MenuItem("Link These Sides"), nullptr);
    form->problemsPanel()->rowMenu->close();
}

TEST_F(ProblemsPanelTest, AHiddenProblemStaysHiddenForThisFileOnly) {
    Open();
    ChooseFromMenu(0, "Hide This Problem");
    EXPECT_FALSE(Rows().contains(unlinked));
    EXPECT_EQ(Field(), "2 problems");
    EXPECT_TRUE(std::filesystem::exists(hiddenProblemsPath()));

    // The switch shows it again, greyed, with its menu to show it for good.
    form->problemsPanel()->showHidden->click();
    ASSERT_EQ(Rows().first(), unlinked + " (hidden)");
    EXPECT_EQ(Field(), "2 problems");
    form->problemsPanel()->showHidden->click();

    Restart();
    EXPECT_FALSE(Rows().contains(unlinked));
    form->problemsPanel()->showHidden->click();
    ChooseFromMenu(0, "Show This Problem");
    form->problemsPanel()->showHidden->click();
    EXPECT_EQ(Rows().first(), unlinked);

    // An untitled drawing cannot hide its problems.
    commandOf(*form, "file.new")->trigger();
    RunQueued();
    commandOf(*form, "edit.insertElement")->trigger();
    commandOf(*form, "edit.insertElement")->trigger();
    ASSERT_FALSE(Rows().isEmpty());
    ASSERT_NE(Rows().first(), "No problems");
    QContextMenuEvent menuKey(QContextMenuEvent::Mouse, RowCentre(0),
                              List()->viewport()->mapToGlobal(RowCentre(0)));
    QApplication::sendEvent(List()->viewport(), &menuKey);
    ASSERT_TRUE(MenuItem("Hide This Problem"));
    EXPECT_FALSE(MenuItem("Hide This Problem")->isEnabled());
    form->problemsPanel()->rowMenu->close();
}
// Save As names an untitled drawing without changing it: the row menu must follow the name
// at once, not at the next change of the drawing.
TEST_F(ProblemsPanelTest, SaveAsOfAnUntitledDrawingLetsItsProblemsBeHiddenAtOnce) {
    Open();
    commandOf(*form, "file.new")->trigger();
    RunQueued();
    commandOf(*form, "edit.insertElement")->trigger();
    commandOf(*form, "edit.insertElement")->trigger();
    ASSERT_NE(Rows().first(), "No problems");
    const QStringList before = Rows();

    const std::string saved = dir / "named.cs";
    dialogs.Then(DialogDriver::choose(QString::fromStdString(saved)));
    dialogs.Then(DialogDriver::Accept()); // the long name, kept as it is
    commandOf(*form, "file.saveAs")->trigger();
    RunQueued();
    ASSERT_EQ(state->document.filePath, saved) << dialogs.Kinds().join(' ').toStdString();
    ASSERT_EQ(Rows(), before);

    ChooseFromMenu(0, "Hide This Problem");
    EXPECT_FALSE(Rows().contains(before.first()));
}
} // namespace

} // namespace cse
