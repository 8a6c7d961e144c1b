#pragma once
#include <QPointF>
#include <QRect>

class QPainter;

namespace cse {

// The mark of the problem chosen in the Problems panel: a square around its place, drawn
// over the picture like the snap mark, never into it.
void paintProblemMark(QPainter& painter, QPointF centre);
// The surface pixels the mark covers, smoothing included.
QRect problemMarkArea(QPointF centre);

} // namespace cse
