#pragma once
#include <utility>
#include <vector>

#include "model/Element.h"

class QPainter;

namespace cse {

struct TransformPlan;
struct ViewTransform;

// What the Transform dialog shows over the drawing while it is open: the outlines of the
// elements as the result would have them, and the sides whose links would break, as they
// would lie. In model units. Drawn over the picture, never into it, so exports and bitmaps
// never hold it.
struct TransformPreview {
    std::vector<CornerPoints> outlines;
    std::vector<std::pair<Point, Point>> breaking;
    friend bool operator==(const TransformPreview&, const TransformPreview&) = default;
};

TransformPreview previewOf(const TransformPlan& plan);

// Paints the preview on a surface whose picture `view` draws at `ratio` device pixels to a
// surface pixel, each point in the middle of the device pixel the picture puts it on.
void paintTransformPreview(QPainter& painter, const ViewTransform& view, double ratio,
                           const TransformPreview& preview);

} // namespace cse
