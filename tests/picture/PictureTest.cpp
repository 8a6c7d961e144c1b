// The picture of the cross section, drawn at factor 1 (a 200 x 198 surface).
#include <QImage>
#include <climits>
#include <cstdlib>

#include "support/StateFixture.h"
#include "picture/Picture.h"
#include "view/ViewTransform.h"

namespace cse {

namespace {

const QColor kWhite(255, 255, 255), kBlack(0, 0, 0), kSilver(192, 192, 192), kRed(255, 0, 0),
    kNavy(0, 0, 128), kBlue(0, 0, 255);

class PictureTest : public StateFixture {
  protected:
    PictureTest() { updateScales(state.view, 200, 198); }

    QImage Paint() {
        QImage image(200, 198, QImage::Format_RGB32);
        paintCrossSection(state, image);
        return image;
    }
    QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

    static int Count(const QImage& image, const QColor& colour, QRect within = {}) {
        if (within.isNull()) within = image.rect();
        int n = 0;
        for (int y = within.top(); y <= within.bottom(); ++y)
            for (int x = within.left(); x <= within.right(); ++x)
                if (image.pixelColor(x, y) == colour) ++n;
        return n;
    }

    // Two 60 x 60 blocks side by side, linked at the shared side; the second selected.
    void TwoLinkedBlocks() {
        Place(1, Square(-60, 30, 60));
        Place(2, Square(0, 30, 60)).selected = true;
        state.elements[1].connections[3].connected = true; // right side of 1
        state.elements[2].connections[1].connected = true; // left side of 2
    }
};

TEST_F(PictureTest, EmptyDrawingIsAFramedWhiteSurface) {
    state.program.settings.gridVisible = false;
    const QImage image = Paint();
    EXPECT_EQ(Count(image, kWhite), 198 * 200 - (2 * 200 + 2 * 196));
    for (QPoint p : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 197), QPoint(199, 197), QPoint(100, 0),
                     QPoint(0, 99), QPoint(199, 99), QPoint(100, 197)})
        EXPECT_EQ(At(image, p.x(), p.y()), kBlack) << p.x() << "," << p.y();
}

TEST_F(PictureTest, BodiesSidesAndCornerMarks) {
    TwoLinkedBlocks();
    state.elements[1].corners[2].selected = true; // (-60, -30): navy
    state.elements[2].corners[4].selected = true; // (60, 30): the anchor, red
    state.elements[2].corners[4].anchor = true;
    const QImage image = Paint();

    EXPECT_EQ(At(image, 55, 84), kSilver); // model (-45, 15) in block 1
    EXPECT_EQ(At(image, 145, 114), kRed);  // model (45, -15) in block 2, selected
    EXPECT_EQ(At(image, 101, 0), kBlack);  // frame
    EXPECT_EQ(At(image, 5, 5), kWhite);
    // Outlines: block 1's left side at x 40, its top at y 69.
    EXPECT_EQ(At(image, 40, 100), kBlack);
    EXPECT_EQ(At(image, 45, 69), kBlack);

    // Corner marks: a filled circle 6 pixels across around the corner's pixel.
    const Point navy = modelToScreen(state.view, {-60, -30});
    const Point red = modelToScreen(state.view, {60, 30});
    EXPECT_EQ(At(image, navy.x, navy.y), kNavy);
    EXPECT_EQ(At(image, navy.x - 1, navy.y - 1), kNavy);
    EXPECT_EQ(At(image, navy.x - 3, navy.y), kBlack);
    EXPECT_EQ(At(image, red.x, red.y), kRed);
    EXPECT_EQ(At(image, red.x - 1, red.y - 1), kRed);
    EXPECT_EQ(At(image, red.x, red.y - 3), kBlack);
}

TEST_F(PictureTest, LinkedSideIsDottedAndAnUnlinkedOneSolid) {
    TwoLinkedBlocks();
    state.program.settings.gridVisible = false;
    const QImage image = Paint();
    // The shared side runs down x 100 from y 69 to 129; the later block 2 draws it last,
    // black dots with gaps of its own fill.
    int black = 0, red = 0;
    for (int y = 70; y < 128; ++y) {
        const QColor c = At(image, 100, y), next = At(image, 100, y + 1);
        EXPECT_TRUE(c == kBlack || c == kRed) << y;
        EXPECT_NE(c, next) << y;
        (c == kBlack ? black : red)++;
    }
    EXPECT_GT(black, 20);
    EXPECT_GT(red, 20);

    // Unlinked, the same side is solid.
    state.elements[1].connections[3].connected = false;
    state.elements[2].connections[1].connected = false;
    const QImage solid = Paint();
    for (int y = 70; y < 128; ++y)
        EXPECT_EQ(At(solid, 100, y), kBlack) << y;
}

TEST_F(PictureTest, LaterSlotCoversEarlierOne) {
    Place(3, Square(-50, 50, 60));
    Place(7, Square(-30, 30, 60)).selected = true;
    state.program.settings.gridVisible = false;
    state.program.settings.numbering = false;
    const QImage image = Paint();
    EXPECT_EQ(At(image, modelToScreen(state.view, {-5, 5}).x, modelToScreen(state.view, {-5, 5}).y), kRed);
    EXPECT_EQ(At(image, modelToScreen(state.view, {-45, 45}).x, modelToScreen(state.view, {-45, 45}).y),
              kSilver);
}

