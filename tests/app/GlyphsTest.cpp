// The tool bar's glyphs and the program's icon are drawn for the ratio they are shown at,
// not a plain picture blown up.
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "app/Glyphs.h"

namespace cse {

namespace {

// How many aligned 2 x 2 blocks of pixels are not all one colour: none in a picture blown up
// twice.
int MixedBlocks(const QImage& image) {
    int n = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb c = image.pixel(x, y);
            n += image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c ||
                 image.pixel(x + 1, y + 1) != c;
        }
    return n;
}

// The box around every pixel that is not wholly transparent.
QRect Inked(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) box |= QRect(x, y, 1, 1);
    return box;
}

struct GlyphRow {
    const char* name;
    std::function<QIcon()> make;
};

class GlyphsTest : public ::testing::TestWithParam<GlyphRow> {};

TEST_P(GlyphsTest, EachRatioGetsItsOwnDrawing) {
    const QIcon icon = GetParam().make();
    const QImage plain = icon.pixmap(QSize(16, 16), 1.0).toImage();
    ASSERT_EQ(plain.size(), QSize(16, 16));
    const QRect plainInk = Inked(plain);
    ASSERT_FALSE(plainInk.isEmpty());
    for (double ratio : {1.25, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(ratio);
        const QPixmap pm = icon.pixmap(QSize(16, 16), ratio);
        EXPECT_EQ(pm.size(), QSize(std::lround(16 * ratio), std::lround(16 * ratio)));
        EXPECT_EQ(pm.devicePixelRatio(), ratio);
        // The same drawing, grown: its ink covers about the same share of the square.
        const QRect ink = Inked(pm.toImage());
        EXPECT_NEAR(ink.left(), plainInk.left() * ratio, ratio + 1);
        EXPECT_NEAR(ink.right() + 1, (plainInk.right() + 1) * ratio, ratio + 1);
        EXPECT_NEAR(ink.top(), plainInk.top() * ratio, ratio + 1);
        EXPECT_NEAR(ink.bottom() + 1, (plainInk.bottom() + 1) * ratio, ratio + 1);
    }
    EXPECT_GT(MixedBlocks(icon.pixmap(QSize(16, 16), 2.0).toImage()), 4);
    const QPixmap disabled = icon.pixmap(QSize(16, 16), 2.0, QIcon::Disabled);
    EXPECT_EQ(disabled.size(), QSize(32, 32));
    EXPECT_NE(disabled.toImage(), icon.pixmap(QSize(16, 16), 2.0).toImage());
}

INSTANTIATE_TEST_SUITE_P(
    ToolBar, GlyphsTest,
    ::testing::Values(GlyphRow{"Rotate10", [] { return rotationGlyph(10, true); }},
                      GlyphRow{"Rotate90Back", [] { return rotationGlyph(90, false); }},
                      GlyphRow{"Clockwise", [] { return directionGlyph(true); }},
                      GlyphRow{"DrawElement", [] { return drawElementGlyph(); }},
                      GlyphRow{"MirrorHorizontal", [] { return mirrorGlyph(true); }},
                      GlyphRow{"MirrorVertical", [] { return mirrorGlyph(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramIconTest, ComesInEverySizeAndRatio) {
    const QIcon icon = programIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int side : {16, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
    const QPixmap dense = icon.pixmap(QSize(32, 32), 2.0);
    EXPECT_EQ(dense.size(), QSize(64, 64));
    EXPECT_EQ(dense.devicePixelRatio(), 2.0);
    EXPECT_GT(MixedBlocks(dense.toImage()), 20);
    const QPixmap about = programPicture(32, 1.5);
    EXPECT_EQ(about.size(), QSize(48, 48));
    EXPECT_EQ(about.devicePixelRatio(), 1.5);
    EXPECT_EQ(programPicture(32, 1.0).toImage(), programPicture(32).toImage());
}

} // namespace

} // namespace cse
