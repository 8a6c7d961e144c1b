#pragma once
#include "model/Grid.h"
#include "model/Point.h"

namespace cse {

// Pixels per model unit for a surface side of the given length: the length times the
// reciprocal of 200.3 (not of 200), so a 200-pixel side maps 200 model units onto 199.7.
double scaleForPixels(int pixels);

// The mapping between model units (origin in the centre, Y up) and the drawing surface's
// pixels (origin top left, Y down) for the surface's current size.
struct ViewTransform {
    double scaleX = 1.0;
    double scaleY = 1.0;
};

// Recomputes the scales from the drawing surface's size in pixels.
void updateScales(ViewTransform& view, int surfaceWidth, int surfaceHeight);

// The same mapping onto a screen with `ratio` device pixels to a surface pixel: both scales
// multiplied by the ratio, so that a model point lands on the device pixel nearest its exact
// place rather than on a surface pixel blown up. Pointer gestures stay in surface pixels;
// only drawing uses this. A ratio of 1 gives the mapping unchanged.
ViewTransform atDeviceRatio(const ViewTransform& view, double ratio);

// Model units to surface pixels and back, rounding halves to even. Pixel points outside the
// surface convert as they are.
Point modelToScreen(const ViewTransform& view, Point p);
Point screenToModel(const ViewTransform& view, Point p);
// A surface pixel to the model point under it, snapped as the grid says.
Point screenToGridPoint(const ViewTransform& view, const Grid& grid, Point p);

} // namespace cse
