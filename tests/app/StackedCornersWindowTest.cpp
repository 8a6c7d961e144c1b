// Corners that lie on each other, through the real window: Alt+click and its key stepping
// through a stack, an Alt drag of the corner underneath, View > Keep Links While Dragging
// kept in the preferences, and the count drawn over the picture where corners pile up.
#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <fstream>
#include <sstream>

#include "app/StatusFields.h"
#include "editor/CornerStack.h"
#include "keys/Shortcuts.h"
#include "picture/Picture.h"
#include "settings/Preferences.h"
#include "ui_support/FormFixture.h"
#include "ui_support/WindowParts.h"
#include "view/ViewTransform.h"

namespace cse {

namespace {

// Two squares side by side, the right side of 1 linked to the left side of 2: 1.4 lies
// under 2.1 at (0, 20), 1.3 under 2.2 at (0, -20).
constexpr const char* kTwoLinked = "Stack\r\n2 1\r\n"
                                   "(-0.40 0.20) (-0.40 -0.20) (0.00 -0.20) (0.00 0.20) \r\n"
                                   "(0.00 0.20) (0.00 -0.20) (0.40 -0.20) (0.40 0.20) \r\n"
                                   "1 right 2 left\r\n";

class StackedCornersWindowTest : public FormFixture {
  protected:
    void SetUp() override {
        usePreferences = true;
        file = configDir.filePath("stack.cs");
        std::ofstream(file.toStdString(), std::ios::binary) << kTwoLinked;
    }
    void StartWithFile() {
        Start(file);
        ASSERT_TRUE(state->elements[2].used);
    }

