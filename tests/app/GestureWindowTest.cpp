// Pointer gestures and new elements through the real main window: mouse events reach the
// drawing surface, the model changes, and the status bar, the picture and the pointer show it.
#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/WindowHost.h"
#include "editor/Commands.h"
#include "editor/Gestures.h"
#include "editor/HistoryCommands.h"
#include "support/Links.h"
#include "ui_support/FormFixture.h"
#include "ui_support/WindowParts.h"
#include "view/ViewTransform.h"

namespace cse {

namespace {

constexpr Qt::KeyboardModifiers kNoKeys = Qt::NoModifier;

CornerPoints Square(int left, int top, int size) {
    return {{{left, top}, {left, top - size}, {left + size, top - size}, {left + size, top}}};
}

std::vector<Point> CornersOf(const Element& e) {
    std::vector<Point> out;
    for (const Corner& c : e.corners)
        out.push_back(c.position());
    return out;
}

std::vector<Point> Moved(const CornerPoints& corners, Point by) {
    std::vector<Point> out;
    for (Point p : corners)
        out.push_back({p.x + by.x, p.y + by.y});
    return out;
}

class GestureWindowTest : public FormFixture {
  protected:
    // First-run settings: grid shown, snapping on, spacing 10, a 200 x 198 surface.
    void SetUp() override { Start(); }

    Element& Place(int n, const CornerPoints& corners, bool selected = false) {
        Element& e = state->elements[n];
        e.init(true, corners);
        for (Corner& c : e.corners)
            c.setPosition(c.position());
        e.selected = selected;
        return e;
    }
    // Shows the scene the test has placed, as a command would.
    void showPicture() { form->repaintSurface(); }

    QPoint Px(Point model) const {
        const Point p = modelToScreen(state->view, model);
        return {p.x, p.y};
    }

    // Hand-built events straight to the surface, with the modifiers the event carries.
    void Send(QEvent::Type type, QPoint at, Qt::KeyboardModifiers keys, Qt::MouseButton button,
              Qt::MouseButtons held) {
        QWidget* box = surfaceOf(*form);
        QMouseEvent e(type, QPointF(at), QPointF(box->mapToGlobal(at)), button, held, keys);
        QApplication::sendEvent(box, &e);
    }
    void Press(QPoint at, Qt::KeyboardModifiers keys = kNoKeys,
               Qt::MouseButton button = Qt::LeftButton) {
        Send(QEvent::MouseButtonPress, at, keys, button, button);
        held = button;
    }
    void MoveTo(QPoint at, Qt::KeyboardModifiers keys = kNoKeys) {
        Send(QEvent::MouseMove, at, keys, Qt::NoButton, held);
    }
    void Release(QPoint at, Qt::KeyboardModifiers keys = kNoKeys) {
        const Qt::MouseButton button = held;
        held = Qt::NoButton;
        Send(QEvent::MouseButtonRelease, at, keys, button, Qt::NoButton);
    }

    QString Status() const { return readoutOf(*form)->text(); }
    // The panel is wide enough to show all of its text.
    bool StatusFits() const {
        const QLabel* panel = readoutOf(*form);
        return panel->contentsRect().width() >=
               panel->fontMetrics().horizontalAdvance(panel->text());
    }

    Qt::MouseButton held = Qt::NoButton;
};

// ---- Dragging ----------------------------------------------------------------------------

// Through QTest's own mouse functions, whose moves carry the button held since the press.
TEST_F(GestureWindowTest, ElementDragMovesTheSelectionAndKeepsOnlyItsOwnLinks) {
    const CornerPoints left = Square(-60, 40, 60), middle = Square(0, 40, 60),
                   right = Square(60, 40, 40);
    Place(1, left, true);
    Place(2, middle, true);
    Place(3, right);
    link(*state, 1, RightSide, 2, LeftSide);
    link(*state, 2, RightSide, 3, LeftSide);
    showPicture();
    QWidget* box = surfaceOf(*form);

    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, Px({-30, 10}));
    EXPECT_TRUE(state->pressMark.open); // the press marks the drawing
    EXPECT_TRUE(state->document.modified);
    // Past the 4-pixel threshold: the snapped offset goes from -30 to -20 on X.
    QTest::mouseMove(box, Px({-24, 10}));
    EXPECT_EQ(Status(), "LP: -50, 40");
    QTest::mouseMove(box, Px({-10, -10}));
    EXPECT_EQ(Status(), "LP: -40, 20");
    EXPECT_TRUE(StatusFits());
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, Px({-10, -10}));

