// The picture on a dense screen: drawn for the device pixels, with every place put by the
// transform at device precision and lines, marks and labels grown with the ratio.
#include <QImage>
#include <algorithm>
#include <cmath>

#include "support/StateFixture.h"
#include "picture/Picture.h"
#include "picture/PictureCache.h"
#include "view/ViewTransform.h"

namespace cse {

namespace {

// Colours without their alpha, as At reads them.
constexpr QRgb kWhite = 0xffffff, kBlack = 0x000000, kSilver = 0xc0c0c0, kNavy = 0x000080,
               kBlue = 0x0000ff;

// A ratio and the sizes the picture should have at it: lines (and dots and rims) `line`
// pixels wide, corner marks `mark` across.
struct Ratio {
    double ratio;
    int line;
    int mark;
};

void PrintTo(const Ratio& r, std::ostream* os) {
    *os << "ratio " << r.ratio;
}

class DensePictureTest : public StateFixture, public ::testing::WithParamInterface<Ratio> {
  protected:
    // A 200 x 198 surface (factor 1).
    DensePictureTest() {
        updateScales(state.view, 200, 198);
        state.program.settings.gridVisible = false;
        state.program.settings.numbering = false;
    }

    // The picture of the surface for the screen's device pixels.
    QImage Paint(double ratio) {
        QImage image(std::lround(200 * ratio), std::lround(198 * ratio), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        paintCrossSection(state, image, cache);
        return image;
    }
    Point Device(Point model, double ratio) const {
        return modelToScreen(atDeviceRatio(state.view, ratio), model);
    }
    static QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffff; }
    // The box around every pixel where two pictures differ.
    static QRect Differing(const QImage& a, const QImage& b) {
        QRect box;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
        return box;
    }
    // The box around every pixel of `colour` within `within`.
    static QRect BoxOf(const QImage& image, QRgb colour, QRect within) {
        QRect box;
        within &= image.rect();
        for (int y = within.top(); y <= within.bottom(); ++y)
            for (int x = within.left(); x <= within.right(); ++x)
                if (At(image, x, y) == colour) box |= QRect(x, y, 1, 1);
        return box;
    }

