// The window on dense screens, with 1.25, 1.5 and 2 device pixels to a pixel (125 %, 150 %
// and 200 %): the surface shows a picture drawn for its device pixels, the pointer hits
// what it points at, a drag gives the file it gives on a plain screen, and what leaves the
// program is the same at every ratio. An application takes its ratio when it starts, so
// each case runs itself again in a child process whose screens have the case's ratio.
#include <QBackingStore>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "picture/Picture.h"
#include "ui_support/FormFixture.h"
#include "ui_support/ProgramRun.h"
#include "ui_support/WindowParts.h"
#include "view/ViewTransform.h"

namespace cse {

namespace {

// True when this process's screens have `ratio`. Otherwise runs the current test again in a
// child process started with that screen scale, reports its outcome here and answers false.
bool AtRatio(double ratio) {
    if (qFuzzyCompare(qApp->devicePixelRatio(), ratio)) return true;
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        ADD_FAILURE() << "the screens have ratio " << qApp->devicePixelRatio() << ", not " << ratio;
        return false;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_SCALE_FACTOR", QString::number(ratio));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QString("--gtest_filter=") + test->test_suite_name() + "." + test->name()});
    const bool finished = child.waitForFinished(300000);
    const std::string output = QString::fromUtf8(child.readAll()).toStdString();
    EXPECT_TRUE(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
        << output;
    // A filter that matched nothing would pass without running anything.
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
    return false;
}

// Two squares side by side, linked, and a skewed element below.
constexpr const char* kDrawing = "Dense\r\n3 1\r\n"
                                 "(-0.6 0.4) (-0.6 -0.2) (0 -0.2) (0 0.4) \r\n"
                                 "(0 0.4) (0 -0.2) (0.6 -0.2) (0.6 0.4) \r\n"
                                 "(-0.9 -0.4) (-0.7 -0.9) (0.2 -0.8) (0.1 -0.5) \r\n"
                                 "1 right 2 left\r\n";

class DenseWindowTest : public FormFixture, public ::testing::WithParamInterface<double> {
  protected:
    double Ratio() const { return GetParam(); }
    MainWindow& StartWith(const char* drawing, const char* settings) {
        file = work.filePath("drawing.cs");
        writeText(file, drawing);
        WriteSettings(settings);
        return Start(file);
    }

    // Where the picture puts a model point, in device pixels.
    Point Device(Point model) const {
        return modelToScreen(atDeviceRatio(state->view, Ratio()), model);
    }
    // The window system puts the pointer on a device pixel and reports that pixel's place
    // divided by the ratio.
    QPointF PointerOn(Point device) const {
        return {device.x / Ratio(), device.y / Ratio()};
    }
    void Send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QWidget* box = surfaceOf(*form);
        QMouseEvent e(type, at, box->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(box, &e);
    }
    void Hover(QPointF at) { Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    // Presses at `from`, moves to `to` in a few steps and releases there.
    void Drag(QPointF from, QPointF to) {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            Send(QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // The model point the status bar reads out for the pointer.
    Point ReadOut() const {
        const QRegularExpressionMatch m =
            QRegularExpression(R"((-?\d+), (-?\d+)$)").match(readoutOf(*form)->text());
        EXPECT_TRUE(m.hasMatch()) << readoutOf(*form)->text().toStdString();
        return {m.captured(1).toInt(), m.captured(2).toInt()};
    }
    QByteArray Bytes(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir work;
    QString file;
};

// The surface shows the picture drawn for the device pixels it covers, one image pixel to
// one device pixel. A press on the visual centre of a corner mark picks that corner, not one
// 6 units away, and the corner follows the model point under the pointer.
TEST_P(DenseWindowTest, ShowsItsDevicePixelsAndPicksWhatThePointerIsOn) {
    if (!AtRatio(Ratio())) return;
    // Slot 1's corner 1 at (6, 40); slot 2, which the press looks at first, has its corner 4
    // 6 units left of it.
    StartWith("Dense\r\n2 0\r\n"
              "(0.06 0.4) (0.06 -0.2) (0.66 -0.2) (0.66 0.4) \r\n"
              "(-0.6 0.4) (-0.6 -0.2) (0 -0.2) (0 0.4) \r\n",
              "[VIEW]\nGrid=1\nSnapToGrid=0\nNumbering=1\nSideReference=1\n");
    DrawingSurface* surface = surfaceOf(*form);
    state->elements[1].corners[1].selected = true;
    form->repaintSurface();

    const QImage shown = Picture();
    EXPECT_EQ(shown.devicePixelRatio(), Ratio());
    EXPECT_EQ(shown.size(), surface->pictureSize());
    EXPECT_NEAR(shown.width(), surface->width() * Ratio(), 1);
    EXPECT_NEAR(shown.height(), surface->height() * Ratio(), 1);
    QImage drawn(shown.size(), QImage::Format_RGB32);
    drawn.setDevicePixelRatio(Ratio());
    paintCrossSection(*state, drawn);
    EXPECT_EQ(shown, drawn) << "not the picture of the surface's device pixels";
    const QImage onScreen = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(onScreen.size(), shown.size());
    EXPECT_EQ(onScreen, shown) << "the surface does not show its picture pixel for pixel";

    // The mark's visual centre: the middle of the box of its navy fill.
    QRect fill;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if ((shown.pixel(x, y) & 0xffffff) == 0x000080) fill |= QRect(x, y, 1, 1);
    ASSERT_FALSE(fill.isEmpty());
    const Point corner = Device({6, 40});
    EXPECT_LE(std::abs(fill.center().x() - corner.x), 1);
    EXPECT_LE(std::abs(fill.center().y() - corner.y), 1);
    const QPointF press = PointerOn({fill.center().x(), fill.center().y()});
    const QPointF release = PointerOn(Device({26, 30}));

    // Hovering reads out the model point under the pointer, to within a surface pixel.
    Hover(press);
    const Point pressed = ReadOut();
    EXPECT_LE(std::abs(pressed.x - 6), 1);
    EXPECT_LE(std::abs(pressed.y - 40), 1);
    Hover(release);
    const Point released = ReadOut();
    EXPECT_LE(std::abs(released.x - 26), 1);
    EXPECT_LE(std::abs(released.y - 30), 1);

    Drag(press, release);
    const Point moved = state->elements[1].corners[1].position();
    EXPECT_EQ(moved, (Point{6 + released.x - pressed.x, 40 + released.y - pressed.y}));
    EXPECT_EQ(state->elements[1].corners[2].position(), (Point{6, -20}));
    EXPECT_EQ(state->elements[2].corners[4].position(), (Point{0, 40}));
}

// The point under the pointer is the point the picture draws there: hovering the device
// pixel a model point is drawn on reads that point out, and a corner dragged to where the
// picture draws (50, 50) lands there. At ratio 1 a surface pixel may hold two model units,
// and the one under it is what the classic conversion gives.
TEST_P(DenseWindowTest, ThePointUnderThePointerIsThePointThePictureDrawsThere) {
    if (!AtRatio(Ratio())) return;
    StartWith(kDrawing, "[VIEW]\nGrid=1\nSnapToGrid=0\nNumbering=1\nSideReference=1\n");
    auto under = [&](Point model) {
        return Ratio() == 1.0 ? screenToModel(state->view, Device(model)) : model;
    };
    const Point points[] = {{57, 57}, {50, 50}, {-33, 71}, {13, -87}, {1, 1},   {-99, 99},
                            {0, 0},   {77, -3}, {-50, -49}, {23, 24}, {90, 10}, {-7, -61}};
    for (const Point p : points) {
        Hover(PointerOn(Device(p)));
        EXPECT_EQ(ReadOut(), under(p)) << p.x << ", " << p.y;
    }
    // Corner 4 of slot 3, at (10, -50).
    Drag(PointerOn(Device({10, -50})), PointerOn(Device({50, 50})));
    const Point from = under({10, -50}), to = under({50, 50});
    EXPECT_EQ(state->elements[3].corners[4].position(),
              (Point{10 + to.x - from.x, -50 + to.y - from.y}));
}

// Save As Bitmap, File > Export and --export write the same bytes at every ratio as on a
// plain screen, and with snapping on an element dragged 20 units gives the same file.
TEST_P(DenseWindowTest, ExportsAndDragsGiveThePlainFiles) {
    if (!AtRatio(Ratio())) return;
    MainWindow& w = StartWith(kDrawing, "[VIEW]\nGrid=1\nSnapToGrid=1\nSizeValue=10\n"
                                        "Numbering=1\nSideReference=1\n");
    const QString saved = work.filePath("saved.bmp");
    dialogs.Then(DialogDriver::choose(saved));
    w.saveAsBitmap();
    for (const char* format : {"png", "svg"}) {
        const QString name = work.filePath(QString("window.") + format);
        const QString filter = format == QString("png") ? "PNG picture (*.png)" : "SVG drawing (*.svg)";
        dialogs.Then([name, filter](QWidget* widget) {
            qobject_cast<QFileDialog*>(widget)->selectNameFilter(filter);
            DialogDriver::choose(name)(widget);
        });
        commandOf(w, "file.export")->trigger();
    }
    // The command line on a plain screen, and on this one.
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    for (const char* format : {"bmp", "png", "svg"}) {
        SCOPED_TRACE(format);
        const QString plain = work.filePath(QString("plain.") + format);
        const QString here = work.filePath(QString("here.") + format);
        qunsetenv("QT_SCALE_FACTOR");
        ASSERT_EQ(runProgram({"--export", plain, file}, configDir.path()).exitCode, 0);
        if (!scale.isEmpty()) qputenv("QT_SCALE_FACTOR", scale);
        ASSERT_EQ(runProgram({"--export", here, file}, configDir.path()).exitCode, 0);
        const QByteArray expected = Bytes(plain);
        EXPECT_GT(expected.size(), 1000);
        EXPECT_EQ(Bytes(here), expected);
        const QString window =
            QString(format) == "bmp" ? saved : work.filePath(QString("window.") + format);
        EXPECT_TRUE(Bytes(window) == expected) << "the window's " << format << " differs";
    }

    // From the middle of a grid cell inside slot 1, so the snapped offset is the same
    // whichever pixel next to the point the pointer lands on.
    Drag(PointerOn(Device({-35, 5})), PointerOn(Device({-15, 5})));
    ASSERT_TRUE(state->document.saveAs(file.toStdString()));
    EXPECT_EQ(Bytes(file).toStdString(),
              "Dense\r\n3 0\r\n"
              "(-0.40 0.40) (-0.40 -0.20) (0.20 -0.20) (0.20 0.40) \r\n"
              "(0.00 0.40) (0.00 -0.20) (0.60 -0.20) (0.60 0.40) \r\n"
              "(-0.90 -0.40) (-0.70 -0.90) (0.20 -0.80) (0.10 -0.50) \r\n");
}

// A picture drawn for another ratio than the surface has (left from before the window moved
// to another screen) is drawn again for the surface's own.
TEST_F(FormFixture, APictureForAnotherRatioIsDrawnAgain) {
    MainWindow& w = Start();
    const QImage fresh = Picture();
    QImage stale(surfaceOf(w)->size() * 2, QImage::Format_RGB32);
    stale.fill(Qt::green);
    stale.setDevicePixelRatio(2);
    surfaceOf(w)->showPicture(stale);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Picture().devicePixelRatio() == 1.0; }, kPatience));
    EXPECT_EQ(Picture(), fresh);
}

// With Snap To Corners a dragged corner lands on a near corner at every ratio, and the mark
// drawn over the surface is centred on the device pixel the picture puts that corner on: the
// ring's left, right, top and bottom reach 6 pixels of the surface from there.
TEST_P(DenseWindowTest, TheSnapMarkSitsOnTheCornerItSnapsTo) {
    if (!AtRatio(Ratio())) return;
    StartWith(kDrawing, "[VIEW]\nGrid=1\nSnapToGrid=0\nNumbering=1\nSideReference=1\n");
    commandOf(*form, "view.snapToCorners")->trigger();
    ASSERT_TRUE(state->program.snapToCorners);
    // Corner 4 of slot 3, at (10, -50), towards the corner slots 1 and 2 share at (0, -20).
    const QPointF from = PointerOn(Device({10, -50})), to = PointerOn(Device({2, -22}));
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        Send(QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(state->elements[3].corners[4].position(), (Point{0, -20}));
    ASSERT_EQ(surfaceOf(*form)->snapMarker(), (Point{0, -20}));

    const QImage onScreen =
        surfaceOf(*form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(onScreen.size(), Picture().size());
    const Point corner = Device({0, -20});
    const double centreX = corner.x + 0.5, centreY = corner.y + 0.5, reach = 6 * Ratio();
    const QColor ring(224, 0, 224);
    auto at = [&](double x, double y) {
        return onScreen.pixelColor(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    };
    EXPECT_EQ(at(centreX + reach, centreY), ring);
    EXPECT_EQ(at(centreX - reach, centreY), ring);
    EXPECT_EQ(at(centreX, centreY + reach), ring);
    EXPECT_EQ(at(centreX, centreY - reach), ring);
    EXPECT_NE(at(centreX + reach + 2 * Ratio(), centreY), ring);
    EXPECT_NE(at(centreX - reach - 2 * Ratio(), centreY), ring);
    // Over the picture, not in it.
    QImage drawn(Picture().size(), QImage::Format_RGB32);
    drawn.setDevicePixelRatio(Ratio());
    paintCrossSection(*state, drawn);
    EXPECT_EQ(Picture(), drawn);

    Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(state->elements[3].corners[4].position(), (Point{0, -20}));
    EXPECT_EQ(surfaceOf(*form)->snapMarker(), std::nullopt);
}

// A step of a drag paints again only the part of the surface whose pixels it changed (at a
// ratio where surface pixels are whole device pixels; elsewhere the whole surface): the
// window's pixels are still the shown picture pixel for pixel after every move of many
// random drags, at random factors, with the snap mark on and off, and the picture is the
// whole one drawn afresh.
TEST_P(DenseWindowTest, RepaintingWhatChangedLeavesTheWholePictureOnScreen) {
    if (!AtRatio(Ratio())) return;
    StartWith(kDrawing, "[VIEW]\nGrid=1\nSnapToGrid=1\nNumbering=1\nSideReference=1\n");
    DrawingSurface* surface = surfaceOf(*form);
    // The window's pixels as the screen holds them, where the surface covers them.
    auto onScreen = [&] {
        const QImage picture = Picture();
        QCoreApplication::processEvents();
        // The offscreen platform's screen is the window's backing store, an image of its
        // device pixels.
        QPaintDevice* store = form->backingStore()->paintDevice();
        EXPECT_EQ(store->devType(), QInternal::Image);
        const QPoint at = surface->mapTo(form.get(), QPoint(0, 0));
        const QRect covered(QPoint(qRound(at.x() * Ratio()), qRound(at.y() * Ratio())),
                            picture.size());
        QImage window = static_cast<QImage*>(store)->copy(covered);
        window.setDevicePixelRatio(1);
        return window.convertToFormat(QImage::Format_RGB32);
    };
    auto fresh = [&] {
        QImage drawn(Picture().size(), QImage::Format_RGB32);
        drawn.setDevicePixelRatio(Ratio());
        paintCrossSection(*state, drawn);
        return drawn;
    };
    auto sameOnScreen = [&](const char* when, int round) {
        QImage shown = Picture();
        shown.setDevicePixelRatio(1);
        QImage screen = onScreen();
        if (surface->snapMarker()) {
            // The mark is over the picture, not in it.
            const QRect ring =
                QRectF(surface->snapMarkerCentre() * Ratio() - QPointF(12, 12) * Ratio(),
                       QSizeF(24, 24) * Ratio())
                    .toAlignedRect();
            QPainter(&screen).fillRect(ring, Qt::black);
            QPainter(&shown).fillRect(ring, Qt::black);
        }
        if (surface->pileCount().shown()) {
            // So is the count beside corners piled up where the pointer rests.
            const QRect count =
                QRectF(QRectF(surface->pileCount().area()).topLeft() * Ratio() - QPointF(1, 1),
                       QSizeF(surface->pileCount().area().size()) * Ratio() + QSizeF(2, 2))
                    .toAlignedRect();
            QPainter(&screen).fillRect(count, Qt::black);
            QPainter(&shown).fillRect(count, Qt::black);
        }
        EXPECT_EQ(screen, shown) << when << " in round " << round;
    };
    EXPECT_EQ(onScreen(), Picture().copy());
    std::mt19937 random(33);
    auto pick = [&](int from, int to) { return std::uniform_int_distribution(from, to)(random); };
    for (int round = 0; round < 12; ++round) {
        if (pick(0, 2) == 0) {
            QWheelEvent turn(QPointF(20, 20), surface->mapToGlobal(QPointF(20, 20)), {},
                             {0, pick(0, 1) ? 120 : -120}, Qt::NoButton, Qt::ControlModifier,
                             Qt::NoScrollPhase, false);
            QApplication::sendEvent(surface, &turn);
        }
        if (pick(0, 3) == 0) commandOf(*form, "view.snapToCorners")->trigger();
        // On a corner of an element, or inside it.
        const Element& e = state->elements[pick(1, 3)];
        const Point c = pick(0, 1) ? e.corners[pick(1, 4)].position()
                                   : Point{(e.corners[1].x + e.corners[3].x) / 2,
                                           (e.corners[1].y + e.corners[3].y) / 2};
        QPointF at = PointerOn(Device(c));
        at = {std::clamp(at.x(), 2.0, surface->width() - 3.0),
              std::clamp(at.y(), 2.0, surface->height() - 3.0)};
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        sameOnScreen("after the press", round);
        for (int step = 0; step < 8; ++step) {
            at += QPointF(pick(-30, 30), pick(-30, 30)) / Ratio();
            Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
            sameOnScreen("after a move", round);
            // Only the part a move can change is drawn, over the picture shown before. (A
            // band, from a press that missed, is on the picture.)
            if (state->selectionTool.dragging()) {
                EXPECT_EQ(Picture(), fresh()) << "after a move in round " << round;
            }
        }
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        sameOnScreen("after the release", round);
        EXPECT_EQ(Picture(), fresh()) << "round " << round;
    }
}

// During a drag, once the window has painted what is due, the screen shows the status
// fields' new texts, as painting the whole window afresh does; while steps come one after
// another with a single round of events between them, it shows at worst the texts of the
// step before, never an empty field (as fields whose paint waits for the picture's can).
TEST_P(DenseWindowTest, TheStatusFieldsShowEveryDragStepsTexts) {
    if (!AtRatio(Ratio())) return;
    StartWith(kDrawing, "[VIEW]\nGrid=0\nSnapToGrid=0\n");
    QWidget* fields = statusFieldsOf(*form);
    auto part = [&](const QImage& window) {
        const QRect at(fields->mapTo(form.get(), QPoint(0, 0)), fields->size());
        QImage fieldsPart = window.copy(
            QRectF(QPointF(at.topLeft()) * Ratio(), QSizeF(at.size()) * Ratio()).toAlignedRect());
        fieldsPart.setDevicePixelRatio(1);
        return fieldsPart.convertToFormat(QImage::Format_RGB32);
    };
    auto onScreen = [&] {
        return part(*static_cast<QImage*>(form->backingStore()->paintDevice()));
    };
    auto drawnAfresh = [&] { return part(form->grab().toImage()); };
    const Element& e = state->elements[1];
    QPointF at = PointerOn(
        Device({(e.corners[1].x + e.corners[3].x) / 2, (e.corners[1].y + e.corners[3].y) / 2}));
    for (bool quick : {false, true}) {
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        QImage before = drawnAfresh();
        QString readout = readoutOf(*form)->text();
        for (int step = 1; step <= 8; ++step) {
            at += QPointF(7, step % 2 ? 5 : -3);
            Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
            // Each step writes a new read-out.
            EXPECT_NE(readoutOf(*form)->text(), readout) << "step " << step;
            readout = readoutOf(*form)->text();
            if (quick) {
                QCoreApplication::processEvents();
                const QImage shown = onScreen(), now = drawnAfresh();
                EXPECT_TRUE(shown == now || shown == before) << "quick step " << step;
                before = now;
                continue;
            }
            const QImage now = drawnAfresh();
            EXPECT_TRUE(QTest::qWaitFor([&] { return onScreen() == now; }, kPatience))
                << "step " << step;
            before = now;
        }
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return onScreen() == drawnAfresh(); }, kPatience))
            << "after the release, quick " << quick;
    }
}

// A drag step reaches the screen in a paint of its own: the status fields' new texts, which
// the same step writes, are painted in the window's next paint, so what the user moves is
// on the screen as soon as a window with nothing else to paint would put it there.
TEST_P(DenseWindowTest, ADragStepIsPaintedBeforeTheStatusFieldsItChanged) {
    if (!AtRatio(Ratio())) return;
    StartWith(kDrawing, "[VIEW]\nGrid=0\nSnapToGrid=0\n");
    // Each paint of the window, and the parts painted in it.
    struct Paints : QObject {
        QWidget* window = nullptr;
        QWidget* surface = nullptr;
        std::vector<QObject*> fields;
        std::vector<std::vector<char>> rounds;
        bool eventFilter(QObject* watched, QEvent* e) override {
            if (watched == window && e->type() == QEvent::UpdateRequest) rounds.emplace_back();
            if (e->type() == QEvent::Paint && !rounds.empty()) {
                if (watched == surface) rounds.back().push_back('S');
                for (QObject* field : fields)
                    if (watched == field) rounds.back().push_back('F');
            }
            return false;
        }
        // The round the surface was painted in, and the first one a field was painted in.
        std::pair<int, int> order() const {
            int surfaceRound = -1, fieldRound = -1;
            for (int i = 0; i < int(rounds.size()); ++i)
                for (char part : rounds[i]) {
                    if (part == 'S' && surfaceRound < 0) surfaceRound = i;
                    if (part == 'F' && fieldRound < 0) fieldRound = i;
                }
            return {surfaceRound, fieldRound};
        }
    } paints;
    paints.window = form.get();
    paints.surface = surfaceOf(*form);
    paints.fields = {readoutOf(*form), statusFieldsOf(*form)->measurement};
    const std::vector<QObject*> watchedParts{paints.window, paints.surface, paints.fields[0],
                                             paints.fields[1]};
    for (QObject* watched : watchedParts)
        watched->installEventFilter(&paints);
    const Element& e = state->elements[1];
    QPointF at = PointerOn(
        Device({(e.corners[1].x + e.corners[3].x) / 2, (e.corners[1].y + e.corners[3].y) / 2}));
    Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    at += QPointF(12, 8);
    Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    for (int step = 1; step <= 3; ++step) {
        // Until what the step before asked for is painted, the fields' paint too.
        QTest::qWait(20);
        paints.rounds.clear();
        const QString readout = readoutOf(*form)->text();
        const QString measurement = statusFieldsOf(*form)->measurement->text();
        at += QPointF(9, step % 2 ? 6 : -4);
        Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        // The texts are the new ones at once; only their paint waits.
        EXPECT_NE(readoutOf(*form)->text(), readout) << "step " << step;
        EXPECT_NE(statusFieldsOf(*form)->measurement->text(), measurement) << "step " << step;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto [surfaceRound, fieldRound] = paints.order();
                return surfaceRound >= 0 && fieldRound >= 0;
            },
            kPatience))
            << "step " << step;
        const auto [surfaceRound, fieldRound] = paints.order();
        EXPECT_LT(surfaceRound, fieldRound) << "step " << step << ": " << readout.toStdString() << " to "
            << readoutOf(*form)->text().toStdString() << ", " << measurement.toStdString() << " to "
            << statusFieldsOf(*form)->measurement->text().toStdString();
    }
    Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    for (QObject* watched : watchedParts)
        watched->removeEventFilter(&paints);
}

INSTANTIATE_TEST_SUITE_P(Ratios, DenseWindowTest, ::testing::Values(1.0, 1.25, 1.5, 2.0),
                         [](const auto& info) {
                             return "ratio" + std::to_string(std::lround(info.param * 100));
                         });

} // namespace

} // namespace cse