    EXPECT_EQ(CornersOf(state->elements[1]), Moved(left, {20, -20}));
    EXPECT_EQ(CornersOf(state->elements[2]), Moved(middle, {20, -20}));
    EXPECT_EQ(CornersOf(state->elements[3]), Moved(right, {0, 0}));
    EXPECT_TRUE(state->elements[1].selected);
    EXPECT_TRUE(state->elements[2].selected);
    EXPECT_FALSE(state->elements[3].selected);
    // Moved together, 1 and 2 still meet; 2 left 3 behind.
    EXPECT_TRUE(state->elements[1].connections[RightSide + 1].connected);
    EXPECT_TRUE(state->elements[2].connections[LeftSide + 1].connected);
    EXPECT_FALSE(state->elements[2].connections[RightSide + 1].connected);
    EXPECT_FALSE(state->elements[3].connections[LeftSide + 1].connected);
    // The mark is closed, and the step holds the table as it was at the press.
    EXPECT_FALSE(state->pressMark.open);
    EXPECT_TRUE(state->document.modified);
    // The release leaves the last read-out in place.
    EXPECT_EQ(Status(), "LP: -40, 20");
    undoStep(*state);
    EXPECT_EQ(CornersOf(state->elements[1]), Moved(left, {0, 0}));
    EXPECT_EQ(CornersOf(state->elements[2]), Moved(middle, {0, 0}));
    EXPECT_TRUE(state->elements[2].connections[RightSide + 1].connected);
}