    PictureCache cache;
};

TEST_P(DensePictureTest, KeepsTheImagesSizeAndRatio) {
    const QImage image = Paint(GetParam().ratio);
    EXPECT_EQ(image.size(), QSize(std::lround(200 * GetParam().ratio), std::lround(198 * GetParam().ratio)));
    EXPECT_EQ(image.devicePixelRatio(), GetParam().ratio);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
}

TEST_P(DensePictureTest, TheFrameIsALineWide) {
    const int line = GetParam().line;
    const QImage image = Paint(GetParam().ratio);
    const int w = image.width(), h = image.height();
    for (int i = 0; i < line; ++i) {
        EXPECT_EQ(At(image, w / 2, i), kBlack) << i;
        EXPECT_EQ(At(image, w / 2, h - 1 - i), kBlack) << i;
        EXPECT_EQ(At(image, i, h / 2), kBlack) << i;
        EXPECT_EQ(At(image, w - 1 - i, h / 2), kBlack) << i;
    }
    EXPECT_EQ(At(image, w / 2, line), kWhite);
    EXPECT_EQ(At(image, w / 2, h - 1 - line), kWhite);
    EXPECT_EQ(At(image, line, h / 2), kWhite);
    EXPECT_EQ(At(image, w - 1 - line, h / 2), kWhite);
}

// The rim starts at the device pixel the transform gives each corner and is a line wide,
// inward at the top and left, outward at the bottom and right.
TEST_P(DensePictureTest, TheOutlineLiesWhereTheTransformPutsTheCorners) {
    const auto [ratio, line, mark] = GetParam();
    // (70, 70) maps to logical pixel (170, 30) but to device (339, 59) at ratio 2, not to
    // the blown-up (340, 60): device precision shows here.
    Place(1, {{{30, 70}, {30, 30}, {70, 30}, {70, 70}}});
    if (ratio == 2) {
        ASSERT_EQ(modelToScreen(state.view, {70, 70}), (Point{170, 30}));
        ASSERT_EQ(Device({70, 70}, ratio), (Point{339, 59}));
    }
    const QImage image = Paint(ratio);
    const Point topLeft = Device({30, 70}, ratio), bottomRight = Device({70, 30}, ratio);
    const int midY = (topLeft.y + bottomRight.y) / 2, midX = (topLeft.x + bottomRight.x) / 2;
    struct Probe {
        int along;  // the pixel where the rim should start
        bool across;  // along the middle row (x varies) or the middle column
    };
    for (const Probe& p : {Probe{topLeft.x, true}, Probe{bottomRight.x, true},
                           Probe{topLeft.y, false}, Probe{bottomRight.y, false}}) {
        auto at = [&](int v) { return p.across ? At(image, v, midY) : At(image, midX, v); };
        const bool first = p.along == topLeft.x || p.along == topLeft.y;
        SCOPED_TRACE(p.along);
        EXPECT_EQ(at(p.along - 1), first ? kWhite : kSilver);
        for (int i = 0; i < line; ++i)
            EXPECT_EQ(at(p.along + i), kBlack) << i;
        EXPECT_EQ(at(p.along + line), first ? kSilver : kWhite);
    }
}

// A linked side is dotted a line on, a line off, from its first corner; unlinked, solid.
TEST_P(DensePictureTest, ALinkedSideIsDottedByTheLine) {
    const int line = GetParam().line;
    Place(1, Square(-40, 40, 80));
    state.elements[1].connections[1].connected = true; // the left side, corner 1 down to 2
    const QImage image = Paint(GetParam().ratio);
    const Point from = Device({-40, 40}, GetParam().ratio), to = Device({-40, -40}, GetParam().ratio);
    for (int y = from.y; y < to.y; ++y)
        for (int i = 0; i < line; ++i)
            EXPECT_EQ(At(image, from.x + i, y), ((y - from.y) / line) % 2 == 0 ? kBlack : kSilver)
                << "row " << y << " column " << from.x + i;
    EXPECT_EQ(At(image, from.x - 1, (from.y + to.y) / 2), kWhite);
    EXPECT_EQ(At(image, from.x + line, (from.y + to.y) / 2), kSilver);
}

TEST_P(DensePictureTest, AGridDotIsASquareALineWide) {
    const int line = GetParam().line;
    state.program.settings.gridVisible = true;
    const QImage image = Paint(GetParam().ratio);
    for (Point model : {Point{0, 0}, Point{-30, 70}, Point{90, -90}}) {
        const Point dot = Device(model, GetParam().ratio);
        SCOPED_TRACE(std::to_string(model.x) + "," + std::to_string(model.y));
        EXPECT_EQ(BoxOf(image, kBlue, QRect(dot.x - 3, dot.y - 3, line + 6, line + 6)),
                  QRect(dot.x, dot.y, line, line));
    }
}

// A mark is a circle `mark` across whose box starts half that up and left of the corner's
// device pixel. Its corner's element is a single point, which the mark covers whole.
TEST_P(DensePictureTest, ACornerMarkGrowsWithTheRatio) {
    const auto [ratio, line, mark] = GetParam();
    Place(1, {{{15, -25}, {15, -25}, {15, -25}, {15, -25}}});
    const QImage unmarked = Paint(ratio);
    state.elements[1].corners[3].selected = true;
    const QImage marked = Paint(ratio);
    const Point c = Device({15, -25}, ratio);
    EXPECT_EQ(Differing(unmarked, marked), QRect(c.x - mark / 2, c.y - mark / 2, mark, mark));
    EXPECT_EQ(At(marked, c.x, c.y), kNavy);
    // The rim on the middle row is a line wide.
    const int left = c.x - mark / 2;
    for (int i = 0; i < line; ++i)
        EXPECT_EQ(At(marked, left + i, c.y), kBlack) << i;
    EXPECT_EQ(At(marked, left + line, c.y), kNavy);
}

// An element's number is written in a font of the ratio times the plain size, centred on
// the device pixel of the element's centre; in wireframe its box shows on the white.
TEST_P(DensePictureTest, NumbersAreWrittenLargerAtTheCentre) {
    const double ratio = GetParam().ratio;
    state.program.settings.wireframe = true;
    state.program.settings.numbering = true;
    Place(7, Square(-60, 40, 80));
    const QImage plain = Paint(1), dense = Paint(ratio);
    const Point plainCentre = Device({-20, 0}, 1), denseCentre = Device({-20, 0}, ratio);
    const QRect plainBox = BoxOf(plain, kSilver, QRect(plainCentre.x - 20, plainCentre.y - 20, 40, 40));
    const QRect denseBox =
        BoxOf(dense, kSilver, QRect(denseCentre.x - 60, denseCentre.y - 60, 120, 120));
    ASSERT_FALSE(plainBox.isEmpty());
    // The box is the text's extent: its height follows the font's pixel size.
    EXPECT_NEAR(denseBox.height(), plainBox.height() * ratio, 2);
    EXPECT_NEAR(denseBox.width(), plainBox.width() * ratio, 3);
    EXPECT_NEAR(denseBox.center().x(), denseCentre.x, 1);
    EXPECT_NEAR(denseBox.center().y(), denseCentre.y, 1);
    EXPECT_GT(BoxOf(dense, kBlack, denseBox).height(), denseBox.height() / 2) << "no digit drawn";
}

// "T" sits the ratio times 6 pixels below the middle of the top side.
TEST_P(DensePictureTest, SideLabelsSitFurtherInside) {
    const double ratio = GetParam().ratio;
    state.program.settings.wireframe = true;
    state.program.settings.sideLabels = true;
    Place(1, Square(-60, 40, 80));
    const QImage image = Paint(ratio);
    const Point middle = Device({-20, 40}, ratio);
    const QRect box = BoxOf(image, kSilver, QRect(middle.x - 30, middle.y + 1, 60, 40));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_NEAR(box.center().y() - middle.y, 6 * ratio, 1);
    EXPECT_NEAR(box.center().x(), middle.x, 1);
}

INSTANTIATE_TEST_SUITE_P(Ratios, DensePictureTest,
                         ::testing::Values(Ratio{1, 1, 6}, Ratio{1.25, 1, 8}, Ratio{1.5, 2, 9},
                                           Ratio{2, 2, 12}, Ratio{3, 3, 18}),
                         [](const auto& info) {
                             return "ratio" + std::to_string(std::lround(info.param.ratio * 100));
                         });

// At ratio 2 the picture is drawn, not blown up: many aligned 2 x 2 blocks of device pixels
// have an edge inside them (a blown-up picture has none), in the labels too.
TEST_F(DensePictureTest, RatioTwoIsDrawnNotBlownUp) {
    state.program.settings.numbering = state.program.settings.sideLabels = state.program.settings.gridVisible = true;
    Place(1, Square(-60, 40, 50)).corners[2].selected = true;
    Place(2, Square(-3, 27, 61)).selected = true;
    link(1, RightSide, 2, LeftSide);
    const QImage image = Paint(2);
    auto mixed = [&](QRect within) {
        int n = 0;
        for (int y = within.top(); y + 1 <= within.bottom(); y += 2)
            for (int x = within.left(); x + 1 <= within.right(); x += 2) {
                const QRgb c = image.pixel(x, y);
                n += image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c ||
                     image.pixel(x + 1, y + 1) != c;
            }
        return n;
    };
    EXPECT_GT(mixed(image.rect()), 50);
    const Point number = Device({-35, 15}, 2);
    EXPECT_GT(mixed(QRect(number.x & ~1, number.y & ~1, 0, 0).adjusted(-10, -12, 10, 12)), 3);
}

// One cache serves pictures for different ratios in turn, each the same as a fresh cache's.
TEST_F(DensePictureTest, OneCacheFollowsTheRatio) {
    state.program.settings.numbering = state.program.settings.sideLabels = state.program.settings.gridVisible = true;
    Place(1, Square(-60, 40, 50)).corners[2].selected = true;
    state.elements[1].corners[2].anchor = true;
    Place(2, Square(-3, 27, 61)).corners[4].selected = true;
    for (double ratio : {2.0, 1.0, 1.5, 1.5, 3.0, 1.0, 2.0}) {
        const QImage cached = Paint(ratio);
        QImage fresh(cached.size(), QImage::Format_RGB32);
        fresh.setDevicePixelRatio(ratio);
        paintCrossSection(state, fresh);
        EXPECT_EQ(cached, fresh) << "ratio " << ratio;
    }
}

} // namespace

} // namespace cse
