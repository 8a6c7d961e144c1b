#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "editor/MovingSet.h"
#include "model/Element.h"
#include "model/Point.h"
#include "view/ViewTransform.h"

namespace cse {

// How near, in surface pixels on each axis, a dragged corner must come to a corner that stays
// where it is to land on it.
constexpr int32_t kCornerSnapPixels = 6;

// A dragged corner and the corner it lands on.
struct CornerSnapTarget {
    int32_t slot = 0;   // the dragged corner
    int32_t corner = 0;
    Point target;       // model units: where the corner it lands on stands
};

// The corners a drag may land on, in the order of their surface pixels from left to right,
// kept from one step of a drag to the next: they do not move while the drag goes on, so a
// step looks only at those within reach. The list is made again whenever it no longer
// describes the drawing (a command run during the drag, a changed selection or zoom), which
// each step checks.
class CornerSnapTargets {
  public:
    // Of the corners the drag moves (`moving`), the one whose free position (its base, where
    // the drag began, plus `freeOffset`, the pointer's unsnapped offset since then) comes
    // nearest to a corner of an element none of whose corners moves (a dragged corner never
    // lands on a corner of its own element, which would fold it), within kCornerSnapPixels
    // on both axes of the surface. Nearest by the larger axis distance, then by the square
    // distance, then the first dragged corner in slot and corner order, then the first
    // corner landed on in that order. Nothing when no corner comes that near.
    std::optional<CornerSnapTarget> find(const ElementTable& table, const ViewTransform& view,
                                         const MovingSet& moving, Point freeOffset);

  private:
    static constexpr std::size_t kCorners = kMaxElements * 4;
    struct Target {
        Point pixel;
        Point model;
        int32_t order = 0; // slot and corner order: a tie goes to the first
    };

    bool describes(const ElementTable& table, const ViewTransform& view,
                   const MovingSet& moving) const;
    void make(const ElementTable& table, const ViewTransform& view, const MovingSet& moving);

    std::array<Target, kCorners> byPixelX{}; // the first `count`, by pixel x, then order
    std::size_t count = 0;
    // What the list was made from: which slots stayed, where every corner stood, the zoom.
    std::array<bool, kMaxElements> stayed{};
    std::array<Point, kCorners> places{};
    double scaleX = 0.0, scaleY = 0.0;
    bool made = false;
};

} // namespace cse
