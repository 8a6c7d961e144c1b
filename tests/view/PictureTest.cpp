// The picture of the cross section, drawn at factor 1 (a 200 x 198 surface).
#include <QImage>
#include <climits>
#include <cstdlib>

#include "support/StateFixture.h"
#include "view/Picture.h"
#include "view/core/Transform.h"

namespace {

const QColor kWhite(255, 255, 255), kBlack(0, 0, 0), kSilver(192, 192, 192), kRed(255, 0, 0),
    kNavy(0, 0, 128), kBlue(0, 0, 255);

class PictureTest : public StateFixture {
  protected:
    PictureTest() { UpdateScales(state, 200, 198); }

    QImage Paint() {
        QImage image(200, 198, QImage::Format_RGB32);
        PaintCrossSection(state, image);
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
        Place(2, Square(0, 30, 60)).Selected = true;
        state.Elems[1].Connections[3].Connected = true; // right side of 1
        state.Elems[2].Connections[1].Connected = true; // left side of 2
    }
};

TEST_F(PictureTest, EmptyDrawingIsAFramedWhiteSurface) {
    state.Settings.GridVisible = false;
    const QImage image = Paint();
    EXPECT_EQ(Count(image, kWhite), 198 * 200 - (2 * 200 + 2 * 196));
    for (QPoint p : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 197), QPoint(199, 197), QPoint(100, 0),
                     QPoint(0, 99), QPoint(199, 99), QPoint(100, 197)})
        EXPECT_EQ(At(image, p.x(), p.y()), kBlack) << p.x() << "," << p.y();
}

TEST_F(PictureTest, BodiesSidesAndCornerMarks) {
    TwoLinkedBlocks();
    state.Elems[1].Corners[2].Selected = true; // (-60, -30): navy
    state.Elems[2].Corners[4].Selected = true; // (60, 30): the anchor, red
    state.Elems[2].Corners[4].Anchor = true;
    const QImage image = Paint();

    EXPECT_EQ(At(image, 55, 84), kSilver); // model (-45, 15) in block 1
    EXPECT_EQ(At(image, 145, 114), kRed);  // model (45, -15) in block 2, selected
    EXPECT_EQ(At(image, 101, 0), kBlack);  // frame
    EXPECT_EQ(At(image, 5, 5), kWhite);
    // Outlines: block 1's left side at x 40, its top at y 69.
    EXPECT_EQ(At(image, 40, 100), kBlack);
    EXPECT_EQ(At(image, 45, 69), kBlack);

    // Corner marks: a filled circle 6 pixels across around the corner's pixel.
    const TPoint navy = ModelToScreen(state, {-60, -30});
    const TPoint red = ModelToScreen(state, {60, 30});
    EXPECT_EQ(At(image, navy.X, navy.Y), kNavy);
    EXPECT_EQ(At(image, navy.X - 1, navy.Y - 1), kNavy);
    EXPECT_EQ(At(image, navy.X - 3, navy.Y), kBlack);
    EXPECT_EQ(At(image, red.X, red.Y), kRed);
    EXPECT_EQ(At(image, red.X - 1, red.Y - 1), kRed);
    EXPECT_EQ(At(image, red.X, red.Y - 3), kBlack);
}

TEST_F(PictureTest, LinkedSideIsDottedAndAnUnlinkedOneSolid) {
    TwoLinkedBlocks();
    state.Settings.GridVisible = false;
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
    state.Elems[1].Connections[3].Connected = false;
    state.Elems[2].Connections[1].Connected = false;
    const QImage solid = Paint();
    for (int y = 70; y < 128; ++y)
        EXPECT_EQ(At(solid, 100, y), kBlack) << y;
}

TEST_F(PictureTest, LaterSlotCoversEarlierOne) {
    Place(3, Square(-50, 50, 60));
    Place(7, Square(-30, 30, 60)).Selected = true;
    state.Settings.GridVisible = false;
    state.Settings.Numbering = false;
    const QImage image = Paint();
    EXPECT_EQ(At(image, ModelToScreen(state, {-5, 5}).X, ModelToScreen(state, {-5, 5}).Y), kRed);
    EXPECT_EQ(At(image, ModelToScreen(state, {-45, 45}).X, ModelToScreen(state, {-45, 45}).Y),
              kSilver);
}

TEST_F(PictureTest, WireframeLeavesBodiesOpenAndNumbersOnTheirFill) {
    Place(1, Square(-60, 30, 60));
    state.Settings.GridVisible = false;
    state.Settings.Wireframe = true;
    const QImage image = Paint();
    EXPECT_EQ(At(image, 55, 84), kWhite);
    EXPECT_EQ(At(image, 40, 100), kBlack);
    // The number "1" at the centre, pixel (70, 99), sits on a silver box.
    const QRect around(60, 90, 21, 19);
    EXPECT_GT(Count(image, kSilver, around), 10);
    EXPECT_GT(Count(image, kBlack, around), 3);

    state.Settings.Numbering = false;
    EXPECT_EQ(Count(Paint(), kSilver, around), 0);
}

TEST_F(PictureTest, SideLabelsSitInsideTheTopAndLeftSides) {
    Place(1, Square(-60, 30, 60));
    state.Settings.GridVisible = false;
    state.Settings.Numbering = false;
    // "T" 6 pixels below the top side's middle (70, 69); "L" 6 right of the left's (40, 99).
    const QRect topLabel(66, 71, 9, 9), leftLabel(42, 95, 9, 9);
    const QImage plain = Paint();
    EXPECT_EQ(Count(plain, kBlack, topLabel), 0);
    EXPECT_EQ(Count(plain, kBlack, leftLabel), 0);

    state.Settings.SideReference = true;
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
    state.Settings.SizeValue = GetParam().spacing;
    state.Settings.SnapToGrid = GetParam().snap;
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
    state.Elems[1].Corners[1].Selected = true;
    const QImage image = Paint();
    const TPoint dot = ModelToScreen(state, {-40, 10});
    EXPECT_EQ(At(image, dot.X, dot.Y), kBlue);
    const TPoint corner = ModelToScreen(state, {-60, 30});
    EXPECT_EQ(At(image, corner.X, corner.Y), kNavy);
}

} // namespace