TEST_F(PictureTest, WireframeLeavesBodiesOpenAndNumbersOnTheirFill) {
    Place(1, Square(-60, 30, 60));
    state.program.settings.gridVisible = false;
    state.program.settings.wireframe = true;
    const QImage image = Paint();
    EXPECT_EQ(At(image, 55, 84), kWhite);
    EXPECT_EQ(At(image, 40, 100), kBlack);
    // The number "1" at the centre, pixel (70, 99), sits on a silver box.
    const QRect around(60, 90, 21, 19);
    EXPECT_GT(Count(image, kSilver, around), 10);
    EXPECT_GT(Count(image, kBlack, around), 3);

    state.program.settings.numbering = false;
    EXPECT_EQ(Count(Paint(), kSilver, around), 0);
}

TEST_F(PictureTest, SideLabelsSitInsideTheTopAndLeftSides) {
    Place(1, Square(-60, 30, 60));
    state.program.settings.gridVisible = false;
    state.program.settings.numbering = false;
    // "T" 6 pixels below the top side's middle (70, 69); "L" 6 right of the left's (40, 99).
    const QRect topLabel(66, 71, 9, 9), leftLabel(42, 95, 9, 9);
    const QImage plain = Paint();
    EXPECT_EQ(Count(plain, kBlack, topLabel), 0);
    EXPECT_EQ(Count(plain, kBlack, leftLabel), 0);

    state.program.settings.sideLabels = true;
    const QImage labelled = Paint();
    EXPECT_GT(Count(labelled, kBlack, topLabel), 3);
    EXPECT_GT(Count(labelled, kBlack, leftLabel), 3);
}

// Grid dots: how many land on the 200 x 198 surface for a spacing and the snap switch.
struct DotsRow {
    int32_t spacing;
    bool snap;
    int visible;
};

class GridDotsTest : public PictureTest, public ::testing::WithParamInterface<DotsRow> {};

TEST_P(GridDotsTest, DotsLandOnTheSnappedLattice) {
    state.program.settings.gridSpacing = GetParam().spacing;
    state.program.settings.snapToGrid = GetParam().snap;
    EXPECT_EQ(Count(Paint(), kBlue), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(
    Spacings, GridDotsTest,
    ::testing::Values(
        // 27 x 27 places walked, of which -100..90 on both axes are on the surface: 20 x 20.
        DotsRow{10, true, 400}, DotsRow{10, false, 400},
        // A negative spacing draws as its magnitude; 0 draws nothing and ends.
        DotsRow{-10, true, 400}, DotsRow{0, true, 0},
        // Snapped to multiples of 7: -98..98, 29 columns and rows (0 twice, one pixel).
        DotsRow{7, true, 29 * 29},
        // One place walked: (-130, -130), off the surface, or snapped to the origin.
        DotsRow{300, false, 0}, DotsRow{300, true, 1}, DotsRow{INT32_MIN, true, 1}),
    [](const auto& info) {
        const DotsRow& r = info.param;
        return "Spacing" + std::string(r.spacing < 0 ? "Minus" : "") +
               std::to_string(std::llabs(int64_t{r.spacing})) + (r.snap ? "Snapped" : "Free");
    });

TEST_F(PictureTest, GridDotsLieOverBodiesAndUnderCornerMarks) {
    Place(1, Square(-60, 30, 60));
    state.elements[1].corners[1].selected = true;
    const QImage image = Paint();
    const Point dot = modelToScreen(state.view, {-40, 10});
    EXPECT_EQ(At(image, dot.x, dot.y), kBlue);
    const Point corner = modelToScreen(state.view, {-60, 30});
    EXPECT_EQ(At(image, corner.x, corner.y), kNavy);
}

} // namespace

namespace {
// A side runs from its first corner to its second (left 1 to 2, bottom 2 to 3, right 3 to 4,
// top 4 to 1) and leaves out the pixel at the second: every corner is drawn by the side that
// starts there, so a selected outline in wireframe is black all round.
TEST_F(PictureTest, EveryCornerIsDrawnByTheSideStartingThere) {
    state.program.settings.wireframe = true;
    state.program.settings.numbering = false;
    state.program.settings.gridVisible = false;
    const struct {
        const char* name;
        CornerPoints corners;
    } rows[] = {
        {"square", Square(-40, 40, 80)},
        {"diamond", {{{0, 40}, {-40, 0}, {0, -40}, {40, 0}}}},
        {"slanted", {{{-50, 30}, {-30, -40}, {45, -20}, {20, 35}}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Place(1, r.corners).selected = true;
        const QImage image = Paint();
        EXPECT_EQ(Count(image, kRed), 0);
        for (const Point& c : r.corners) {
            const Point s = modelToScreen(state.view, c);
            EXPECT_EQ(At(image, s.x, s.y), kBlack) << s.x << "," << s.y;
        }
    }
}

// A linked side's dots start at its first corner: the top runs right to left from corner 4.
TEST_F(PictureTest, ALinkedSidesDotsStartAtItsFirstCorner) {
    state.program.settings.numbering = false;
    state.program.settings.gridVisible = false;
    for (int size : {80, 81}) {
        SCOPED_TRACE(size);
        Place(1, Square(-40, 40, size));
        state.elements[1].connections[4].connected = true; // the top
        const QImage image = Paint();
        const Point c1 = modelToScreen(state.view, state.elements[1].corners[1].position());
        const Point c4 = modelToScreen(state.view, state.elements[1].corners[4].position());
        ASSERT_EQ(c1.y, c4.y);
        ASSERT_LT(c1.x, c4.x);
        EXPECT_EQ(At(image, c4.x, c4.y), kBlack);
        for (int x = c1.x + 1; x < c4.x; ++x)
            EXPECT_EQ(At(image, x, c1.y), (c4.x - x) % 2 == 0 ? kBlack : kSilver) << x;
        // Corner 1 is left out by the top and drawn by the left side, solid.
        EXPECT_EQ(At(image, c1.x, c1.y), kBlack);
        EXPECT_EQ(At(image, c1.x, c1.y + 1), kBlack);
    }
}
} // namespace

} // namespace cse