TEST_F(GestureWindowTest, CornerDragHidesThePointerAndDropsItOnTheCorner) {
    Place(1, Square(-60, 40, 60));
    showPicture();
    const Corner& corner = state->elements[1].corners[4]; // top right, at (0, 40)

    Press(Px({1, 39}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); // not before the drag starts
    MoveTo(Px({20, 50}));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    EXPECT_EQ(corner.position(), (Point{20, 60}));
    MoveTo(Px({100, 50}));
    EXPECT_EQ(corner.position(), (Point{100, 60}));
    // Past the right edge the corner keeps X at its last value inside and follows on Y.
    MoveTo(Px({150, 60}));
    EXPECT_EQ(corner.position(), (Point{100, 70}));
    EXPECT_EQ(Status(), "LP: 100, 70");
    const QPoint releasedAt = Px({160, 64});
    Release(releasedAt);

    EXPECT_EQ(corner.position(), (Point{100, 70}));
    EXPECT_TRUE(corner.selected);
    EXPECT_TRUE(corner.anchor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The pointer stands on the dropped corner, not where the button came up.
    const QPoint dropped = surfaceOf(*form)->mapToGlobal(Px({100, 70}));
    EXPECT_EQ(QCursor::pos(), dropped);
    EXPECT_NE(surfaceOf(*form)->mapToGlobal(releasedAt), dropped);
}

// The window's own host, except that the status text fails once armed: a fault in the
// middle of a gesture's event.
class FailingStatusHost : public WindowHost {
  public:
    using WindowHost::WindowHost;
    bool armed = false;
    void setStatusText(const std::string& text) override {
        if (armed) {
            armed = false;
            throw std::runtime_error("status failed");
        }
        WindowHost::setStatusText(text);
    }
};

// An error in a mouse handler ends the gesture cleanly and is shown; the editor goes on.
TEST_F(GestureWindowTest, AnErrorInAGestureEndsItCleanlyAndIsShown) {
    FailingStatusHost failing(*form);
    Host* own = &state->host();
    state->attachHost(&failing);
    Place(1, Square(-60, 40, 60));
    showPicture();

    const struct {
        const char* what;
        QPoint press, move;
    } rows[] = {
        {"corner drag", Px({1, 39}), Px({20, 50})},
        {"band", Px({40, -40}), Px({80, -80})},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        dialogs.seen.clear();
        Press(r.press);
        failing.armed = true;
        MoveTo(r.move);
        EXPECT_FALSE(failing.armed); // the fault did happen
        EXPECT_EQ(dialogs.Kinds(), QStringList{"QMessageBox"});
        EXPECT_EQ(dialogs.Texts(), QStringList{"status failed"});
        EXPECT_EQ(state->gesture.phase, GesturePhase::Idle);
        EXPECT_FALSE(state->pressMark.open);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // No band is left on the picture: it is what a fresh repaint draws.
        const QImage shown = Picture();
        showPicture();
        EXPECT_EQ(shown, Picture());
        // The release of the broken gesture finds nothing open.
        Release(r.move);
        EXPECT_EQ(dialogs.Kinds().size(), 1);
    }
    // A new gesture works.
    const Point before = state->elements[1].corners[1].position();
    Press(Px({-30, 10}));
    MoveTo(Px({-24, 10}));
    Release(Px({-24, 10}));
    EXPECT_EQ(state->elements[1].corners[1].position(), (Point{before.x + 10, before.y}));
    state->attachHost(own);
}

TEST_F(GestureWindowTest, ElementDragKeepsThePointerShownAndAnyButtonDrags) {
    Place(1, Square(-60, 40, 60));
    showPicture();
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        const Point before = state->elements[1].corners[1].position();
        Press(Px({-30, 10}), kNoKeys, button);
        MoveTo(Px({-24, 10}));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        Release(Px({-24, 10}));
        EXPECT_EQ(state->elements[1].corners[1].position(), (Point{before.x + 10, before.y}))
            << button;
    }
}

// ---- The rubber band ---------------------------------------------------------------------

TEST_F(GestureWindowTest, BandSelectsTheCornersInsideAndShowsItsExtent) {
    Place(1, Square(-60, 40, 60), true);
    Place(2, Square(20, 40, 40));
    showPicture();
    // From the upper right to the lower left, over the top corners of both elements.
    const QPoint from = Px({70, 45}), to = Px({-70, 35});
    Press(from);
    MoveTo(from + QPoint(-2, 1)); // within 4 pixels: no band extent yet
    MoveTo(to);
    EXPECT_EQ(Status(), "-140, -10");
    EXPECT_TRUE(state->elements[1].selected); // the band selects only at the release
    Release(to);

    const char* expected[] = {"1.1", "1.4", "2.1", "2.4"};
    std::vector<std::string> selected, anchors;
    for (const Element& e : state->elements)
        for (const Corner& c : e.corners) {
            const std::string id = std::to_string(e.slot) + "." + std::to_string(c.cornerNo);
            if (c.selected) selected.push_back(id);
            if (c.anchor) anchors.push_back(id);
        }
    EXPECT_EQ(selected, std::vector<std::string>(std::begin(expected), std::end(expected)));
    // The anchor is the last corner selected in scan order.
    EXPECT_EQ(anchors, std::vector<std::string>{"2.4"});
    // Corners taken in: the elements are deselected, and nothing moved.
    EXPECT_FALSE(state->elements[1].selected);
    EXPECT_EQ(CornersOf(state->elements[1]), Moved(Square(-60, 40, 60), {0, 0}));
    // A band hits nothing, so it leaves the drawing saved.
    EXPECT_FALSE(state->pressMark.open);
    EXPECT_FALSE(state->document.modified);
    EXPECT_EQ(Status(), "-140, -10");
}

TEST_F(GestureWindowTest, BandIsAnOutlineOnTheSurfaceUntilTheRelease) {
    state->program.settings.gridVisible = false;
    showPicture();
    const QImage blank = Picture();
    Press({40, 30});
    MoveTo({90, 70});
    // Right and bottom edges left out: the outline spans columns 40..89 and rows 30..69.
    const QImage banded = Picture();
    for (QPoint p :
         {QPoint(40, 30), QPoint(65, 30), QPoint(89, 69), QPoint(40, 50), QPoint(89, 50)})
        EXPECT_EQ(banded.pixelColor(p), QColor(0, 0, 0)) << p.x() << "," << p.y();
    for (QPoint p : {QPoint(65, 50), QPoint(90, 70), QPoint(39, 30)})
        EXPECT_EQ(banded.pixelColor(p), QColor(255, 255, 255)) << p.x() << "," << p.y();

    // Moving it erases the old outline: only the new one is left.
    MoveTo({60, 50});
    QImage expected = blank.convertToFormat(QImage::Format_RGB32);
    for (int x = 40; x < 60; ++x)
        for (int y : {30, 49})
            expected.setPixelColor(x, y, Qt::black);
    for (int y = 31; y < 49; ++y)
        for (int x : {40, 59})
            expected.setPixelColor(x, y, Qt::black);
    EXPECT_EQ(Picture(), expected);

    Release({60, 50});
    EXPECT_EQ(Picture(), blank);
}

TEST_F(GestureWindowTest, ShiftPressOnAnElementDrawsABandAndMovesNothing) {
    Place(1, Square(-60, 40, 60));
    showPicture();
    Press(Px({-30, 10}), Qt::ShiftModifier);
    MoveTo(Px({10, 50}), Qt::ShiftModifier);
    EXPECT_EQ(Picture().pixelColor(Px({-25, 50})), QColor(0, 0, 0)); // on the band's top edge
    EXPECT_EQ(Status(), "40, 40");
    Release(Px({10, 50}), Qt::ShiftModifier);

    EXPECT_EQ(CornersOf(state->elements[1]), Moved(Square(-60, 40, 60), {0, 0}));
    EXPECT_FALSE(state->elements[1].selected);
    EXPECT_TRUE(state->elements[1].corners[4].selected); // (0, 40) lies in the band
    EXPECT_FALSE(state->elements[1].corners[1].selected);
    EXPECT_FALSE(state->pressMark.open);
}

// ---- Clicks and the read-out ---------------------------------------------------------------

TEST_F(GestureWindowTest, CtrlClickAddsAndClickAloneReplacesTheSelection) {
    Place(1, Square(-60, 40, 40));
    Place(2, Square(20, 40, 40));
    showPicture();
    struct Row {
        Point at;
        Qt::KeyboardModifiers keys;
        bool first, second;
    };
    const Row rows[] = {
        {{-40, 20}, kNoKeys, true, false},
        {{40, 20}, Qt::ControlModifier, true, true},
        {{-40, 20}, Qt::ControlModifier, false, true},
        {{0, -80}, Qt::ControlModifier, false, true}, // empty space under Ctrl: no change
        {{0, -80}, kNoKeys, false, false},
    };
    for (const Row& r : rows) {
        Press(Px(r.at), r.keys);
        Release(Px(r.at), r.keys);
        EXPECT_EQ(state->elements[1].selected, r.first) << r.at.x << "," << r.at.y;
        EXPECT_EQ(state->elements[2].selected, r.second) << r.at.x << "," << r.at.y;
    }
}

// The window system turns the second press of a quick pair into a double-click event; the
// surface must take it as a press, or the second click would be lost.
TEST_F(GestureWindowTest, DoubleClickIsTwoClicks) {
    Place(1, Square(-60, 40, 40));
    showPicture();
    const QPoint at = Px({-40, 20});
    Press(at, Qt::ControlModifier);
    Release(at, Qt::ControlModifier);
    EXPECT_TRUE(state->elements[1].selected);
    Send(QEvent::MouseButtonDblClick, at, Qt::ControlModifier, Qt::LeftButton, Qt::LeftButton);
    held = Qt::LeftButton;
    Release(at, Qt::ControlModifier);
    EXPECT_FALSE(state->elements[1].selected); // toggled back by the second click
}

TEST_F(GestureWindowTest, HoverShowsTheSnappedPointerAndTheWidestTextFits) {
    MoveTo(Px({-35, 47}));
    EXPECT_EQ(Status(), "-30, 40");
    MoveTo(Px({-100, -100}));
    EXPECT_EQ(Status(), "-100, -100");
    // The longest read-out a drag inside the area can write.
    state->host().setStatusText("LP: -100, -100");
    EXPECT_TRUE(StatusFits());
}

// ---- Drawing and inserting -----------------------------------------------------------------

TEST_F(GestureWindowTest, DrawToolTurnsABandIntoAnElementUntilItsButtonIsRaised) {
    Place(2, Square(20, 0, 60));
    showPicture();
    QToolButton* draw = buttonOf(*form, "toolBar.drawElement");
    QTest::mouseClick(draw, Qt::LeftButton);
    ASSERT_TRUE(draw->isChecked());
    EXPECT_TRUE((state->tool == &state->drawTool));
    const QCursor cross = surfaceOf(*form)->cursor();
    ASSERT_EQ(cross.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cross.hotSpot(), QPoint(0, 0));
    const QImage picture = cross.pixmap().toImage();
    EXPECT_EQ(picture.size(), QSize(32, 32));
    EXPECT_EQ(picture.pixelColor(16, 13), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(19, 16), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(16, 20).alpha(), 0);

    // Started on element 2, the band still draws: nothing is hit in draw mode. Drawn from
    // bottom right to top left, its corners come out top left first.
    Press(Px({57, -33}));
    MoveTo(Px({-27, 22}));
    Release(Px({-27, 22}));
    const Element& drawn = state->elements[1];
    ASSERT_TRUE(drawn.used);
    EXPECT_EQ(CornersOf(drawn), (std::vector<Point>{{-20, 20}, {-20, -30}, {50, -30}, {50, 20}}));
    EXPECT_FALSE(drawn.selected);
    EXPECT_EQ(CornersOf(state->elements[2]), Moved(Square(20, 0, 60), {0, 0}));
    EXPECT_TRUE(state->document.modified);
    EXPECT_FALSE(state->pressMark.open);
    EXPECT_TRUE((state->tool == &state->drawTool)); // the tool stays on

    // Pressing a rotation direction raises the draw button through their group; the tool
    // and its cursor follow the button.
    QTest::mouseClick(buttonOf(*form, "toolBar.clockwise"), Qt::LeftButton);
    EXPECT_FALSE(draw->isChecked());
    EXPECT_FALSE((state->tool == &state->drawTool));
    EXPECT_EQ(surfaceOf(*form)->cursor().shape(), Qt::ArrowCursor);
    Press(Px({60, 90}));
    MoveTo(Px({80, 70}));
    Release(Px({80, 70}));
    EXPECT_FALSE(state->elements[3].used);
}

TEST_F(GestureWindowTest, DrawButtonClickedUpTurnsTheToolOff) {
    QTest::mouseClick(buttonOf(*form, "toolBar.drawElement"), Qt::LeftButton);
    QTest::mouseClick(buttonOf(*form, "toolBar.drawElement"), Qt::LeftButton);
    EXPECT_FALSE(buttonOf(*form, "toolBar.drawElement")->isChecked());
    EXPECT_FALSE((state->tool == &state->drawTool));
    EXPECT_EQ(surfaceOf(*form)->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(GestureWindowTest, InsertKeyAddsTheFreeSlotsSquare) {
    Place(1, Square(-90, 90, 20));
    showPicture();
    QTest::keyClick(form.get(), Qt::Key_Insert);
    const Element& added = state->elements[2];
    ASSERT_TRUE(added.used);
    EXPECT_EQ(CornersOf(added), (std::vector<Point>{{-50, 50}, {-50, -50}, {50, -50}, {50, 50}}));
    EXPECT_FALSE(added.selected);
    EXPECT_TRUE(state->document.modified);
    EXPECT_FALSE(state->pressMark.open);
    // Shown at once: the square's middle is filled.
    EXPECT_EQ(Picture().pixelColor(Px({25, -25})), QColor(192, 192, 192));
}

} // namespace

} // namespace cse
