/*
 * Reduces a transform plan to plain points in model units, then strokes them over the drawing
 * through the view. previewOf copies the corner positions, so its result stands without the plan.
 * Conversion to pixels waits until painting, so one preview serves whatever view and ratio the
 * painter is given.
 */
#include "app/TransformPreview.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include "editor/Transform.h"
#include "view/ViewTransform.h"

namespace cse {

TransformPreview previewOf(const TransformPlan& plan) {
    TransformPreview preview;
    for (const auto& elem : plan.after) {
        // An unused slot or an element that stays put gets no outline.
        if (!elem.used || !plan.moving.movesAnyOf(elem.slot)) continue;
        CornerPoints outline;
        // Element corners count from 1 and the outline from 0: corner 4 goes to outline[3].
        for (int k = 1; k <= 4; ++k) outline[k - 1] = elem.corners[k].position();
        preview.outlines.push_back(outline);
    }
    auto sideOf = [&](int32_t slot, Side side) {
        const Element& elem = plan.after[slot];
        return std::pair{elem.corners[firstCornerOf(side)].position(),
                         elem.corners[secondCornerOf(side)].position()};
    };
    for (const BrokenLink& link : plan.broken) {
        // Both sides are kept, since once the link breaks they may no longer coincide.
        preview.breaking.push_back(sideOf(link.slot, link.side));
        preview.breaking.push_back(sideOf(link.otherSlot, link.otherSide));
    }
    return preview;
}

void paintTransformPreview(QPainter& painter, const ViewTransform& view, double ratio,
                           const TransformPreview& preview) {
    const ViewTransform device = atDeviceRatio(view, ratio);
    auto at = [&](Point model) {
        const Point p = modelToScreen(device, model);
        // With ratio 2, device pixel 7 has its middle at 7.5, which is 3.75 on the surface.
        return QPointF((p.x + 0.5) / ratio, (p.y + 0.5) / ratio);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    QPen outline(QColor(0, 96, 224), 1.5, Qt::DashLine);
    painter.setPen(outline);
    for (const CornerPoints& corners : preview.outlines) {
        QPolygonF polygon;
        for (const Point& p : corners) polygon << at(p);
        painter.drawPolygon(polygon);
    }
    // Orange, which neither the picture nor a selection uses, with a ring at the middle of
    // each side, so that a short side is seen too.
    painter.setPen(QPen(QColor(255, 140, 0), 3, Qt::SolidLine, Qt::RoundCap));
    for (const auto& [from, to] : preview.breaking) {
        painter.drawLine(at(from), at(to));
        painter.drawEllipse((at(from) + at(to)) / 2, 4, 4);
    }
    painter.restore();
}

} // namespace cse
