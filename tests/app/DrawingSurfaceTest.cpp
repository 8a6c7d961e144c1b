// The drawing surface's rubber band: an inverted outline drawn straight on the shown picture.
#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

#include "editor/DocumentSession.h"
#include "app/DrawingSurface.h"

namespace cse {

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

    ProgramSession program;
    DocumentSession state{program};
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

namespace {

// On a dense picture the band runs along the device pixels of its surface pixels, a line
// (the ratio, rounded) thick, and still comes off again with a second call.
TEST(DenseShowBoxTest, OutlineFollowsTheDevicePixelsOfItsSurfacePixels) {
    struct Row {
        double ratio;
        QRect outer;  // the device pixels of surface columns 5..14 and rows 5..11
        int band;
    };
    for (const Row& r : {Row{2, QRect(QPoint(10, 10), QPoint(29, 23)), 2},
                         Row{1.5, QRect(QPoint(8, 8), QPoint(22, 17)), 2},
                         Row{1.25, QRect(QPoint(6, 6), QPoint(18, 14)), 1}}) {
        SCOPED_TRACE(r.ratio);
        ProgramSession program;
        DocumentSession state{program};
        DrawingSurface box(state, nullptr);
        box.resize(40, 30);
        QImage picture(std::lround(40 * r.ratio), std::lround(30 * r.ratio), QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.setDevicePixelRatio(r.ratio);
        box.showPicture(picture);
        box.xorOutline({5, 5}, {15, 12});
        const QImage& shown = box.shown();
        EXPECT_EQ(shown.devicePixelRatio(), r.ratio);
        const QRect inner = r.outer.adjusted(r.band, r.band, -r.band, -r.band);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const bool onBand = r.outer.contains(x, y) && !inner.contains(x, y);
                ASSERT_EQ(shown.pixelColor(x, y), onBand ? QColor(Qt::black) : QColor(Qt::white))
                    << x << "," << y;
            }
        box.xorOutline({15, 12}, {5, 5});
        EXPECT_EQ(box.shown(), picture);
    }
}

// The gestures get the surface pixel nearest the device pixel under the pointer: never more
// than half a pixel off, and at a fractional ratio with no lean to either side (at ratio 2
// every other device pixel lies halfway, and halves go up). At ratio 1 it is the pixel
// under the pointer, as it always was.
TEST(NearestSurfacePixelTest, NearestToTheDevicePixelUnderThePointer) {
    EXPECT_EQ(nearestSurfacePixel(3.7, 9.2, 1), (Point{3, 9}));
    EXPECT_EQ(nearestSurfacePixel(-0.5, 0, 1), (Point{-1, 0}));
    EXPECT_EQ(nearestSurfacePixel(3.5, 3, 2), (Point{4, 3}));  // device pixel 7
    EXPECT_EQ(nearestSurfacePixel(-1.5, 0, 2), (Point{-1, 0}));
    for (double ratio : {1.25, 1.5, 1.75, 2.0, 3.0}) {
        double sum = 0;
        int n = 0;
        for (int device = -40; device <= 400; ++device) {
            // The window system reports the device pixel's place divided by the ratio.
            const double at = device / ratio;
            const Point p = nearestSurfacePixel(at, at, ratio);
            EXPECT_LE(std::abs(p.x - at), 0.5 + 1e-9) << "ratio " << ratio << " device " << device;
            EXPECT_EQ(p.x, p.y);
            sum += p.x - at;
            ++n;
        }
        if (ratio != 2.0) {
            EXPECT_LT(std::abs(sum / n), 0.1) << "ratio " << ratio << " leans one way";
        }
    }
}

} // namespace

} // namespace cse
