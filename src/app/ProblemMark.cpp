#include "app/ProblemMark.h"

#include <QPainter>

namespace cse {

namespace {
constexpr double kHalfSide = 7;
} // namespace

void paintProblemMark(QPainter& painter, QPointF centre) {
    painter.save();
    // Square to the pixels, it needs no smoothing: its colour stays exact.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Orange: apart from every colour of the picture and from the snap mark.
    painter.setPen(QPen(QColor(255, 128, 0), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(centre.x() - kHalfSide, centre.y() - kHalfSide, 2 * kHalfSide,
                            2 * kHalfSide));
    painter.restore();
}

QRect problemMarkArea(QPointF centre) {
    const double reach = kHalfSide + 3;
    return QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach).toAlignedRect();
}

} // namespace cse
