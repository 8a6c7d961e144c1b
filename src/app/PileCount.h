#pragma once
#include <QRect>
#include <optional>

#include "editor/CornerStack.h"
#include "model/Point.h"

class QPainter;
class QWidget;

namespace cse {

struct DocumentSession;

// The small count beside corners that lie on each other, while the pointer rests over them
// with no button held: drawn by the surface over the picture, never into it, so exports and
// bitmaps never hold it. It follows the pointer and the drawing: a change that separates the
// corners takes it away, one that piles them up where the pointer rests shows it.
class PileCount {
  public:
    PileCount(QWidget& surface, const DocumentSession& state) : surface(surface), state(state) {}

    // The pointer rests over model point `at`; nothing once it has left the surface or a
    // button is held.
    void follow(std::optional<Point> at);
    // The drawing changed: the count is worked out again where the pointer rests.
    void refresh();
    // The pile counted now, if any.
    std::optional<CornerPile> shown() const { return pile; }
    // Where the count is drawn, in surface pixels; nothing without one.
    QRect area() const;
    void paint(QPainter& painter) const;

  private:
    void show(std::optional<CornerPile> now);
    // The text's box, beside the pile's place on the picture.
    QRect box() const;

    QWidget& surface;
    const DocumentSession& state;
    std::optional<Point> pointer;
    std::optional<CornerPile> pile;
};

} // namespace cse