    QWindow* Window() const { return form->windowHandle(); }
    QPoint InWindow(Point model) const {
        const Point p = modelToScreen(state->view, model);
        return surfaceOf(*form)->mapTo(form.get(), QPoint(p.x, p.y));
    }
    void Click(Point at, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(Window(), Qt::LeftButton, mods, InWindow(at));
    }
    void Drag(Point from, Point to, Qt::KeyboardModifiers mods = {}) {
        QTest::mousePress(Window(), Qt::LeftButton, mods, InWindow(from));
        QTest::mouseMove(Window(), InWindow(to));
        QTest::mouseRelease(Window(), Qt::LeftButton, mods, InWindow(to));
    }
    // A move with no button held, and the pointer put there, where a key finds it.
    void Hover(Point at) {
        QTest::mouseMove(Window(), InWindow(at));
        QCursor::setPos(form->mapToGlobal(InWindow(at)));
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        Activate();
        QTest::keyClick(Window(), key, mods);
    }
    std::string Saved() {
        Key(Qt::Key_S, Qt::ControlModifier);
        RunQueued();
        EXPECT_FALSE(state->document.modified);
        std::ifstream in(file.toStdString(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    Point At(int n, int k) const { return state->elements[n].corners[k].position(); }
    bool Selected(int n, int k) const { return state->elements[n].corners[k].selected; }
    int SelectedCorners() const {
        int count = 0;
        for (const Element& e : state->elements)
            for (const Corner& c : e.corners) count += c.selected ? 1 : 0;
        return count;
    }
    QString Measurement() const { return statusFieldsOf(*form)->measurementText(); }
    // What the surface shows on screen, marks over the picture included.
    QImage OnScreen() const {
        return surfaceOf(*form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QString file;
};

TEST_F(StackedCornersWindowTest, TheCornerUnderneathIsSteppedToDraggedAloneAndSaved) {
    StartWithFile();
    Click({0, 20}, Qt::AltModifier);
    EXPECT_TRUE(Selected(2, 1));
    EXPECT_EQ(SelectedCorners(), 1);
    EXPECT_EQ(Measurement(), "element 2, corner 1 \u2014 1 of 2 here");
    Click({0, 20}, Qt::AltModifier);
    EXPECT_TRUE(Selected(1, 4));
    EXPECT_EQ(SelectedCorners(), 1);
    EXPECT_EQ(Measurement(), "element 1, corner 4 \u2014 2 of 2 here");

    Drag({0, 20}, {-10, 30}, Qt::AltModifier);
    EXPECT_EQ(At(1, 4), (Point{-10, 30}));
    EXPECT_EQ(At(2, 1), (Point{0, 20})) << "never the top one";
    EXPECT_EQ(Saved(), "Stack\r\n2 0\r\n"
                       "(-0.40 0.20) (-0.40 -0.20) (0.00 -0.20) (-0.10 0.30) \r\n"
                       "(0.00 0.20) (0.00 -0.20) (0.40 -0.20) (0.40 0.20) \r\n");
}

TEST_F(StackedCornersWindowTest, WithoutAltAClickTakesBothAndAPressTheTopOne) {
    StartWithFile();
    Click({0, 20});
    EXPECT_EQ(SelectedCorners(), 2);
    EXPECT_EQ(Measurement(), "2 corners");
    Click({-60, 60});
    Drag({0, 20}, {10, 30});
    EXPECT_EQ(At(2, 1), (Point{10, 30}));
    EXPECT_EQ(At(1, 4), (Point{0, 20}));
    EXPECT_FALSE(state->elements[1].connections[RightSide + 1].connected);
}

TEST_F(StackedCornersWindowTest, KeepLinksWhileDraggingIsAViewSwitchKeptInThePreferences) {
    StartWithFile();
    QAction* keep = commandOf(*form, "view.keepLinksWhileDragging");
    const QList<QAction*> view = menuOf(*form, "viewMenu")->actions();
    ASSERT_TRUE(view.contains(keep));
    EXPECT_EQ(view.indexOf(keep), view.indexOf(commandOf(*form, "view.snapToCorners")) + 1);
    EXPECT_EQ(keep->text(), "&Keep Links While Dragging");
    EXPECT_TRUE(keep->isCheckable());
    EXPECT_FALSE(keep->isChecked()) << "off until switched on";
    keep->trigger();
    EXPECT_TRUE(state->program.keepLinksWhileDragging);
    EXPECT_EQ(Preferences(preferencesPath()).value("view.keepLinksWhileDragging"), "1");

    // The top corner dragged: the corner under it follows and the link holds, into the file.
    Drag({0, 20}, {10, 30});
    EXPECT_EQ(At(2, 1), (Point{10, 30}));
    EXPECT_EQ(At(1, 4), (Point{10, 30}));
    EXPECT_EQ(Saved(), "Stack\r\n2 1\r\n"
                       "(-0.40 0.20) (-0.40 -0.20) (0.00 -0.20) (0.10 0.30) \r\n"
                       "(0.10 0.30) (0.00 -0.20) (0.40 -0.20) (0.40 0.20) \r\n"
                       "1 right 2 left\r\n");

    // Kept in the editor's own file only, and the next start has it.
    form->close();
    EXPECT_TRUE(SettingsExist());
    EXPECT_EQ(ReadSettings().find("Link"), std::string::npos) << ReadSettings();
    form.reset();
    state.reset();
    Start();
    EXPECT_TRUE(commandOf(*form, "view.keepLinksWhileDragging")->isChecked());
    EXPECT_TRUE(state->program.keepLinksWhileDragging);
    commandOf(*form, "view.keepLinksWhileDragging")->trigger();
    EXPECT_FALSE(state->program.keepLinksWhileDragging);
    EXPECT_EQ(Preferences(preferencesPath()).value("view.keepLinksWhileDragging"), "0");
}

TEST_F(StackedCornersWindowTest, AKeyStepsThroughTheStackUnderThePointer) {
    StartWithFile();
    Hover({0, 20});
    Key(Qt::Key_Period, Qt::AltModifier);
    EXPECT_TRUE(Selected(2, 1));
    EXPECT_EQ(SelectedCorners(), 1);
    Key(Qt::Key_Period, Qt::AltModifier);
    EXPECT_TRUE(Selected(1, 4));
    EXPECT_EQ(SelectedCorners(), 1);
    EXPECT_EQ(Measurement(), "element 1, corner 4 \u2014 2 of 2 here");
    // Off the surface the key does nothing.
    QCursor::setPos(form->mapToGlobal(QPoint(-50, -50)));
    Key(Qt::Key_Period, Qt::AltModifier);
    EXPECT_TRUE(Selected(1, 4));
    EXPECT_EQ(SelectedCorners(), 1);
}

// Its key is no key the classic editor or the platform's standard keys use, and the
// Keyboard Shortcuts list has it under its own id.
TEST_F(StackedCornersWindowTest, TheKeyOfTheStepIsItsOwnAndListed) {
    Start();
    const QKeySequence key("Alt+.");
    bool listed = false;
    for (const Command& c : form->windowCommands()) {
        if (c.id == "edit.selectNextCornerHere") {
            listed = true;
            EXPECT_EQ(c.place, "Edit");
            EXPECT_EQ(c.caption, "Select Next Corner Here");
            EXPECT_EQ(setKeys(c.defaults), KeyList{key});
        } else {
            EXPECT_FALSE(setKeys(c.defaults).contains(key)) << c.id.toStdString();
        }
    }
    EXPECT_TRUE(listed);
    for (int k = QKeySequence::HelpContents; k <= QKeySequence::Cancel; ++k)
        EXPECT_FALSE(QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(k)).contains(key))
            << "standard key " << k;
}

TEST_F(StackedCornersWindowTest, ACountShowsOverCoincidingCornersButNeverInThePicture) {
    StartWithFile();
    const QImage picture = Picture();
    EXPECT_EQ(OnScreen(), picture) << "nothing over the picture yet";
    Hover({1, 19});
    const auto pile = surfaceOf(*form)->pileCount().shown();
    ASSERT_TRUE(pile.has_value());
    EXPECT_EQ(pile->place, (Point{0, 20}));
    EXPECT_EQ(pile->count, 2);
    const QRect area = surfaceOf(*form)->pileCount().area();
    ASSERT_FALSE(area.isEmpty());
    const QImage shown = OnScreen();
    EXPECT_NE(shown.copy(area), picture.copy(area)) << "the count is drawn";
    EXPECT_EQ(Picture(), picture) << "and is no part of the picture";
    EXPECT_EQ(form->plainPicture(), picture) << "nor of what exports write";
    // Only its own box differs.
    QImage outside = shown;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (outside.rect().contains(x, y)) outside.setPixel(x, y, picture.pixel(x, y));
    EXPECT_EQ(outside, picture);

    // The arrow key takes 2.1 away from under the resting pointer: no pile is left there.
    Key(Qt::Key_Period, Qt::AltModifier);
    Key(Qt::Key_Right);
    EXPECT_EQ(At(2, 1), (Point{10, 20}));
    EXPECT_FALSE(surfaceOf(*form)->pileCount().shown().has_value());
    // Undone, the pile is back; off it the count goes.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(surfaceOf(*form)->pileCount().shown().has_value());
    Hover({-60, 60});
    EXPECT_FALSE(surfaceOf(*form)->pileCount().shown().has_value());
    EXPECT_EQ(OnScreen(), Picture());
}

} // namespace

} // namespace cse
