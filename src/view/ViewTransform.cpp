#include "view/ViewTransform.h"

#include "model/Rounding.h"

namespace cse {

namespace {
constexpr double kScalePerPixel = 0.004992511233150275;
}

double scaleForPixels(int pixels) {
    return pixels * kScalePerPixel;
}

void updateScales(ViewTransform& view, int surfaceWidth, int surfaceHeight) {
    view.scaleY = scaleForPixels(surfaceHeight);
    view.scaleX = scaleForPixels(surfaceWidth);
}

ViewTransform atDeviceRatio(const ViewTransform& view, double ratio) {
    return {view.scaleX * ratio, view.scaleY * ratio};
}

Point modelToScreen(const ViewTransform& view, Point p) {
    // The offset is formed in integers first, then scaled in extended precision.
    long double x = static_cast<long double>(view.scaleX) * (int64_t{p.x} + 100);
    long double y = static_cast<long double>(view.scaleY) * (100 - int64_t{p.y});
    return {roundHalfEven(x), roundHalfEven(y)};
}

Point screenToModel(const ViewTransform& view, Point p) {
    // A zero scale (a surface of no width or height) saturates instead of failing.
    long double x = p.x / static_cast<long double>(view.scaleX) - 100;
    long double y = 100 - p.y / static_cast<long double>(view.scaleY);
    return {roundHalfEven(x), roundHalfEven(y)};
}

Point screenToGridPoint(const ViewTransform& view, const Grid& grid, Point p) {
    return grid.resolveToGrid(screenToModel(view, p));
}

} // namespace cse
