// The drawing surface's rubber band: an inverted outline drawn straight on the shown picture.
#include <QImage>
#include <gtest/gtest.h>

#include "editor/EditorState.h"
#include "app/DrawingSurface.h"

namespace {

class ShowBoxTest : public ::testing::Test {
  protected:
    ShowBoxTest() : box(state, nullptr) {
        box.resize(40, 30);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.setPixelColor(5, 5, QColor(192, 192, 192));
        box.showPicture(picture);
        original = box.shown().copy();
    }
    int Changed() const {
        int n = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                if (box.shown().pixel(x, y) != original.pixel(x, y)) ++n;
        return n;
    }

    EditorState state;
    DrawingSurface box;
    QImage original;
};

TEST_F(ShowBoxTest, OutlineIsInvertedAndASecondDrawRestoresIt) {
    box.xorOutline({5, 5}, {15, 12});
    // Right and bottom edges left out: columns 5..14, rows 5..11.
    EXPECT_EQ(Changed(), 2 * 10 + 2 * 5);
    EXPECT_EQ(box.shown().pixelColor(5, 5), QColor(63, 63, 63));
    EXPECT_EQ(box.shown().pixelColor(14, 11), QColor(0, 0, 0));
    EXPECT_EQ(box.shown().pixelColor(15, 12), QColor(255, 255, 255));
    EXPECT_EQ(box.shown().pixelColor(10, 8), QColor(255, 255, 255));
    box.xorOutline({5, 5}, {15, 12});
    EXPECT_EQ(Changed(), 0);
}

TEST_F(ShowBoxTest, PointsInAnyOrderThinAndOffSurfaceBandsRestore) {
    struct Row {
        Point a, b;
        int changed;
    };
    const Row rows[] = {
        {{15, 12}, {5, 5}, 30},            // the same rectangle from its other corner
        {{20, 3}, {21, 9}, 6},             // one pixel wide: each pixel inverted once
        {{20, 3}, {20, 9}, 0},             // no width: nothing
        {{-10, -10}, {50, 50}, 0},         // outline wholly outside the surface
        {{30, 20}, {60, 60}, 10 + 10 - 1}, // clipped at the surface's edges
    };
    for (const Row& r : rows) {
        box.xorOutline(r.a, r.b);
        EXPECT_EQ(Changed(), r.changed) << r.a.x << "," << r.a.y;
        box.xorOutline(r.a, r.b);
        EXPECT_EQ(Changed(), 0);
    }
}

} // namespace
